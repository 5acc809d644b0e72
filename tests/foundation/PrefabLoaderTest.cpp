/*
 * Writes small resource files into a temporary folder and asks the template loader for them by
 * name, checking the result and the log line for a missing name. Two caches take part, the
 * engine's and the loader's own, and much of the testing lies in telling them apart. The usual way
 * is to load a name, change the files, clear the engine's cache and ask again: what comes back
 * then can only be remembered by the loader.
 */
#include "foundation/PrefabLoader.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "PrefabFolderFixture.h"

#include <filesystem>
#include <string>

using namespace velmora;
using velmora::platform::LogCapture;
using velmora::platform::Resources;

namespace {

// For ModalInfo this gives {"kind":"template","root":{"name":"ModalInfo"}}. The name is inserted
// as it is, so it must not contain quotes or backslashes.
std::string TemplateText(const std::string& rootName)
{
    return R"({"kind":"template","root":{"name":")" + rootName + R"("}})";
}

class PrefabLoaderTest : public velmora::testing::PrefabFolderFixture {
protected:
    // Removes a file and the engine's cache of it, so that only the loader's cache remembers.
    void Forget(const std::string& file)
    {
        // Both steps are needed: with the file alone removed, the engine could still answer from
        // its cache.
        std::filesystem::remove(mFolder.Path() / file);
        Resources::ClearCache();
    }

    // Bound to a member of the base class, which is constructed before this one and outlives it.
    const velmora::tests::TempFolder& mFolder = mRoot.Folder();
};

} // namespace

TEST_F(PrefabLoaderTest, FindsATemplateUnderPrefabsAndKeepsIt)
{
    mFolder.Write("Prefabs/ModalInfo.json", TemplateText("ModalInfo"));
    LogCapture log;
    auto first = PrefabLoader::GetPrefab("ModalInfo");
    ASSERT_NE(first, nullptr);
    // From here on only the loader can know the template, so an equal pointer below proves a hit
    // in its cache.
    Forget("Prefabs/ModalInfo.json");
    EXPECT_EQ(PrefabLoader::GetPrefab("ModalInfo"), first) << "a cache hit";
    EXPECT_FALSE(log.Contains(kMissing));

    platform::GameObject* copy = first->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "ModalInfo");
}

TEST_F(PrefabLoaderTest, TemplateAtTheNameItselfWinsOverPrefabs)
{
    // The two files differ in their root name, which shows which of them was loaded.
    mFolder.Write("Direct.json", TemplateText("FromRoot"));
    mFolder.Write("Prefabs/Direct.json", TemplateText("FromPrefabs"));
    auto prefab = PrefabLoader::GetPrefab("Direct");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->Instantiate()->name(), "FromRoot");
}

TEST_F(PrefabLoaderTest, MissingNameIsLookedUpOnceAndReportedOnEveryRequest)
{
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PrefabLoader::GetPrefab("MinimapNode_"), nullptr);
    // Matched as a whole line, so other messages that mention the name are not counted.
    const std::string line = std::string(kMissing) + "MinimapNode_";
    int exact = 0;
    for (const auto& captured : log.Lines())
        if (captured.text == line) {
            ++exact;
            EXPECT_EQ(captured.level, platform::LogLevel::Error);
        }
    EXPECT_EQ(exact, 3);

    // The template now exists and the engine has forgotten the miss, yet the answer stays null.
    // The report is still written, making 3 plus 1 lines.
    mFolder.Write("Prefabs/MinimapNode_.json", TemplateText("MinimapNode_"));
    Resources::ClearCache();
    EXPECT_EQ(PrefabLoader::GetPrefab("MinimapNode_"), nullptr) << "\"none\" is cached";
    EXPECT_EQ(log.Count(line), 4);
}

TEST_F(PrefabLoaderTest, AssetOfAnotherKindGivesNoneWithoutTheErrorLine)
{
    struct Case {
        const char* file;
        const char* name;
    };
    const Case cases[] = {
        { "Prefabs/Notes.txt", "Notes" },
        { "Prefabs/Picture.png", "Picture" },
        { "Prefabs/Atlas.json", "Atlas" },
    };
    mFolder.Write("Prefabs/Notes.txt", "plain text");
    mFolder.Write("Prefabs/Picture.png", "not really a png");
    mFolder.Write("Prefabs/Atlas.json", R"({"kind":"atlas","sprites":[]})");
    for (const Case& c : cases) {
        // A fresh capture per case, so a line from one file cannot affect the check for the next.
        LogCapture log;
        EXPECT_EQ(PrefabLoader::GetPrefab(c.name), nullptr) << c.file;
        EXPECT_FALSE(log.Contains(kMissing)) << c.file;
    }
}

TEST_F(PrefabLoaderTest, BadTemplateIsLoggedButNotReportedMissing)
{
    mFolder.Write("Prefabs/Broken.json", R"({"kind":"template","root":{"children":"oops"}})");
    LogCapture log;
    EXPECT_EQ(PrefabLoader::GetPrefab("Broken"), nullptr);
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_FALSE(log.Contains(kMissing));
}

TEST_F(PrefabLoaderTest, UnsafeNamesFindNothing)
{
    // A real template at the top of the folder, which "../Secret" would reach if it were simply
    // appended to Prefabs. For the empty name, the expected line is the bare prefix.
    mFolder.Write("Secret.json", TemplateText("Secret"));
    for (const char* name : { "../Secret", "Prefabs/../../Secret", "", "/Secret" }) {
        LogCapture log;
        EXPECT_EQ(PrefabLoader::GetPrefab(name), nullptr) << name;
        EXPECT_TRUE(log.Contains(std::string(kMissing) + name)) << name;
    }
}

TEST_F(PrefabLoaderTest, InitPrefabDropsTexturesAndKeepsTemplates)
{
    mFolder.Write("Prefabs/ModalYesNo.json", TemplateText("ModalYesNo"));
    mFolder.Write("Prefabs/Picture.png", "not really a png");
    auto prefab = PrefabLoader::GetPrefab("ModalYesNo");
    ASSERT_NE(prefab, nullptr);
    // The result is ignored; the call only puts the texture into the loader's cache.
    PrefabLoader::GetPrefab("Picture");
    Forget("Prefabs/ModalYesNo.json");
    Forget("Prefabs/Picture.png");

    PrefabLoader::InitPrefab();
    LogCapture log;
    EXPECT_EQ(PrefabLoader::GetPrefab("ModalYesNo"), prefab) << "templates stay cached";
    EXPECT_FALSE(log.Contains(std::string(kMissing) + "ModalYesNo"));
    EXPECT_EQ(PrefabLoader::GetPrefab("Picture"), nullptr);
    // The null above proves nothing by itself, since a cached texture gives null too. The missing
    // line tells them apart: it appears only once the texture has been dropped and its file is not
    // found.
    EXPECT_TRUE(log.Contains(std::string(kMissing) + "Picture")) << "the texture was looked up again";
}

TEST(PrefabLoaderPaths, OneEmptySubFolder)
{
    // The single empty entry adds no sub-folder to a lookup.
    EXPECT_EQ(PrefabLoader::Instance().paths, std::vector<std::string> { "" });
    EXPECT_EQ(&PrefabLoader::Instance(), &PrefabLoader::Instance());
}

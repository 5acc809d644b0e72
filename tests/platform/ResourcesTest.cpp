/*
 * Exercises resource lookup: the search for a file under a root folder, the cache of hits and
 * misses, the kind given to a file, and the typed objects built from it. Root and cache are shared
 * by the whole process, so the fixture installs a temporary root and afterwards clears the cache
 * and restores the earlier root. A file has to be written before its path is first loaded, because
 * a miss is remembered like a hit until ClearCache. A typed load goes through the untyped asset,
 * whose kind must fit, and the object built by FromAsset, or its refusal, is kept with that asset.
 * Problems show as an empty result together with a log line.
 */
#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/TextAsset.h"
#include "platform/Texture.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velmora::platform;
using velmora::tests::ScopedEnv;
using velmora::tests::TempFolder;

namespace {

// A resource root of its own per test; the previous root comes back afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPrevious = Resources::Root();
        // A fatal failure in SetUp keeps the test body from running, so no test looks up files in
        // a wrong root.
        ASSERT_TRUE(Resources::SetRoot(mFolder.Path()));
    }
    void TearDown() override
    {
        // Drops assets that came from the temporary folder, and cached misses with them, before
        // another test can ask for the same paths.
        Resources::ClearCache();
        if (!mPrevious.empty())
            Resources::SetRoot(mPrevious);
    }
    // Missing folders in the relative path are created along the way, as with "deep/er/g.txt".
    std::filesystem::path Write(std::string_view relative, std::string_view content = "x")
    {
        return mFolder.Write(relative, content);
    }

    TempFolder mFolder;
    std::filesystem::path mPrevious;
};

// A kind added from outside, as the other modules add theirs.
struct CountingKind {
    // Ties the type to files whose JSON has "counting" as its "kind"; a typed load of another kind
    // gives null.
    static constexpr std::string_view kAssetKind = "counting";
    // Both statics outlive a single test, so a test that uses them sets them first.
    static inline int builds = 0;
    static inline bool refuse = false;
    static std::shared_ptr<CountingKind> FromAsset(const Asset& asset)
    {
        // Counted before the refusal, so a repeated attempt at a refused asset would show up as
        // well.
        ++builds;
        if (refuse) {
            Log::Error("[CountingKind] refused " + asset.path);
            return nullptr;
        }
        auto made = std::make_shared<CountingKind>();
        made->value = asset.json["value"].AsInt();
        return made;
    }
    int value = 0;
};

} // namespace

TEST_F(ResourcesTest, ResolvesExtensionsInOrder)
{
    struct Case {
        const char* path;
        std::vector<const char*> present;
        const char* expected;
    };
    // The order shown is .json, .txt, .png, .ogg, .wav, .mp3. Cases "a" to "f" each leave out the
    // previous winner, so the next extension has to come forward. Paths differ between cases,
    // which keeps the cache from answering for an earlier one.
    const Case cases[] = {
        { "a", { ".mp3", ".png", ".txt", ".json" }, ".json" },
        { "b", { ".mp3", ".png", ".txt" }, ".txt" },
        { "c", { ".wav", ".ogg", ".png" }, ".png" },
        { "d", { ".mp3", ".wav", ".ogg" }, ".ogg" },
        { "e", { ".mp3", ".wav" }, ".wav" },
        { "f", { ".mp3" }, ".mp3" },
        { "deep/er/g", { ".txt", ".ogg" }, ".txt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (const char* ext : c.present)
            Write(std::string(c.path) + ext, "{}");
        auto asset = Resources::Load(c.path);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->path, c.path);
        EXPECT_EQ(asset->file, mFolder.Path() / (std::string(c.path) + c.expected));
    }
}

TEST_F(ResourcesTest, SecondLoadGivesTheSameObject)
{
    Write("Prefabs/Shop.json", R"({"kind":"template"})");
    auto first = Resources::Load("Prefabs/Shop");
    ASSERT_TRUE(first);
    // Compares the pointers, not the contents: the second call has to hand out the cached object.
    EXPECT_EQ(Resources::Load("Prefabs/Shop"), first);

    Resources::ClearCache();
    auto reloaded = Resources::Load("Prefabs/Shop");
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, first);
}

TEST_F(ResourcesTest, MissIsCachedAndReportedOnceUntilClearCache)
{
    LogCapture log;
    EXPECT_EQ(Resources::Load("Late/arrival"), nullptr);
    EXPECT_EQ(log.Count("Late/arrival"), 1);

    Write("Late/arrival.txt", "here now");
    // The file exists by now, but the remembered miss answers without looking at the disk again.
    EXPECT_EQ(Resources::Load("Late/arrival"), nullptr) << "a miss stays cached";
    EXPECT_EQ(log.Count("Late/arrival"), 1) << "a cached miss is not reported again";

    Resources::ClearCache();
    auto asset = Resources::Load("Late/arrival");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->text, "here now");
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheRoot)
{
    // A real file just outside the root, so that a lookup that went through would find it.
    TempFolder outside;
    // Both files lie beside the root, exactly where "../x" and "a/../../b" would end up.
    outside.Write("x.json", "{}");
    outside.Write("b.json", "{}");
    // The folder "a" has to exist, or the system could not walk through "a/.." and the lookup
    // would fail for a reason other than the refusal.
    std::filesystem::create_directories(outside.Path() / "root" / "a");
    ASSERT_TRUE(Resources::SetRoot(outside.Path() / "root"));

    // The length of 7 is given so that the zero byte is part of the string: one letter, the zero
    // and five characters of ".json". A C file call would stop at the zero and see just "x".
    const std::string refused[] = {
        "../x",
        "/etc/passwd",
        "a\\b",
        "a/../../b",
        "..",
        "a/..",
        std::string("x\0.json", 7),
        "",
        "a//b",
        "./a",
        "a/",
    };
    for (const auto& path : refused) {
        // Prints the path with escapes, so the zero byte and the empty string can be told apart in
        // a failure message.
        SCOPED_TRACE(testing::PrintToString(path));
        LogCapture log;
        EXPECT_EQ(Resources::Load(path), nullptr);
        EXPECT_FALSE(Resources::IsSafePath(path));
        EXPECT_TRUE(log.Contains("refused")) << "a refused path is reported";
        // The suffix turns some entries into other names, such as "" into ".json", so just the
        // missing result is checked here and not the reason for it.
        EXPECT_FALSE(Resources::ReadTextFile(path + ".json").has_value());
    }
}

TEST(ResourcesPath, AcceptsOrdinaryPaths)
{
    // A dot within a name, as in "v1.2", is fine; it is "." and ".." standing as a whole segment
    // that the list above refuses.
    for (const char* path : { "a", "Prefabs/Shop", "Localization/zh-CN", "Item/1001", "v1.2/name_x" })
        EXPECT_TRUE(Resources::IsSafePath(path)) << path;
}

TEST_F(ResourcesTest, DetectsTheKindOfEachFile)
{
    struct Case {
        const char* file;
        const char* content;
        const char* kind;
        bool hasJson;
    };
    // Files other than JSON get their kind from the extension. A JSON file gets it from a "kind"
    // that is a non-empty text; a list, a number, an empty text or no "kind" at all falls back to
    // "text", with the parsed JSON still available.
    const Case cases[] = {
        { "plain.txt", "hello", "text", false },
        { "table.json", R"({"ok":"OK"})", "text", true },
        { "list.json", "[1, 2]", "text", true },
        { "numbered.json", R"({"kind": 5})", "text", true },
        { "blank.json", R"({"kind": ""})", "text", true },
        { "shop.json", R"({"kind":"template","root":{}})", "template", true },
        { "sheet.json", R"({"kind":"atlas","sprites":[]})", "atlas", true },
        { "picture.png", "\x89PNG", "texture", false },
        { "music.ogg", "OggS", "audio", false },
        { "click.wav", "RIFF", "audio", false },
        { "theme.mp3", "ID3", "audio", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.content);
        // Load takes the path without its extension, so the stem is what has to be asked for.
        std::string path = std::filesystem::path(c.file).stem().string();
        auto asset = Resources::Load(path);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->kind, c.kind);
        EXPECT_EQ(asset->json.IsValid(), c.hasJson);
        bool textual = asset->file.extension() == ".txt" || asset->file.extension() == ".json";
        // The contents of pictures and sounds are not copied into the text member, which stays
        // empty for them.
        EXPECT_EQ(asset->text, textual ? c.content : "");
    }
}

TEST_F(ResourcesTest, MalformedJsonLoadsAsTextAndNamesTheFile)
{
    Write("Broken/table.json", R"({"ok": "OK",)");
    LogCapture log;
    // A parse error does not make the load fail: the caller still gets the raw text and can tell
    // the trouble from the invalid json member.
    auto asset = Resources::Load("Broken/table");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->kind, "text");
    EXPECT_FALSE(asset->json.IsValid());
    EXPECT_EQ(asset->text, R"({"ok": "OK",)");
    EXPECT_TRUE(log.Contains("Broken/table.json"));
}

TEST_F(ResourcesTest, TypedLoadOfAnotherKindIsNull)
{
    Write("plain.txt", "words");
    Write("sheet.json", R"({"kind":"atlas","sprites":[]})");
    Write("fake.json", R"({"kind":"texture"})");
    Write("noise.json", R"({"kind":"audio"})");

    EXPECT_EQ(Resources::Load<SpriteAtlas>("plain"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("sheet"), nullptr);
    EXPECT_EQ(Resources::Load<Material>("sheet"), nullptr);
    EXPECT_EQ(Resources::Load<SpriteAtlas>("missing"), nullptr);
    // The same asset was asked for as two wrong types just before; a mismatch must not spoil a
    // later request for the right type.
    EXPECT_NE(Resources::Load<SpriteAtlas>("sheet"), nullptr);
    EXPECT_NE(Resources::Load<TextAsset>("plain"), nullptr);

    // A JSON file claiming a binary kind cannot stand in for the file itself.
    LogCapture log;
    EXPECT_EQ(Resources::Load<Texture>("fake"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("noise"), nullptr);
    EXPECT_TRUE(log.Contains("fake.json"));
    EXPECT_TRUE(log.Contains("noise.json"));
}

TEST_F(ResourcesTest, TypedAssetIsBuiltOnceAndKeptWithTheAsset)
{
    Write("Counted/one.json", R"({"kind":"counting","value":41})");
    // Reset here because the counters may still hold what another test left.
    CountingKind::builds = 0;
    CountingKind::refuse = false;

    auto first = Resources::Load<CountingKind>("Counted/one");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value, 41);
    EXPECT_EQ(Resources::Load<CountingKind>("Counted/one"), first);
    EXPECT_EQ(CountingKind::builds, 1);

    Resources::ClearCache();
    // The old object is still held by first, so its address cannot be reused and a different
    // pointer proves a new build.
    EXPECT_NE(Resources::Load<CountingKind>("Counted/one"), first);
    EXPECT_EQ(CountingKind::builds, 2);
}

TEST_F(ResourcesTest, RefusedTypedBuildIsReportedOnceAndNotRetried)
{
    Write("Counted/bad.json", R"({"kind":"counting"})");
    CountingKind::builds = 0;
    CountingKind::refuse = true;
    LogCapture log;
    EXPECT_EQ(Resources::Load<CountingKind>("Counted/bad"), nullptr);
    // The null from the first attempt is remembered, so FromAsset is not called again and nothing
    // is logged a second time.
    EXPECT_EQ(Resources::Load<CountingKind>("Counted/bad"), nullptr);
    EXPECT_EQ(CountingKind::builds, 1);
    EXPECT_EQ(log.Count("refused Counted/bad"), 1);
    // Put back so that the refusal does not reach later users of this type.
    CountingKind::refuse = false;
}

TEST_F(ResourcesTest, AtlasFindsSpritesWithTheirRectBorderAndImage)
{
    // The border lists left, bottom, right, top. The image named here is not created, so building
    // an atlas must not depend on its picture being there.
    Write("UI/common.json", R"({"kind":"atlas","image":"common_sheet.png","sprites":[
        {"name":"button 01","x":0,"y":0,"w":200,"h":80,"border":[10,12,14,16]},
        {"name":"icon","x":200,"y":4,"w":32,"h":32}
    ]})");
    Write("UI/plain.json", R"({"kind":"atlas","sprites":[{"name":"dot","x":0,"y":0,"w":1,"h":1}]})");

    auto atlas = Resources::Load<SpriteAtlas>("UI/common");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Sprites().size(), 2u);
    // The image name is resolved against the folder of the atlas file, not against the resource
    // root.
    EXPECT_EQ(atlas->ImageFile(), mFolder.Path() / "UI" / "common_sheet.png");

    const Sprite* button = atlas->FindSprite("button 01");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name, "button 01");
    EXPECT_EQ(button->rect.w, 200);
    EXPECT_EQ(button->rect.h, 80);
    EXPECT_EQ(button->border.left, 10);
    EXPECT_EQ(button->border.bottom, 12);
    EXPECT_EQ(button->border.right, 14);
    EXPECT_EQ(button->border.top, 16);
    // The sprite refers back to the very atlas it was found in, so code that holds just a sprite
    // can still reach its sheet.
    EXPECT_EQ(button->atlas, atlas.get());
    EXPECT_EQ(button->imageFile, atlas->ImageFile());

    const Sprite* icon = atlas->FindSprite("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->rect.x, 200);
    EXPECT_EQ(icon->rect.y, 4);
    // Leaving "border" out is allowed and stands for no border on the four sides.
    EXPECT_EQ(icon->border.left + icon->border.bottom + icon->border.right + icon->border.top, 0);
    // Names have to match in full; "button" is merely the beginning of "button 01".
    EXPECT_EQ(atlas->FindSprite("button"), nullptr);
    EXPECT_EQ(atlas->FindSprite(""), nullptr);

    auto plain = Resources::Load<SpriteAtlas>("UI/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->ImageFile(), mFolder.Path() / "UI" / "plain.png") << "the image defaults to the atlas name";
}

TEST_F(ResourcesTest, MalformedAtlasIsNullAndLogged)
{
    struct Case {
        const char* name;
        const char* body;
    };
    // One rule is broken per case. In "wide_border" the left and right edges take 5 + 5 = 10 of a
    // width of 9. In "huge_border" they add up to 4294967294, which would wrap to -2 in 32 bits
    // and slip past a plain comparison with 9. A repeated name is refused because lookup by name
    // could return one of the two at most, and the image has to be a .png directly beside the
    // atlas.
    const Case cases[] = {
        { "no_sprites", R"({"kind":"atlas"})" },
        { "sprites_object", R"({"kind":"atlas","sprites":{}})" },
        { "sprite_not_object", R"({"kind":"atlas","sprites":[3]})" },
        { "no_name", R"({"kind":"atlas","sprites":[{"x":0,"y":0,"w":1,"h":1}]})" },
        { "missing_h", R"({"kind":"atlas","sprites":[{"name":"a","x":0,"y":0,"w":1}]})" },
        { "fraction", R"({"kind":"atlas","sprites":[{"name":"a","x":0.5,"y":0,"w":1,"h":1}]})" },
        { "negative", R"({"kind":"atlas","sprites":[{"name":"a","x":-1,"y":0,"w":1,"h":1}]})" },
        { "empty_size", R"({"kind":"atlas","sprites":[{"name":"a","x":0,"y":0,"w":0,"h":1}]})" },
        { "short_border", R"({"kind":"atlas","sprites":[{"name":"a","x":0,"y":0,"w":9,"h":9,"border":[1,1,1]}]})" },
        { "wide_border", R"({"kind":"atlas","sprites":[{"name":"a","x":0,"y":0,"w":9,"h":9,"border":[5,0,5,0]}]})" },
        { "huge_border",
            R"({"kind":"atlas","sprites":[{"name":"a","x":0,"y":0,"w":9,"h":9,"border":[2147483647,0,2147483647,0]}]})" },
        { "twice", R"({"kind":"atlas","sprites":[{"name":"a","x":0,"y":0,"w":1,"h":1},{"name":"a","x":1,"y":0,"w":1,"h":1}]})" },
        { "image_outside", R"({"kind":"atlas","image":"../secret.png","sprites":[]})" },
        { "image_folder", R"({"kind":"atlas","image":"sub/sheet.png","sprites":[]})" },
        { "image_not_png", R"({"kind":"atlas","image":"sheet.jpg","sprites":[]})" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("Bad/") + c.name + ".json", c.body);
        // A new capture per case, so a line about an earlier atlas cannot satisfy the check on the
        // file name.
        LogCapture log;
        EXPECT_EQ(Resources::Load<SpriteAtlas>(std::string("Bad/") + c.name), nullptr);
        EXPECT_TRUE(log.Contains(std::string(c.name) + ".json")) << "the log names the atlas file";
    }
}

TEST_F(ResourcesTest, BuildsTheOtherTypedAssets)
{
    Write("Sound/click.wav", "RIFF");
    // Just the first bytes of a PNG: the texture is built without decoding the picture, so its
    // width is still 0.
    Write("Art/hero.png", "\x89PNG");
    Write("Materials/glow.json", R"({"kind":"material","name":"Glow","intensity":2})");
    Write("Materials/unnamed.json", R"({"kind":"material"})");
    Write("Data/notes.txt", "line");

    auto clip = Resources::Load<AudioClip>("Sound/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->file, mFolder.Path() / "Sound" / "click.wav");

    auto texture = Resources::Load<Texture>("Art/hero");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->file, mFolder.Path() / "Art" / "hero.png");
    EXPECT_EQ(texture->width, 0);

    auto glow = Resources::Load<Material>("Materials/glow");
    ASSERT_TRUE(glow);
    // The name in the JSON wins over the file name, which differs in its first letter. Without
    // one, the last part of the path is used, as for "unnamed" below.
    EXPECT_EQ(glow->name, "Glow");
    EXPECT_EQ(glow->properties["intensity"].AsInt(), 2);
    auto unnamed = Resources::Load<Material>("Materials/unnamed");
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->name, "unnamed");

    auto notes = Resources::Load<TextAsset>("Data/notes");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->text, "line");
    EXPECT_FALSE(notes->json.IsValid());
}

TEST(ResourcesCodes, IsDigitsOnly)
{
    struct Case {
        std::string_view text;
        bool digits;
    };
    // Only ASCII 0 to 9 count, and at least one is needed; signs, spaces and separators are
    // refused, while leading zeros pass. The last literal is split because "\02" would be read as
    // a single octal escape, and its length of 3 keeps the zero byte in the view.
    const Case cases[] = {
        { "0", true },
        { "1001", true },
        { "007", true },
        { "", false },
        { "12a", false },
        { "-1", false },
        { "+1", false },
        { " 1", false },
        { "1 ", false },
        { "1.0", false },
        { "1/2", false },
        { "\xd9\xa1", false }, // ARABIC-INDIC DIGIT ONE
        { std::string_view("1\0" "2", 3), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resources::IsDigitsOnly(c.text), c.digits) << testing::PrintToString(std::string(c.text));
}

TEST_F(ResourcesTest, ReadTextFileReadsUnderTheRoot)
{
    Write("Localization/en.json", R"({"ok":"OK"})");
    // Unlike Load, this takes the name with its extension and returns the bare text.
    EXPECT_EQ(Resources::ReadTextFile("Localization/en.json"), R"({"ok":"OK"})");
    LogCapture log;
    EXPECT_FALSE(Resources::ReadTextFile("Localization/fr.json").has_value());
    EXPECT_TRUE(log.Contains("fr.json"));
}

TEST_F(ResourcesTest, WithoutRootEveryLoadIsReported)
{
    LogCapture log;
    EXPECT_FALSE(Resources::SetRoot(mFolder.Path() / "absent"));
    // A failed SetRoot does not fall back to the folder set by the fixture: the root is empty
    // afterwards, and loads report that until another is set.
    EXPECT_TRUE(Resources::Root().empty());
    EXPECT_EQ(Resources::Load("anything"), nullptr);
    EXPECT_TRUE(log.Contains("absent"));
    EXPECT_TRUE(log.Contains("no resource root"));
}

TEST_F(ResourcesTest, FindRootPrefersTheEnvironmentThenBesideTheExecutable)
{
    {
        ScopedEnv env("VELMORA_RESOURCES", mFolder.Path().c_str());
        EXPECT_TRUE(Resources::FindRoot(nullptr));
        EXPECT_EQ(Resources::Root(), mFolder.Path());
    }

    // The build links a "resources" folder beside every executable.
    auto beside = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "resources";
    // The first half needs nothing but the temporary folder. The rest depends on how the program
    // was laid out, so it is skipped when the folder is missing.
    if (!std::filesystem::is_directory(beside))
        GTEST_SKIP() << "no resources folder beside the test executable";
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // deduce. Unset, empty and wrong values must all end at the folder beside the executable.
    for (const char* value : { static_cast<const char*>(nullptr), "", "/nonexistent/velmora" }) {
        SCOPED_TRACE(value ? value : "(unset)");
        ScopedEnv env("VELMORA_RESOURCES", value);
        LogCapture log;
        EXPECT_TRUE(Resources::FindRoot("velmora"));
        EXPECT_EQ(Resources::Root(), beside);
        // A report is required just for the value that names a missing folder, since unset and
        // empty are ordinary states.
        if (value && *value) {
            EXPECT_TRUE(log.Contains("not a folder"));
        }
    }
}

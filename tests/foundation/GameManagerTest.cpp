#include "foundation/GameManager.h"

#include "foundation/PrefabLoader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "PrefabFolderFixture.h"

#include <filesystem>

using namespace velmora;
using velmora::platform::LogCapture;
using velmora::platform::Resources;

namespace {

// A resource folder holding one texture found by the template loader, so that its start-up
// reset (which drops textures) can be seen.
class GameManagerTest : public velmora::testing::PrefabFolderFixture {
protected:
    // Caches "Picture" as a texture, then takes the file away so that only the cache knows it.
    void CacheTextureThenDeleteIt()
    {
        Resources::ClearCache();
        mRoot.Folder().Write("Prefabs/Picture.png", "not really a png");
        EXPECT_EQ(PrefabLoader::GetPrefab("Picture"), nullptr);
        std::filesystem::remove(mRoot.Folder().Path() / "Prefabs/Picture.png");
        Resources::ClearCache();
    }
    // Whether the loader still holds "Picture" from its cache (no error line on request).
    static bool TextureStillCached()
    {
        LogCapture log;
        PrefabLoader::GetPrefab("Picture");
        return !log.Contains(std::string(kMissing) + "Picture");
    }
};

} // namespace

TEST_F(GameManagerTest, InitLogsEveryCallButResetsTheTemplateCachesOnce)
{
    GameManager* manager = GameManager::Instance();
    EXPECT_FALSE(manager->IsInit());

    CacheTextureThenDeleteIt();
    ASSERT_TRUE(TextureStillCached());
    LogCapture log;
    manager->Init();
    EXPECT_TRUE(manager->IsInit());
    EXPECT_FALSE(TextureStillCached()) << "the first Init drops cached textures";

    PrefabLoader::ResetCache();
    CacheTextureThenDeleteIt();
    manager->Init();
    EXPECT_TRUE(TextureStillCached()) << "a second Init resets nothing";
    EXPECT_EQ(log.Count("[GameManager::Init]"), 2);
}

TEST_F(GameManagerTest, FoundOrMadeAndForgottenWhenDestroyed)
{
    EXPECT_FALSE(GameManager::IsThisClassExist());
    GameManager* manager = GameManager::Instance();
    EXPECT_TRUE(GameManager::IsThisClassExist());
    EXPECT_EQ(manager->gameObject().name(), "_GameManager");
    platform::Destroy(&manager->gameObject());
    Frames(1);
    EXPECT_FALSE(GameManager::IsThisClassExist());
}

/*
 * Drives scene loading frame by frame and checks which root objects exist, which scene is active
 * and when a load counts as finished. Load and unload calls are requests, so Frames has to run
 * before their effect can be seen. The registered scenes build one object named after themselves,
 * so finding "Scene1Root" means that scene 1 was built and is still loaded.
 */
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

using namespace velmora::platform;

namespace {

class SceneManagerTest : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Scene" + std::to_string(i);
            // Captures the name by value, because the builder runs on a later load, when the
            // loop's string is gone.
            SceneManager::RegisterScene(i, name, [name](Scene&) { GameObject::Create(name + "Root"); });
        }
    }
};

} // namespace

TEST_F(SceneManagerTest, SingleLoadReplacesAndAdditiveLoadStacks)
{
    SceneManager::LoadScene(0);
    EXPECT_EQ(GameObject::Find("Scene0Root"), nullptr) << "a load takes effect at the end of the frame";
    Frames(1);
    ASSERT_NE(GameObject::Find("Scene0Root"), nullptr);

    SceneManager::LoadScene("Scene1", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_NE(GameObject::Find("Scene0Root"), nullptr);
    EXPECT_NE(GameObject::Find("Scene1Root"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Scene0") << "an additive load keeps the active scene";
    EXPECT_EQ(SceneManager::GetSceneByName("Scene1")->rootObjects().size(), 1u);

    SceneManager::UnloadSceneAsync("Scene1");
    Frames(1);
    EXPECT_EQ(GameObject::Find("Scene1Root"), nullptr);

    // A load without a mode replaces what is loaded.
    SceneManager::LoadScene(2);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Scene0Root"), nullptr);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
}

TEST_F(SceneManagerTest, HeldBackgroundLoadWaitsForRelease)
{
    SceneManager::LoadScene(0);
    Frames(1);
    auto op = SceneManager::LoadSceneAsync(1);
    // Has to be cleared before the next frame, or the load would complete in it.
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed = [&] { completed = true; };
    Frames(5);
    EXPECT_FALSE(op->isDone);
    // A held load stops at 0.9 however many frames pass, so waiting for 1.0 before releasing it
    // would not end.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_NE(GameObject::Find("Scene0Root"), nullptr);

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_NE(GameObject::Find("Scene1Root"), nullptr);
    EXPECT_EQ(GameObject::Find("Scene0Root"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsReportedAndChangesNothing)
{
    SceneManager::LoadScene(0);
    Frames(1);
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    Frames(1);
    // The caller still gets an operation, and it finishes, so code waiting on isDone does not
    // hang.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_NE(GameObject::Find("Scene0Root"), nullptr);
}

/*
 * Checks two ways of keeping one instance of a manager: Singleton, which destroys the object of a
 * duplicate as soon as it is added, and FindOrCreateSingleton, which first adopts a component
 * already in a scene. Small manager types report what happened through file-level variables, which
 * the fixture clears before each test because they outlive the engine. Tests that change scenes
 * run a frame after LoadScene before they look at the result.
 */
#include "foundation/Singleton.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace velmora;
using velmora::platform::GameObject;
using velmora::platform::SceneManager;

namespace {

// Shared by both managers of the first kind, so a test that uses the two must reset it in between
// to tell them apart.
int gSetUps = 0;
// What HasInstance said inside the latest set-up. The next manager overwrites it, so it has to be
// read before another one is made.
bool gRecordedDuringSetUp = false;

// A manager of the first kind that records itself before its set-up (the default).
class EarlyManager : public Singleton<EarlyManager> {
public:
    static constexpr std::string_view kClassName = "EarlyManager";

protected:
    void SetUp() override
    {
        ++gSetUps;
        gRecordedDuringSetUp = HasInstance();
    }
};

// A manager of the first kind that records itself only after its set-up.
class LateManager : public Singleton<LateManager> {
public:
    static constexpr std::string_view kClassName = "LateManager";
    // This constant alone reverses the order of recording and set-up; EarlyManager leaves it out
    // and gets the default.
    static constexpr bool kRecordAfterSetUp = true;

protected:
    void SetUp() override
    {
        ++gSetUps;
        gRecordedDuringSetUp = HasInstance();
    }
};

int gMadeByAccessor = 0;

// A manager of the find-or-create kind.
class SceneManagerLike : public FindOrCreateSingleton<SceneManagerLike> {
public:
    static constexpr std::string_view kClassName = "SceneManagerLike";

protected:
    // Stays at 0 when the accessor finds a placed component, which is how a test tells finding
    // from making.
    void OnMadeByAccessor() override { ++gMadeByAccessor; }
};

// Counts matches instead of stopping at the first, so an unwanted second object shows up as 2.
int CountObjectsNamed(const std::string& name)
{
    int count = 0;
    platform::ForEachRootObject([&](GameObject& root) {
        root.VisitTree(true, [&](const GameObject& object) {
            count += object.name() == name ? 1 : 0;
            return true;
        });
        return true;
    });
    return count;
}

class SingletonTest : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        gSetUps = 0;
        gRecordedDuringSetUp = false;
        gMadeByAccessor = 0;
        // Two empty scenes, so that a test can load one and then replace it with the other.
        SceneManager::RegisterScene(0, "First", [](platform::Scene&) { });
        SceneManager::RegisterScene(1, "Second", [](platform::Scene&) { });
    }
};

} // namespace

TEST_F(SingletonTest, AccessorMakesOneNamedObjectOnce)
{
    EarlyManager* first = EarlyManager::Instance();
    EarlyManager* second = EarlyManager::Instance();
    EXPECT_EQ(first, second);
    // The object is named with an underscore followed by kClassName.
    EXPECT_EQ(first->gameObject().name(), "_EarlyManager");
    EXPECT_EQ(CountObjectsNamed("_EarlyManager"), 1);
    EXPECT_EQ(gSetUps, 1);
}

TEST_F(SingletonTest, RecordingOrderAroundSetUpFollowsTheManager)
{
    EarlyManager::Instance();
    EXPECT_TRUE(gRecordedDuringSetUp) << "records itself, then sets up";
    LateManager::Instance();
    EXPECT_FALSE(gRecordedDuringSetUp) << "sets up, then records itself";
    EXPECT_TRUE(LateManager::HasInstance());
}

TEST_F(SingletonTest, DuplicateComponentDestroysItsObjectBeforeAnySetUp)
{
    for (bool late : { false, true }) {
        // Starts the second pass from zero, since both passes share the counter.
        gSetUps = 0;
        GameObject* placed = GameObject::Create("placed");
        // The reference turns false once the object is freed, which can be tested safely after the
        // raw pointer no longer can.
        platform::Ref<GameObject> placedRef(placed);
        if (late) {
            // The accessor runs first so that the placed component is the duplicate and not the
            // recorded one.
            LateManager* recorded = LateManager::Instance();
            placed->AddComponent<LateManager>();
            EXPECT_EQ(LateManager::Instance(), recorded);
        } else {
            EarlyManager* recorded = EarlyManager::Instance();
            placed->AddComponent<EarlyManager>();
            EXPECT_EQ(EarlyManager::Instance(), recorded);
        }
        // The one set-up belongs to the recorded manager; a 2 would mean that the duplicate ran
        // its own before it was destroyed.
        EXPECT_EQ(gSetUps, 1) << "late=" << late;
        EXPECT_TRUE(placed->IsMarkedDestroyed()) << "destroyed at once";
        Frames(1);
        EXPECT_FALSE(placedRef) << "freed at the end of the frame";
    }
}

TEST_F(SingletonTest, ManagerSurvivesSceneLoads)
{
    SceneManager::LoadScene(0);
    Frames(1);
    EarlyManager* manager = EarlyManager::Instance();
    SceneManager::LoadScene(1);
    Frames(1);
    // The same pointer, together with a single set-up, shows that the manager was kept and not
    // made again.
    EXPECT_EQ(EarlyManager::Existing(), manager);
    EXPECT_EQ(gSetUps, 1);
}

TEST_F(SingletonTest, DestroyedManagerIsReplacedOnNextUse)
{
    EarlyManager* manager = EarlyManager::Instance();
    platform::Destroy(&manager->gameObject());
    EXPECT_FALSE(EarlyManager::HasInstance()) << "a destroyed manager is no longer recorded";
    EarlyManager* next = EarlyManager::Instance();
    EXPECT_NE(next, nullptr);
    // A second set-up is the proof of a new manager; the pointer check above rules out null and
    // nothing more.
    EXPECT_EQ(gSetUps, 2);
}

TEST_F(SingletonTest, FindOrCreateUsesTheComponentPlacedInTheScene)
{
    SceneManager::RegisterScene(2, "WithManager", [](platform::Scene& scene) {
        // Built detached and then moved into the scene, so the object belongs to that scene and
        // goes away with it.
        auto object = GameObject::CreateDetached("ScenePlaced");
        object->AddComponent<SceneManagerLike>();
        scene.AddRoot(std::move(object));
    });
    SceneManager::LoadScene(2);
    Frames(1);

    SceneManagerLike* found = SceneManagerLike::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), "ScenePlaced");
    EXPECT_EQ(CountObjectsNamed("_SceneManagerLike"), 0);
    EXPECT_EQ(gMadeByAccessor, 0);
    EXPECT_NE(found->gameObject().scene(), &SceneManager::DontDestroyOnLoadScene()) << "used unchanged";

    // Its scene goes: the next use looks again, finds none and makes one kept across loads.
    SceneManager::LoadScene(0);
    Frames(1);
    // The object of the placed component went with scene 2, so the pointer in found must not be
    // used from here on.
    EXPECT_FALSE(SceneManagerLike::HasInstance());
    SceneManagerLike* made = SceneManagerLike::Instance();
    EXPECT_EQ(made->gameObject().name(), "_SceneManagerLike");
    EXPECT_EQ(made->gameObject().scene(), &SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(gMadeByAccessor, 1);
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(SceneManagerLike::Instance(), made);
}

TEST_F(SingletonTest, FindOrCreateHasNoDuplicateTest)
{
    // Made first, so it is the recorded one when the second component arrives.
    SceneManagerLike* made = SceneManagerLike::Instance();
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<SceneManagerLike>();
    // Gives any delayed effect of the second component a frame to happen before the checks.
    Frames(1);
    EXPECT_FALSE(other->IsMarkedDestroyed());
    EXPECT_EQ(SceneManagerLike::Instance(), made) << "the recorded one stays";
}

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace velmora::platform;

namespace {

std::vector<std::string> gCalls;

// Records every lifecycle call as "<tag>.<call>".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag)
        : mTag(std::move(tag))
    {
    }
    void Awake() override { gCalls.push_back(mTag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(mTag + ".OnEnable"); }
    void Start() override { gCalls.push_back(mTag + ".Start"); }
    void Update() override { gCalls.push_back(mTag + ".Update"); }
    void OnDisable() override { gCalls.push_back(mTag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(mTag + ".OnDestroy"); }

private:
    std::string mTag;
};

class Silent : public Component {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

using Calls = std::vector<std::string>;

class ComponentLifecycle : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        gCalls.clear();
    }
};

} // namespace

TEST_F(ComponentLifecycle, FollowsTheDocumentedOrderOnASmallTree)
{
    // parent P with children A and B, built detached and attached at once like a template.
    auto parent = GameObject::CreateDetached("P");
    parent->AddComponent<Recorder>("P");
    EXPECT_TRUE(gCalls.empty()) << "a detached object runs nothing";

    GameObject* p = SceneManager::GetActiveScene()->AddRoot(std::move(parent));
    GameObject* childA = GameObject::Create("A1", &p->transform());
    childA->AddComponent<Recorder>("A");
    GameObject* childB = GameObject::Create("B1", &p->transform());
    childB->AddComponent<Recorder>("B");
    EXPECT_EQ(gCalls, (Calls { "P.Awake", "P.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable" }));

    gCalls.clear();
    Frames(1);
    EXPECT_EQ(gCalls, (Calls { "P.Start", "A.Start", "B.Start", "P.Update", "A.Update", "B.Update" }));

    gCalls.clear();
    Destroy(p);
    EXPECT_TRUE(gCalls.empty()) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(gCalls, (Calls { "B.OnDisable", "B.OnDestroy", "A.OnDisable", "A.OnDestroy", "P.OnDisable", "P.OnDestroy" }))
        << "no Update after Destroy; children last to first, then the parent";
}

TEST_F(ComponentLifecycle, InactiveObjectWakesAtFirstActivationAndStartsOnlyWhenActive)
{
    GameObject* object = GameObject::Create("O");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>("O");
    Frames(2);
    EXPECT_TRUE(gCalls.empty());

    object->SetActive(true);
    EXPECT_EQ(gCalls, (Calls { "O.Awake", "O.OnEnable" }));
    gCalls.clear();
    Frames(1);
    EXPECT_EQ(gCalls, (Calls { "O.Start", "O.Update" }));

    gCalls.clear();
    object->SetActive(false);
    object->SetActive(true);
    recorder->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(gCalls, (Calls { "O.OnDisable", "O.OnEnable", "O.OnDisable" })) << "Awake and Start run once only";
}

TEST_F(ComponentLifecycle, DeactivatingAParentDisablesTheWholeSubtree)
{
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>("C");
    GameObject* hidden = GameObject::Create("H", &parent->transform());
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("H");
    gCalls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (Calls { "C.OnDisable", "C.OnEnable" })) << "an inactive child stays asleep";
}

TEST_F(ComponentLifecycle, ComponentAddedDuringAFrameStartsInTheNextFrame)
{
    class Spawner : public Component {
    public:
        Silent* spawned = nullptr;
        void Update() override
        {
            if (!spawned)
                spawned = gameObject().AddComponent<Silent>();
        }
    };
    GameObject* object = GameObject::Create("S");
    auto* spawner = object->AddComponent<Spawner>();
    Frames(1);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->starts, 0);
    Frames(1);
    EXPECT_EQ(spawner->spawned->starts, 1);
}

TEST_F(ComponentLifecycle, DestroyingOnlyAComponentKeepsItsObject)
{
    GameObject* object = GameObject::Create("O");
    auto* recorder = object->AddComponent<Recorder>("R");
    Ref<Recorder> ref = recorder;
    Frames(1);
    gCalls.clear();
    Destroy(recorder);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    Frames(1);
    EXPECT_EQ(gCalls, (Calls { "R.OnDisable", "R.OnDestroy" }));
    EXPECT_TRUE(object->components().empty());
}

TEST_F(ComponentLifecycle, OnDestroyMayDestroyOtherObjectsInTheSameFrame)
{
    class Chain : public Component {
    public:
        Ref<GameObject> next;
        void OnDestroy() override { Destroy(next.Get()); }
    };
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    first->AddComponent<Chain>()->next = second;
    Ref<GameObject> secondRef = second;
    Destroy(first);
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(SceneManager::GetActiveScene()->rootObjects().empty());
}

/*
 * Checks the game object tree through the engine fixture: handle lifetime, searches by name and
 * type, sibling order, reparenting, rectangle layout, scene loads and messages. The tests build
 * small trees with GameObject::Create, passing a parent's transform to nest a child, then change
 * them and read the result back through transforms or searches. Frames(1) runs where a test needs
 * the engine to get through a frame first, which separates what holds right after a call from what
 * holds later. Ref handles stand in for raw pointers where an object dies during the test, because
 * they can still be asked whether it exists.
 */
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

using namespace velmora::platform;

namespace {

class Marker : public Component {
public:
    // Tells one marker from another, so a search test can see which object the result came from.
    int value = 0;
};

using GameObjectTest = velmora::testing::EngineFixture;

} // namespace

TEST_F(GameObjectTest, DestroyedHandlesReadEmptyAtOnceAndNeverResolveToALaterObject)
{
    GameObject* object = GameObject::Create("victim");
    GameObject* child = GameObject::Create("child", &object->transform());
    auto* marker = child->AddComponent<Marker>();
    Ref<GameObject> objectRef = object;
    Ref<GameObject> childRef = child;
    Ref<Marker> markerRef = marker;

    // Only the parent is destroyed, yet the handles to its child and to the child's component must
    // also read empty, and before any frame has run.
    Destroy(object);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(markerRef);
    Frames(1);

    // The freed slots are reused; the old handles must not see the newcomers.
    for (int i = 0; i < 8; ++i)
        GameObject::Create("newcomer")->AddComponent<Marker>();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(GameObjectTest, FindLooksAcrossLoadedScenesForActiveObjectsOnly)
{
    SceneManager::RegisterScene(0, "First", [](Scene&) { GameObject::Create("inFirst"); });
    // Builds the chain root, mid, deep from the outside in, because each Create needs the parent's
    // transform; the inner Create call makes mid and hands it on as the parent of deep.
    SceneManager::RegisterScene(1, "Second", [](Scene&) {
        GameObject* root = GameObject::Create("root");
        GameObject::Create("deep", &GameObject::Create("mid", &root->transform())->transform());
        GameObject::Create("hidden")->SetActive(false);
    });
    SceneManager::LoadScene(0);
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    Frames(1);

    EXPECT_NE(GameObject::Find("inFirst"), nullptr);
    EXPECT_NE(GameObject::Find("deep"), nullptr);
    // A path has to name each level: root/mid/deep reaches the object, while root/deep skips mid
    // and finds nothing. A bare name matches at any depth.
    EXPECT_EQ(GameObject::Find("root/mid/deep"), GameObject::Find("deep"));
    EXPECT_EQ(GameObject::Find("root/deep"), nullptr);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
}

TEST_F(GameObjectTest, ChildrenKeepSiblingOrderAndMoveBetweenParents)
{
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    GameObject* c = GameObject::Create("c", &root->transform());
    EXPECT_EQ(c->transform().GetSiblingIndex(), 2);

    // Moving a child shifts the others along: a, b, c becomes c, a, b. Sending a to the end then
    // gives c, b, a, so a is at index 2.
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0), &c->transform());
    EXPECT_EQ(root->transform().GetChild(1), &a->transform());
    a->transform().SetAsLastSibling();
    EXPECT_EQ(root->transform().GetChild(2), &a->transform());

    GameObject* other = GameObject::Create("other");
    b->transform().SetParent(&other->transform());
    EXPECT_EQ(root->transform().childCount(), 2u);
    EXPECT_EQ(&b->transform().root(), &other->transform());
    EXPECT_EQ(root->transform().Find("b"), nullptr);
    EXPECT_EQ(other->transform().Find("b"), &b->transform());

    root->transform().SetParent(&b->transform()); // b is not under root any more: allowed
    EXPECT_EQ(&root->transform().root(), &other->transform());
    // The chain is now other, b, root, c, so putting other under c would close a loop. The refusal
    // leaves other where it was, as a root with no parent.
    other->transform().SetParent(&c->transform()); // c is under other: a cycle, refused
    EXPECT_EQ(other->transform().parent(), nullptr);
}

TEST_F(GameObjectTest, WorldPlacementFollowsParentsAndCanBeKeptWhenReparenting)
{
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({ 100, 50, 0 });
    parent->transform().SetLocalScale({ 2, 2, 1 });
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({ 10, -5, 0 });
    // The parent's scale applies to the local offset before its position is added: 100 + 2 * 10 =
    // 120 and 50 + 2 * -5 = 40.
    EXPECT_EQ(child->transform().position(), (Vec3 { 120, 40, 0 }));

    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalPosition({ -100, 0, 0 });
    // Passing true keeps the world placement, so the local one is worked out anew: under a parent
    // at -100 with scale 1, x becomes 120 + 100 = 220 and the scale becomes 2. The later call with
    // false carries that 220 over unchanged to the next parent.
    child->transform().SetParent(&other->transform(), true);
    EXPECT_EQ(child->transform().position(), (Vec3 { 120, 40, 0 }));
    EXPECT_EQ(child->transform().lossyScale(), (Vec3 { 2, 2, 1 }));

    child->transform().SetParent(&parent->transform(), false);
    EXPECT_EQ(child->transform().localPosition(), (Vec3 { 220, 40, 0 })) << "local placement kept as it was";
}

TEST_F(GameObjectTest, StretchedRectangleFollowsItsParentsSize)
{
    GameObject* panel = GameObject::Create("panel");
    panel->transform().SetSizeDelta({ 1080, 1920 });
    GameObject* fill = GameObject::Create("fill", &panel->transform());
    fill->transform().SetAnchors({ 0, 0 }, { 1, 1 });
    fill->transform().SetSizeDelta({ -40, -40 });
    // With anchors spread over the whole parent, the size delta is added to the parent's size:
    // 1080 - 40 = 1040 and 1920 - 40 = 1880. The rectangle is centred on the origin, so it starts
    // at -520, -940.
    EXPECT_EQ(fill->transform().size(), (Vec2 { 1040, 1880 }));
    EXPECT_EQ(fill->transform().WorldRect(), (Rect { -520, -940, 1040, 1880 }));

    GameObject* corner = GameObject::Create("corner", &panel->transform());
    corner->transform().SetAnchors({ 0, 1 }, { 0, 1 }); // top left
    corner->transform().SetPivot({ 0, 1 });
    corner->transform().SetSizeDelta({ 100, 50 });
    // The panel's top left corner is at -540, 960 with y pointing up. The pivot puts the
    // rectangle's own top left there, so its lower edge is 960 - 50 = 910. At a panel height of
    // 2340 the top moves to 1170.
    EXPECT_EQ(corner->transform().WorldRect(), (Rect { -540, 910, 100, 50 }));

    panel->transform().SetSizeDelta({ 1080, 2340 });
    EXPECT_EQ(fill->transform().size(), (Vec2 { 1040, 2300 }));
    EXPECT_EQ(corner->transform().WorldRect().yMax(), 1170);
}

TEST_F(GameObjectTest, FindObjectOfTypeAndComponentsInChildren)
{
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    a->AddComponent<Marker>()->value = 1;
    b->AddComponent<Marker>()->value = 2;
    EXPECT_EQ(FindObjectOfType<Marker>()->value, 1);
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>()->value, 2);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The search upwards starts at the object itself: root has no Marker, so the 2 can only be b's
    // own.
    EXPECT_EQ(b->GetComponentInParent<Marker>()->value, 2);
}

TEST_F(GameObjectTest, KeptObjectsSurviveASingleLoad)
{
    SceneManager::RegisterScene(0, "A", [](Scene&) { GameObject::Create("sceneObject"); });
    SceneManager::LoadScene(0);
    Frames(1);
    GameObject* keeper = GameObject::Create("_Keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> sceneObject = GameObject::Find("sceneObject");
    ASSERT_TRUE(sceneObject);

    // Loading the same scene again runs its builder a second time, so the name is found again
    // although the handle to the first copy is empty.
    SceneManager::LoadScene(0);
    Frames(1);
    EXPECT_FALSE(sceneObject) << "the old copy of the scene is gone";
    EXPECT_NE(GameObject::Find("sceneObject"), nullptr);
    EXPECT_EQ(GameObject::Find("_Keeper"), keeper);
}

TEST_F(GameObjectTest, MessagesReachTheRegisteredHandlerOnly)
{
    class Listener : public Component {
    public:
        std::string got;
        void Awake() override
        {
            // Registered in Awake, which must have run by the time AddComponent returns, as the
            // test sends its first message without running a frame.
            OnMessage("onAnswer", [this](const std::string& text) { got = text; });
        }
    };
    GameObject* object = GameObject::Create("_Service");
    auto* listener = object->AddComponent<Listener>();
    EXPECT_TRUE(object->SendMessage("onAnswer", "{\"ret\":1}"));
    EXPECT_EQ(listener->got, "{\"ret\":1}");
    EXPECT_FALSE(object->SendMessage("onOther", "x"));
    Destroy(object);
    // The raw pointers are still used after Destroy, so no frame may be run between the two. The
    // destroyed object must turn the message down and leave the listener's text as it was.
    EXPECT_FALSE(object->SendMessage("onAnswer", "late"));
    EXPECT_EQ(listener->got, "{\"ret\":1}");
}

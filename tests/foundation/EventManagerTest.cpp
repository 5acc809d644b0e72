#include "foundation/EventManager.h"

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace velmora;
using velmora::platform::Component;
using velmora::platform::GameObject;
using velmora::platform::Json;

namespace {

using Calls = std::vector<std::string>;
using Listener = EventManager::Listener;

// A screen-like receiver: each handler records "<tag>.<handler>" and can run an extra action.
class Screen : public Component {
public:
    explicit Screen(std::string tag, Calls* calls)
        : mTag(std::move(tag))
        , mCalls(calls)
    {
    }
    void OnA(const std::string&, const Json&)
    {
        mCalls->push_back(mTag + ".A");
        if (onA)
            onA();
    }
    void OnB(const std::string&, const Json&) { mCalls->push_back(mTag + ".B"); }
    void Keep(const std::string& cmd, const Json& json)
    {
        lastCmd = cmd;
        lastJson = json;
        mCalls->push_back(mTag + ".Keep");
    }

    std::function<void()> onA;
    std::string lastCmd = "unset";
    Json lastJson = Json::Object();

private:
    std::string mTag;
    Calls* mCalls;
};

// A screen that drops its subscriptions when it goes, as every screen does.
class SelfCleaningScreen : public Screen {
public:
    using Screen::Screen;

protected:
    void OnDestroy() override { EventManager::StopListening(this); }
};

class EventManagerTest : public velmora::testing::EngineFixture {
protected:
    template<class T = Screen>
    T* Make(const std::string& tag)
    {
        return GameObject::Create(tag)->AddComponent<T>(tag, &calls);
    }
    static void Raise(const std::string& name) { EventManager::TriggerEvent(name, name); }

    Calls calls;
};

} // namespace

TEST_F(EventManagerTest, FirstSubscriptionMakesTheBusKeptAcrossLoads)
{
    EXPECT_FALSE(EventManager::HasInstance());
    Screen* a = Make("a");
    EventManager::StartListening(a, "/auth/login", Listener(a, &Screen::OnA));
    ASSERT_TRUE(EventManager::HasInstance());
    GameObject& bus = EventManager::Existing()->gameObject();
    EXPECT_EQ(bus.name(), "_EventManager");
    EXPECT_EQ(bus.scene(), &platform::SceneManager::DontDestroyOnLoadScene());
}

TEST_F(EventManagerTest, RaisingAnUnknownNameCallsNothingAndMakesNothing)
{
    Raise("/nobody/listens");
    EXPECT_FALSE(EventManager::HasInstance()) << "a raise never makes the bus";

    Screen* a = Make("a");
    EventManager::StartListening(a, "/known", Listener(a, &Screen::OnA));
    Raise("/Known"); // names are compared exactly
    Raise("/nobody/listens");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(EventManager::HasEvent("/nobody/listens"));
}

TEST_F(EventManagerTest, EventEntryStaysWhenAllItsListenersAreGone)
{
    Screen* a = Make("a");
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    EventManager::StopListening("/n", Listener(a, &Screen::OnA));
    Raise("/n");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(EventManager::HasEvent("/n"));
    EXPECT_EQ(EventManager::ListenerCount("/n"), 0u);
}

TEST_F(EventManagerTest, ListenersRunInSubscriptionOrderOnEveryRaise)
{
    Screen* a = Make("a");
    Screen* b = Make("b");
    EventManager::StartListening(b, "/n", Listener(b, &Screen::OnA));
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    Raise("/n");
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "b.A", "a.A", "b.A", "a.A" }));
}

TEST_F(EventManagerTest, ResubscribedListenerMovesToTheEnd)
{
    Screen* a = Make("a");
    Screen* b = Make("b");
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    EventManager::StartListening(b, "/n", Listener(b, &Screen::OnA));
    EventManager::StopListening(a);
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "b.A", "a.A" }));
}

TEST_F(EventManagerTest, SameHandlerTwiceRunsTwiceAndOneOwnerDropRemovesBoth)
{
    Screen* a = Make("a");
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.A", "a.A" }));

    EventManager::StopListening(a);
    calls.clear();
    Raise("/n");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(EventManager::HasOwnerRecord(a));
}

TEST_F(EventManagerTest, OwnerRecordKeepsOnlyTheFirstHandlerOfAName)
{
    Screen* a = Make("a");
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnB));
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.A", "a.B" }));

    EventManager::StopListening(a);
    calls.clear();
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.B" })) << "B was appended but never recorded under the owner";
}

TEST_F(EventManagerTest, OwnerDropCoversEveryRecordedName)
{
    Screen* a = Make("a");
    Screen* b = Make("b");
    for (const char* name : { "/x", "/y", "/z" })
        EventManager::StartListening(a, name, Listener(a, &Screen::OnA));
    EventManager::StartListening(b, "/y", Listener(b, &Screen::OnA));
    EventManager::StopListening(a);
    for (const char* name : { "/x", "/y", "/z" })
        Raise(name);
    EXPECT_EQ(calls, (Calls { "b.A" }));
    EventManager::StopListening(a); // a second drop of the same owner is a no-op
    EventManager::StopListening(Make("never-subscribed"));
}

TEST_F(EventManagerTest, RemovalMatchesReceiverAndOperationNotTheCallbackObject)
{
    Screen* a = Make("a");
    Screen* b = Make("b");
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    EventManager::StartListening(b, "/n", Listener(b, &Screen::OnA));
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnB));
    EventManager::StartListening(a, "/n", Listener(a, "lambda", [&](const std::string&, const Json&) { calls.push_back("a.lambda"); }));

    struct Case {
        const char* what;
        Listener probe;
        size_t left;
    };
    Case cases[] = {
        { "other method of the same receiver", Listener(a, &Screen::Keep), 4 },
        { "same method, other receiver", Listener(Make("c"), &Screen::OnA), 4 },
        { "same name, other receiver", Listener(b, "lambda", nullptr), 4 },
        { "a fresh listener equal to a's OnA", Listener(a, &Screen::OnA), 3 },
        { "a named listener matches by name", Listener(a, "lambda", nullptr), 2 },
        { "removing again finds nothing", Listener(a, &Screen::OnA), 2 },
    };
    for (const Case& c : cases) {
        EventManager::StopListening("/n", c.probe);
        EXPECT_EQ(EventManager::ListenerCount("/n"), c.left) << c.what;
    }
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "b.A", "a.B" }));
    EventManager::StopListening("/unknown", Listener(a, &Screen::OnA)); // no event: no-op
}

TEST_F(EventManagerTest, ListenerRemovingItselfDuringARaiseLetsTheRestRun)
{
    Screen* a = Make("a");
    Screen* b = Make("b");
    a->onA = [a] { EventManager::StopListening("/n", Listener(a, &Screen::OnA)); };
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    EventManager::StartListening(b, "/n", Listener(b, &Screen::OnA));
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.A", "b.A" }));
    calls.clear();
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "b.A" }));
}

TEST_F(EventManagerTest, RaiseCallsTheListenersItStartedWith)
{
    // a removes b and adds c: this raise still calls b and not c; the next one calls c only.
    Screen* a = Make("a");
    Screen* b = Make("b");
    Screen* c = Make("c");
    a->onA = [b, c] {
        EventManager::StopListening(b);
        EventManager::StartListening(c, "/n", Listener(c, &Screen::OnB));
    };
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    EventManager::StartListening(b, "/n", Listener(b, &Screen::OnA));
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.A", "b.A" }));

    a->onA = nullptr;
    calls.clear();
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.A", "c.B" }));
}

TEST_F(EventManagerTest, NestedRaiseRunsToCompletionInsideTheListener)
{
    Screen* a = Make("a");
    Screen* b = Make("b");
    Screen* c = Make("c");
    a->onA = [] { Raise("/inner"); };
    EventManager::StartListening(a, "/outer", Listener(a, &Screen::OnA));
    EventManager::StartListening(c, "/outer", Listener(c, &Screen::OnB));
    EventManager::StartListening(b, "/inner", Listener(b, &Screen::OnB));
    Raise("/outer");
    EXPECT_EQ(calls, (Calls { "a.A", "b.B", "c.B" }));
}

TEST_F(EventManagerTest, NestedRaiseOfTheSameNameSeesWhatWasAddedBeforeIt)
{
    Screen* a = Make("a");
    Screen* b = Make("b");
    int depth = 0;
    a->onA = [&] {
        if (depth++ > 0)
            return;
        EventManager::StartListening(b, "/n", Listener(b, &Screen::OnB));
        Raise("/n"); // started after b joined: calls a and b
    };
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.A", "a.A", "b.B" })) << "the outer raise never calls b";
}

TEST_F(EventManagerTest, DestroyedReceiversAreSkippedAndTheOthersStillRun)
{
    Screen* a = Make("a");
    Screen* b = Make("b");
    Screen* c = Make("c");
    platform::Ref<Screen> bRef(b);
    a->onA = [bRef] {
        if (bRef)
            platform::Destroy(&bRef->gameObject());
    };
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    EventManager::StartListening(b, "/n", Listener(b, &Screen::OnA));
    EventManager::StartListening(c, "/n", Listener(c, &Screen::OnA));
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.A", "c.A" })) << "b was marked during the raise";

    // Freed at the end of the frame without unsubscribing: still never called.
    Frames(1);
    calls.clear();
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.A", "c.A" }));
}

TEST_F(EventManagerTest, DestroyedOwnerIsNeverCalledEvenForAnotherReceiver)
{
    Screen* owner = Make("owner");
    Screen* widget = Make("widget");
    EventManager::StartListening(owner, "/n", Listener(widget, &Screen::OnA));
    platform::Destroy(owner);
    Raise("/n");
    EXPECT_TRUE(calls.empty());
}

// Without an owner only the receiver's handle tells that it is gone: the freed component
// must not be called (under the sanitizers a call would be a use after free).
TEST_F(EventManagerTest, DestroyedReceiverSubscribedWithoutAnOwnerIsSkipped)
{
    Screen* a = Make("a");
    Screen* b = Make("b");
    EventManager::StartListening("/n", Listener(a, &Screen::OnA));
    EventManager::StartListening("/n", Listener(b, &Screen::OnA));
    platform::Destroy(&b->gameObject());
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.A" })) << "b is marked";

    Frames(1);
    calls.clear();
    Raise("/n");
    EXPECT_EQ(calls, (Calls { "a.A" })) << "b is freed";
}

TEST_F(EventManagerTest, OwnerThatDropsItselfOnDestroyLeavesNoEntries)
{
    auto* a = Make<SelfCleaningScreen>("a");
    const platform::ObjectId id = a->Id();
    EventManager::StartListening(a, "/n", Listener(a, &Screen::OnA));
    ASSERT_TRUE(EventManager::HasOwnerRecord(id));
    platform::Destroy(&a->gameObject());
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount("/n"), 0u);
    EXPECT_FALSE(EventManager::HasOwnerRecord(id));
}

TEST_F(EventManagerTest, ListenerWithoutReceiverIsAlwaysCalled)
{
    int runs = 0;
    EventManager::StartListening("/n", Listener("counter", [&](const std::string&, const Json&) { ++runs; }));
    Raise("/n");
    EventManager::StopListening("/n", Listener("counter", nullptr));
    Raise("/n");
    EXPECT_EQ(runs, 1);
}

TEST_F(EventManagerTest, ClientSideNamesArriveWithTheirCommandAndObject)
{
    Screen* a = Make("a");
    EventManager::StartListening(a, "/start/network", Listener(a, &Screen::Keep));
    EventManager::TriggerEvent("/start/network", "");
    EXPECT_EQ(a->lastCmd, "");
    EXPECT_FALSE(a->lastJson.IsValid()) << "no object";

    EventManager::StartListening(a, "/ui/refresh/crystal", Listener(a, &Screen::Keep));
    EventManager::TriggerEvent("/ui/refresh/crystal", "/ui/refresh/crystal");
    EXPECT_EQ(a->lastCmd, "/ui/refresh/crystal");
    EXPECT_FALSE(a->lastJson.IsValid());
}

TEST_F(EventManagerTest, EveryListenerSharesTheOneAnswerObject)
{
    Screen* a = Make("a");
    Screen* b = Make("b");
    EventManager::StartListening(a, "/hero/equip", Listener(a, &Screen::Keep));
    EventManager::StartListening(b, "/hero/equip", Listener(b, &Screen::Keep));
    Json answer = Json::Object();
    answer.Set("result", true);
    EventManager::TriggerEvent("/hero/equip", "/custom/cmd", answer);
    EXPECT_EQ(a->lastCmd, "/custom/cmd") << "the command text is passed through unchanged";
    EXPECT_TRUE(a->lastJson.SameNode(answer));
    EXPECT_TRUE(b->lastJson.SameNode(answer));
}

TEST(EventManagerProcessToken, ResultIsTrueOnlyForTheJsonTrue)
{
    struct Case {
        const char* answer;
        bool result;
    };
    const Case cases[] = {
        { R"({"result":true,"hero":{}})", true },
        { R"({"result":false})", false },
        { R"({"hero":{}})", false },
        { R"({"result":null})", false },
        // Only the JSON true is success: a number or a text that reads as true is not.
        { R"({"result":1})", false },
        { R"({"result":"1"})", false },
        { R"({"result":"true"})", false },
        { R"({"result":[true]})", false },
    };
    for (const Case& c : cases) {
        Json json = Json::Parse(c.answer).value;
        auto token = EventManager::ProcessToken::FromAnswer("/hero/info", json);
        EXPECT_EQ(token.result, c.result) << c.answer;
        EXPECT_EQ(token.cmd, "/hero/info");
        EXPECT_TRUE(token.json.SameNode(json));
    }
}

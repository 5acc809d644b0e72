/*
 * Exercises a set of event subscriptions against the event bus it registers with. A small screen
 * component subscribes two handlers through its own set and counts their calls, so a test raises a
 * name on the bus and reads the counters to see who was reached. Two screens listening to the same
 * names show that one set's Stop or Reset leaves the other alone. The last two tests end the owner
 * or the bus first and check what the set leaves behind.
 */
#include "foundation/Subscriptions.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>

using namespace velmora;
using velmora::platform::Component;
using velmora::platform::GameObject;
using velmora::platform::Json;

namespace {

// A screen that keeps its subscriptions in a set of its own, as the game's screens do.
class CountingScreen : public Component {
public:
    void OnLogin(const std::string&, const Json&) { ++logins; }
    void OnRefresh(const std::string&, const Json&) { ++refreshes; }
    // Listens to both names on every call without checking first, so a second call offers the set
    // entries it already holds.
    void Subscribe()
    {
        subscriptions.Listen("/auth/login", this, &CountingScreen::OnLogin);
        subscriptions.Listen("/ui/refresh/crystal", this, &CountingScreen::OnRefresh);
    }

    Subscriptions subscriptions;
    int logins = 0;
    int refreshes = 0;
};

class SubscriptionsTest : public velmora::testing::EngineFixture {
protected:
    CountingScreen* MakeScreen() { return GameObject::Create("Screen")->AddComponent<CountingScreen>(); }
};

TEST_F(SubscriptionsTest, SubscribingAgainAddsNothingSoAHandlerRunsOnce)
{
    CountingScreen* screen = MakeScreen();
    screen->Subscribe();
    screen->Subscribe(); // a page activated again after a run, without a deactivation
    // Four Listen calls were made, but the set holds 2 entries and the bus one login listener, so
    // a single raise gives logins 1 and not 2.
    EXPECT_EQ(screen->subscriptions.Count(), 2u);
    EXPECT_EQ(EventManager::ListenerCount("/auth/login"), 1u);
    EventManager::TriggerEvent("/auth/login", "/auth/login");
    EXPECT_EQ(screen->logins, 1);
}

TEST_F(SubscriptionsTest, ResetDropsEverySubscriptionAndTheSetCanBeUsedAgain)
{
    CountingScreen* screen = MakeScreen();
    screen->Subscribe();
    screen->subscriptions.Reset();
    EXPECT_EQ(screen->subscriptions.Count(), 0u);
    EXPECT_FALSE(screen->subscriptions.IsListening("/auth/login"));
    EventManager::TriggerEvent("/auth/login", "/auth/login");
    EXPECT_EQ(screen->logins, 0);

    screen->Subscribe();
    EXPECT_TRUE(screen->subscriptions.IsListening("/auth/login"));
    EventManager::TriggerEvent("/ui/refresh/crystal", "/ui/refresh/crystal");
    EXPECT_EQ(screen->refreshes, 1);
}

TEST_F(SubscriptionsTest, StoppingANameDropsOnlyThatNameOfThisSet)
{
    CountingScreen* first = MakeScreen();
    CountingScreen* second = MakeScreen();
    first->Subscribe();
    second->Subscribe();
    // A handler that unsubscribes itself while the bus raises its name.
    EventManager::StartListening("/auth/login",
        EventManager::Listener(first, "StopLogin", [first](const std::string& name, const Json&) { first->subscriptions.Stop(name); }));
    // The first raise reaches both login handlers and also ends first's subscription while the bus
    // is still going through that name. The second raise then reaches only second's handler, hence
    // 1 against 2. Second must not be skipped because an entry vanished during the first raise.
    EventManager::TriggerEvent("/auth/login", "/auth/login");
    EventManager::TriggerEvent("/auth/login", "/auth/login");
    EventManager::TriggerEvent("/ui/refresh/crystal", "/ui/refresh/crystal");
    EXPECT_EQ(first->logins, 1);
    EXPECT_EQ(second->logins, 2);
    EXPECT_EQ(first->refreshes, 1);
    EXPECT_FALSE(first->subscriptions.IsListening("/auth/login"));
    EXPECT_EQ(first->subscriptions.Count(), 1u);
}

TEST_F(SubscriptionsTest, ResetLeavesTheListenersOfOthersAlone)
{
    CountingScreen* first = MakeScreen();
    CountingScreen* second = MakeScreen();
    first->Subscribe();
    second->Subscribe();
    first->subscriptions.Reset();
    EventManager::TriggerEvent("/auth/login", "/auth/login");
    EXPECT_EQ(first->logins, 0);
    EXPECT_EQ(second->logins, 1);
}

TEST_F(SubscriptionsTest, StopEndsOneNameAndKeepsTheOthers)
{
    CountingScreen* first = MakeScreen();
    CountingScreen* second = MakeScreen();
    first->Subscribe();
    second->Subscribe();
    first->subscriptions.Stop("/auth/login");
    EXPECT_FALSE(first->subscriptions.IsListening("/auth/login"));
    EXPECT_EQ(first->subscriptions.Count(), 1u);
    EventManager::TriggerEvent("/auth/login", "/auth/login");
    EventManager::TriggerEvent("/ui/refresh/crystal", "/ui/refresh/crystal");
    EXPECT_EQ(first->logins, 0);
    EXPECT_EQ(first->refreshes, 1);
    EXPECT_EQ(second->logins, 1) << "another set's subscription to the name stays";
}

TEST_F(SubscriptionsTest, ADestroyedOwnerIsNotCalledAndLeavesNoListenerBehind)
{
    CountingScreen* screen = MakeScreen();
    screen->Subscribe();
    platform::Destroy(&screen->gameObject());
    EventManager::TriggerEvent("/auth/login", "/auth/login"); // marked, not yet freed
    EXPECT_EQ(screen->logins, 0);
    // Destroy only marks the object, so a frame has to pass before the listeners are expected to
    // be gone from the bus.
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount("/auth/login"), 0u);
    EXPECT_EQ(EventManager::ListenerCount("/ui/refresh/crystal"), 0u);
}

TEST_F(SubscriptionsTest, ASetOutlivingTheBusOnlyForgetsItsEntries)
{
    // The set is owned by the test and not by the screen, otherwise it would go together with its
    // owner.
    auto set = std::make_unique<Subscriptions>();
    CountingScreen* screen = MakeScreen();
    set->Listen("/auth/login", screen, &CountingScreen::OnLogin);
    platform::Engine::Reset(); // the bus and the screen go with the engine
    set->Reset();
    EXPECT_EQ(set->Count(), 0u);
    // Reset must drop the entries without asking for the bus in a way that creates a new one.
    EXPECT_FALSE(EventManager::HasInstance());
}

} // namespace

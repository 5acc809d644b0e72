/*
 * Checks both directions of the bridge. A static call runs the handler registered under its class
 * name before it returns, while a message sent back is queued and reaches the named object's
 * handler in a later frame. The tests therefore compare what a component has received before and
 * after Frames(1).
 */
#include "platform/AndroidBridge.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include "BridgeFixture.h"

using namespace velmora::platform;

namespace {

class Receiver : public Component {
public:
    std::vector<std::string> got;
    void Awake() override
    {
        // Messages are found by object name and handler name, so this must be registered before
        // the frame that delivers.
        OnMessage("onAnswer", [this](const std::string& text) { got.push_back(text); });
    }
};

using AndroidBridgeTest = velmora::testing::BridgeFixture;

} // namespace

TEST_F(AndroidBridgeTest, ACallReachesItsStandInAndTheAnswerArrivesInTheNextFrame)
{
    auto* receiver = GameObject::Create("_Service")->AddComponent<Receiver>();
    std::vector<std::string> calls;
    AndroidBridge::RegisterClass("com.example.Sdk", [&](std::string_view method, const BridgeArgs& args) {
        calls.emplace_back(method);
        // The size check comes before the indexing below. A failed ASSERT leaves only this lambda,
        // not the test.
        ASSERT_EQ(args.size(), 2u);
        EXPECT_TRUE(std::holds_alternative<AndroidActivity>(args[0]));
        EXPECT_EQ(std::get<std::string>(args[1]), "payload");
        // Sent while CallStatic is still running, which gives the later check for an empty list
        // its meaning.
        AndroidBridge::SendMessage("_Service", "onAnswer", "{\"ret\":1}");
    });

    EXPECT_TRUE(AndroidBridge::CallStatic("com.example.Sdk", "push", { AndroidBridge::CurrentActivity(), std::string("payload") }));
    EXPECT_EQ(calls, (std::vector<std::string> { "push" }));
    EXPECT_TRUE(receiver->got.empty()) << "never inside the call";
    Frames(1);
    EXPECT_EQ(receiver->got, (std::vector<std::string> { "{\"ret\":1}" }));
    // One more frame shows that a delivered message is not repeated.
    Frames(1);
    EXPECT_EQ(receiver->got.size(), 1u);
}

TEST_F(AndroidBridgeTest, UndeliverableMessagesAreDroppedWithALogLine)
{
    LogCapture log;
    GameObject::Create("_Quiet"); // exists, but without a handler
    AndroidBridge::SendMessage("_Nobody", "onAnswer", "secret-signature");
    AndroidBridge::SendMessage("_Quiet", "onAnswer", "secret-signature");
    Frames(1);
    EXPECT_TRUE(log.Contains("no object _Nobody"));
    EXPECT_TRUE(log.Contains("_Quiet has no such handler"));
    EXPECT_FALSE(log.Contains("secret-signature")) << "answers are never logged";
    // A dropped message also leaves the queue, so it is not retried.
    EXPECT_EQ(AndroidBridge::PendingMessages(), 0u);
}

TEST_F(AndroidBridgeTest, ACallToAMissingClassFailsWithALogLine)
{
    LogCapture log;
    EXPECT_FALSE(AndroidBridge::CallStatic("com.example.Missing", "init"));
    EXPECT_TRUE(log.Contains("com.example.Missing"));
}

TEST_F(AndroidBridgeTest, AMessageQueuedDuringDeliveryWaitsForTheFollowingFrame)
{
    class Echo : public Component {
    public:
        int count = 0;
        void Awake() override
        {
            OnMessage("onAnswer", [this](const std::string&) {
                // Only the first message sends another. If delivery also drained messages queued
                // meanwhile, the count would be 2 after one frame instead of 1.
                if (++count == 1)
                    AndroidBridge::SendMessage("_Echo", "onAnswer", "again");
            });
        }
    };
    auto* echo = GameObject::Create("_Echo")->AddComponent<Echo>();
    AndroidBridge::SendMessage("_Echo", "onAnswer", "first");
    Frames(1);
    EXPECT_EQ(echo->count, 1);
    Frames(1);
    EXPECT_EQ(echo->count, 2);
}

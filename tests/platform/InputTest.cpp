#include "platform/Input.h"
#include "support/EngineFixture.h"

using namespace velmora::platform;

using InputTest = velmora::testing::EngineFixture;

TEST_F(InputTest, AKeyPressIsSeenInExactlyOneFrameWhileHeldLonger)
{
    Input::QueueKeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "holding the key is not a new press";
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::QueueKeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // A tap shorter than a frame still counts once.
    Input::QueueKeyDown(KeyCode::Escape);
    Input::QueueKeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, PointerEventsReachTheHandlerInOrderDuringTheInputPhase)
{
    std::vector<PointerEvent::Kind> seen;
    Input::SetPointerHandler([&](const PointerEvent& e) { seen.push_back(e.kind); });
    Input::QueuePointer({ PointerEvent::Kind::Down, { 10, 10 } });
    Input::QueuePointer({ PointerEvent::Kind::Up, { 10, 10 } });
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, (std::vector { PointerEvent::Kind::Down, PointerEvent::Kind::Up }));
    Input::SetPointerHandler(nullptr);
}

TEST_F(InputTest, TypedTextLastsOneFrame)
{
    Input::QueueText("가나");
    Frames(1);
    EXPECT_EQ(Input::inputString(), "가나");
    Frames(1);
    EXPECT_EQ(Input::inputString(), "");
}

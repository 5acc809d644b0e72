#include "battle/FieldGrid.h"
#include "battle/wgAutoField.h"
#include "foundation/DataManager.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// The walker over a field in the store. Its steps move the store's current area as the
// minimap does, and the areas it walks into are recorded.
class wgAutoFieldTest : public testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        store = DataManager::Instance();
        walker = GameObject::Create("AutoField")->AddComponent<wgAutoField>();
        walker->SetMoveFieldCallback([this](int direction) {
            const int target = store->GetCurrentAreaInfo()["routes"][direction].AsInt();
            store->mFieldInfo.CurrentAreaId = target;
            walked.push_back(target);
        });
    }

    void Field(const Json& field, int start)
    {
        store->mFieldInfo.AreaInfo = field;
        store->mFieldInfo.CurrentAreaId = start;
    }
    void Walk(int steps)
    {
        for (int i = 0; i < steps; ++i)
            ASSERT_TRUE(walker->AutoMove());
    }

    DataManager* store = nullptr;
    wgAutoField* walker = nullptr;
    std::vector<int> walked;
};

// 1 2 3
// 4 5 6   the start at 8 leads up to the crossing 5; 4 is a dead end, 6 leads on up to 3.
// 7 8 9
const std::vector<std::pair<int, int>> kTGrid = { { 8, 5 }, { 5, 4 }, { 5, 6 }, { 6, 3 } };

TEST_F(wgAutoFieldTest, DeadBranchOfATGridIsNeverEnteredAgain)
{
    Field(testing::FieldGrid(3, {}, kTGrid), 8);
    walker->SetRandomIndex([](int) { return 0; }); // the first open exit: left before right
    Walk(5);
    EXPECT_EQ(walked, (std::vector<int> { 5, 4, 5, 6, 3 }));
    EXPECT_NE(std::find(walker->mRoadList.begin(), walker->mRoadList.end(), wgAutoField::Road { 5, 2 }),
        walker->mRoadList.end())
        << "from the crossing, left is dead";

    // From 3 on the crossing's side counts as walked out: the walker keeps to 3 and 6 (where
    // the goal of a real field stands) and never turns into 4 again.
    Walk(6);
    EXPECT_EQ(walked, (std::vector<int> { 5, 4, 5, 6, 3, 6, 3, 6, 3, 6, 3 }));
    EXPECT_EQ(std::count(walked.begin(), walked.end(), 4), 1);
}

TEST_F(wgAutoFieldTest, CorridorIsClosedOffAreaByArea)
{
    // 1 - 2 - 3 along the top row; the start at 1 and a dead end at 3.
    Field(testing::FieldGrid(3, {}, { { 1, 2 }, { 2, 3 } }), 1);
    Walk(4);
    EXPECT_EQ(walked, (std::vector<int> { 2, 3, 2, 3 }));
    // Each area whose other exits are all dead is marked in turn, seen from its neighbour: the
    // start from 2, then (2 being spent) the way back from 3, then 3 itself from 2.
    EXPECT_EQ(walker->mRoadList, (std::vector<wgAutoField::Road> { { 2, 2 }, { 3, 2 }, { 2, 3 } }));
}

TEST_F(wgAutoFieldTest, FirstStepHasNoWayBackSoEveryStartExitIsACandidate)
{
    Field(testing::OpenFieldGrid(3, { { 5, 1 } }), 5);
    int offered = 0;
    walker->SetRandomIndex([&](int count) {
        offered = count;
        return count - 1;
    });
    Walk(1);
    EXPECT_EQ(offered, 4);
    EXPECT_EQ(walker->mPreArea, 0);
    EXPECT_EQ(walker->mRouteCnt, 4);
    EXPECT_EQ(walked, (std::vector<int> { 6 })) << "the last candidate is right";
}

TEST_F(wgAutoFieldTest, NoCandidateAndNoWayBackMovesNothing)
{
    // Manual steps are not seen by the walker: its last area is not next to the current one,
    // and every exit of the current one is known to be dead.
    Field(testing::FieldGrid(3, {}, kTGrid), 5);
    walker->mCurArea = 9;
    walker->mRoadList = { { 5, 1 }, { 5, 2 }, { 5, 3 } };
    EXPECT_FALSE(walker->AutoMove());
    EXPECT_TRUE(walked.empty());
}

TEST(wgAutoFieldOpposite, DownUpRightLeftAndUpForAnythingElse)
{
    EXPECT_EQ(wgAutoField::Opposite(0), 1);
    EXPECT_EQ(wgAutoField::Opposite(1), 0);
    EXPECT_EQ(wgAutoField::Opposite(2), 3);
    EXPECT_EQ(wgAutoField::Opposite(3), 2);
    EXPECT_EQ(wgAutoField::Opposite(7), 0);
}

} // namespace
} // namespace velmora

#include "ItemsFixture.h"

#include "heroes/PreviewRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using Answer = PreviewRequests::Answer;

// The requests go into the network's queue, where nothing sends them: they wait until the
// test answers for the server.
class PreviewRequestsTest : public testing::ItemsFixture {
protected:
    // A send that queues the request and notes the selection.
    std::function<void()> Sender(const std::string& selection, const std::string& path = "/item/combine/info")
    {
        return [this, selection, path] {
            sent.push_back(selection);
            QRXNetwork::Instance()->Send(path, platform::Json::Object());
        };
    }
    std::vector<std::string> sent;
};

TEST_F(PreviewRequestsTest, AChangeWhileOneIsOutWaitsForItsAnswers)
{
    PreviewRequests previews("/item/combine/info");
    EXPECT_EQ(previews.Take("a"), Answer::notMine) << "nothing asked yet";
    previews.Ask("a", Sender("a"));
    previews.Ask("a", Sender("a")); // the same selection may overlap
    previews.Ask("b", Sender("b"));
    previews.Ask("c", Sender("c")); // replaces b
    EXPECT_EQ(sent, (std::vector<std::string> { "a", "a" }));
    EXPECT_TRUE(previews.IsHolding());

    EXPECT_EQ(previews.Take("c"), Answer::stale);
    EXPECT_EQ(sent.size(), 2u) << "one answer of a is still out";
    EXPECT_EQ(previews.Take("c"), Answer::stale);
    EXPECT_EQ(sent.back(), "c") << "the last answer of a sends the held selection";
    EXPECT_EQ(previews.Take("c"), Answer::current);
    EXPECT_EQ(previews.Take("c"), Answer::notMine);
}

TEST_F(PreviewRequestsTest, AnAnswerForASelectionNoLongerShownIsStale)
{
    PreviewRequests previews("/item/combine/info");
    previews.Ask("a", Sender("a"));
    previews.DropHeld();
    EXPECT_EQ(previews.Take("nothing"), Answer::stale);
}

TEST_F(PreviewRequestsTest, ARequestNoLongerWaitingCountsAsNoneOut)
{
    // Sent on a path nothing waits for, as after the player dropped it in the retry dialog.
    PreviewRequests previews("/item/levelup_calc");
    previews.Ask("a", [this] { sent.push_back("a"); });
    previews.Ask("b", [this] { sent.push_back("b"); });
    EXPECT_EQ(sent, (std::vector<std::string> { "a", "b" }));
    EXPECT_FALSE(previews.IsHolding());
}

} // namespace
} // namespace velmora

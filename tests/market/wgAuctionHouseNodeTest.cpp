/*
 * Drives one auction row through its calls, its buttons and engine frames, and reads back the
 * texts, colours and markers it shows. A test gives the row a record built by Auction, and runs a
 * frame where the row must have started, because it listens to "/auction/bid" only from then on.
 * The time left depends on the server time set in SetUp and on a monotonic clock that reads
 * `sNow`, so Elapse alone brings the end nearer. The name text is checked apart, through a static
 * function that needs no row.
 */
#include "heroes/ItemsFixture.h"

#include "heroes/wgEquipmentInInventory.h"
#include "market/wgAuctionHouseNode.h"
#include "platform/Button.h"
#include "platform/Localization.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

// A row on the game's template with the server clock held still at "2024-03-05 06:07:08",
// so the time left moves only when the test moves it.
class AuctionRowTest : public testing::ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        // `sNow` is static and outlives each test, so it goes back to the clock's epoch here;
        // otherwise the time elapsed in one test would carry over into the next.
        sNow = std::chrono::steady_clock::time_point();
        // The held clock is in place before the server time is set, so that the time is counted
        // from `sNow` and not from the real clock.
        DataManager::SetMonotonicClock([] { return sNow; });
        ASSERT_TRUE(store->InitDBTime("2024-03-05 06:07:08"));
        row = Make<wgAuctionHouseNode>("wgAuctionHouseNode");
        ASSERT_NE(row, nullptr);
    }
    void TearDown() override
    {
        // The clock belongs to the DataManager class and not to this fixture, so it is taken back
        // here; a later test would otherwise still read `sNow`.
        DataManager::SetMonotonicClock(nullptr);
        ItemsFixture::TearDown();
    }

    // An auction of an iron sword ending 90 seconds from now; `extra` members replace or add.
    static Json Auction(std::string_view extra = "")
    {
        std::string text = R"({"_id":"a1","item":{"code":500004,"grade":3,"enchant":0,"amount":1},
            "currentBidPrice":20,"buyOutPrice":25000,"endTime":"2024-03-05 06:08:38","mybids":[])";
        // The text above stops before its closing brace, which is added here. `extra` is then laid
        // over the record by top-level member, so an `item` given there replaces the whole item
        // and must bring its own code, grade, enchant and amount.
        Json record = Parse(text + "}");
        if (!extra.empty())
            for (const auto& [key, value] : Parse(extra).Members())
                record.Set(key, value);
        return record;
    }
    // An "/auction/bid" answer carrying the auction.
    static Json BidAnswer(bool result, const Json& auction)
    {
        Json answer = Json::Object();
        answer.Set("result", Json(result));
        answer.Set("auction", auction);
        return answer;
    }
    // Moves only the clock: the row shows the new time left once a frame has run. Seconds convert
    // to milliseconds without loss, so tests may pass either.
    static void Elapse(std::chrono::milliseconds time) { sNow += time; }

    static std::string Term(std::string_view term) { return platform::Localization::Get(term); }
    static std::string TextOf(const platform::Ref<platform::Text>& text) { return text->text(); }

    // Static because the clock callback captures nothing and so cannot reach a fixture object.
    static inline std::chrono::steady_clock::time_point sNow;
    wgAuctionHouseNode* row = nullptr;
};

TEST_F(AuctionRowTest, DrawsTheRecordInTheShortForm)
{
    // Prices are whole units, 10,000 to one EOS: 20 reads 0.002 and 25000 reads 2.5, without
    // trailing zeros. From 06:07:08 to 06:08:38 is 90 seconds, written as 00:01:30 before any
    // frame has run.
    row->SetAuctionItem(Auction());
    EXPECT_EQ(TextOf(row->txtItemName), "(" + Term("grade_3") + ") " + Term("item_500004"));
    EXPECT_EQ(TextOf(row->txtBid), "0.002 EOS");
    EXPECT_EQ(TextOf(row->txtBuyOut), "2.5 EOS");
    EXPECT_EQ(TextOf(row->txtTimeLeft), "00:01:30");
    EXPECT_FALSE(Shown(row->objBidding));
    EXPECT_FALSE(Shown(row->objCancel));
    EXPECT_EQ(row->txtItemName->color(), Common::GetGradeColor(Common::ITEM_GRADE::rare));
    EXPECT_EQ(row->mItem->GetItemInfo()["code"].AsLong(), 500004);
}

struct NameCase {
    const char* name;
    const char* item;
    const char* suffix; // after the grade's bracket, with the name term as "{}"
};

// GoogleTest finds this overload through the namespace of NameCase and prints the case's name
// instead of the bytes of its pointers.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class AuctionRowName : public ::testing::TestWithParam<NameCase> { };

TEST_P(AuctionRowName, NamesGradeEnchantAndStack)
{
    auto parsed = Json::Parse(GetParam().item);
    ASSERT_TRUE(parsed.Ok());
    const Json& item = parsed.value;
    std::string expected = GetParam().suffix;
    // Each suffix must contain "{}", as `replace` throws when `find` returns npos. For
    // EnchantedStack, "+3 {} X1,234" gets the item's name in the middle and then the bracketed
    // grade in front.
    expected.replace(expected.find("{}"), 2, platform::Localization::Get("item_" + item["code"].AsString()));
    expected = "(" + platform::Localization::Get("grade_" + item["grade"].AsString()) + ")" + expected;
    EXPECT_EQ(wgAuctionHouseNode::ItemNameText(item), expected);
}

// The cases stand on both sides of each rule: enchant 0 leaves a plain space where enchant 3
// writes "+3 ", an amount of 1 is not written while 2 is, and 1234 is grouped as 1,234.
INSTANTIATE_TEST_SUITE_P(Items, AuctionRowName,
    ::testing::Values(NameCase { "Plain", R"({"code":500004,"grade":1,"enchant":0,"amount":1})", " {}" },
        NameCase { "Enchanted", R"({"code":500004,"grade":3,"enchant":3,"amount":1})", "+3 {}" },
        NameCase { "EnchantedStack", R"({"code":303001,"grade":3,"enchant":3,"amount":1234})", "+3 {} X1,234" },
        NameCase { "StackOfTwo", R"({"code":303001,"grade":1,"enchant":0,"amount":2})", " {} X2" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuctionRowTest, AGradeOutsideTheTableTakesTheFirstGradesColour)
{
    // The valid grades run from 1 to 5, so 0 and 6 lie just outside; "x" reaches the record as a
    // JSON string, which is no grade at all.
    for (const char* grade : { "0", "6", "9", "-2", "\"x\"" }) {
        row->SetAuctionItem(Auction(std::string(R"({"item":{"code":500004,"grade":)") + grade + R"(,"enchant":0,"amount":1}})"));
        EXPECT_EQ(row->txtItemName->color(), Common::GetGradeColor(Common::ITEM_GRADE::normal)) << "grade " << grade;
    }
    row->SetAuctionItem(Auction(R"({"item":{"code":500004,"grade":5,"enchant":0,"amount":1}})"));
    EXPECT_EQ(row->txtItemName->color(), Common::GetGradeColor(Common::ITEM_GRADE::legendary));
}

TEST_F(AuctionRowTest, BuyOutOfZeroReadsNoneAndMyBidShowsTheMarker)
{
    row->SetAuctionItem(Auction(R"({"buyOutPrice":0,"currentBidPrice":12345,"mybids":[{"_id":"b1"}]})"));
    EXPECT_EQ(TextOf(row->txtBuyOut), Term("none"));
    // Makes sure the term has a text of its own, so the check above cannot pass for a row that
    // writes the bare key.
    EXPECT_NE(Term("none"), "none");
    EXPECT_EQ(TextOf(row->txtBid), "1.2345 EOS");
    EXPECT_TRUE(Shown(row->objBidding));
}

TEST_F(AuctionRowTest, CountsDownEveryFrameAndStopsAtZero)
{
    row->SetAuctionItem(Auction());
    Frames(1);
    Elapse(std::chrono::seconds(1));
    Frames(1);
    EXPECT_EQ(TextOf(row->txtTimeLeft), "00:01:29");
    // 89 seconds are left at this point, so 120 more would give -31; the text must stop at zero,
    // and stay there when another hour passes.
    Elapse(std::chrono::seconds(120));
    Frames(1);
    EXPECT_EQ(TextOf(row->txtTimeLeft), "00:00:00");
    Elapse(std::chrono::seconds(3600));
    Frames(2);
    EXPECT_EQ(TextOf(row->txtTimeLeft), "00:00:00");
}

TEST_F(AuctionRowTest, AnEmptyRowDrawsAndCountsNothing)
{
    // No record has been set, so both a direct redraw and the per-frame countdown must return
    // without writing a text.
    row->Refresh();
    Frames(2);
    EXPECT_EQ(TextOf(row->txtTimeLeft), "");
    EXPECT_EQ(TextOf(row->txtBid), "");
}

TEST_F(AuctionRowTest, TakesTheNewerCopyOfItsOwnAuctionOnly)
{
    row->SetAuctionItem(Auction());
    Frames(1); // the row subscribes when it starts
    const std::string before = TextOf(row->txtBid);

    // Two answers that must change nothing: the first succeeds but names auction a2, the second
    // names this row's a1 but carries `result` false.
    Answer("/auction/bid", Parse(R"({"result":true,"auction":{"_id":"a2","currentBidPrice":99999}})"));
    EXPECT_EQ(TextOf(row->txtBid), before);
    Answer("/auction/bid", BidAnswer(false, Auction(R"({"currentBidPrice":30000})")));
    EXPECT_EQ(TextOf(row->txtBid), before);

    const Json newer = Auction(R"({"currentBidPrice":30000,"buyOutPrice":0,"mybids":[{"_id":"b1"}],
        "endTime":"2024-03-05 08:07:08","currentBidId":"b1"})");
    // The whole record is replaced and redrawn at once, without a frame: 30000 units read 3 EOS,
    // the new end is two hours after the held clock, and `currentBidId`, which the old record
    // lacked, is there afterwards.
    Answer("/auction/bid", BidAnswer(true, newer));
    EXPECT_EQ(TextOf(row->txtBid), "3 EOS");
    EXPECT_EQ(TextOf(row->txtBuyOut), Term("none"));
    EXPECT_TRUE(Shown(row->objBidding));
    EXPECT_EQ(TextOf(row->txtTimeLeft), "02:00:00");
    EXPECT_EQ(row->mAuctionItem["currentBidId"].AsString(), "b1");
}

TEST_F(AuctionRowTest, ARecordWithoutIdTakesNoAnswer)
{
    Json record = Auction();
    record.Remove("_id");
    row->SetAuctionItem(record);
    Frames(1);
    // Neither the record nor the answer has an `_id`. Two missing ids must not count as a match,
    // or the bid would change to 3 EOS.
    Answer("/auction/bid", Parse(R"({"result":true,"auction":{"currentBidPrice":30000}})"));
    EXPECT_EQ(TextOf(row->txtBid), "0.002 EOS");
}

TEST_F(AuctionRowTest, ListensFromItsStartUntilItIsDestroyed)
{
    // Counts are compared with this starting value, so other listeners on the same event do not
    // disturb the test.
    const size_t before = EventManager::ListenerCount("/auction/bid");
    row->SetAuctionItem(Auction());
    EXPECT_EQ(EventManager::ListenerCount("/auction/bid"), before);
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount("/auction/bid"), before + 1);
    platform::Destroy(&row->gameObject());
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount("/auction/bid"), before);
    // Raised after the row is gone: the answer must not reach a destroyed object.
    Answer("/auction/bid", BidAnswer(true, Auction()));
}

TEST_F(AuctionRowTest, TapsWithoutCallbacksOnlyPlayTheSound)
{
    row->SetAuctionItem(Auction());
    Frames(1);
    // Reading the count also resets it, so sounds from the set-up do not enter the checks below.
    TakeButtonSounds();
    row->OnClick();
    EXPECT_EQ(TakeButtonSounds(), 1);
    // Called directly and without a callback, the cancel handler is silent, unlike the row's own
    // tap.
    row->OnClickCancel();
    EXPECT_EQ(TakeButtonSounds(), 0);
}

TEST_F(AuctionRowTest, CallbacksGetTheRow)
{
    row->SetAuctionItem(Auction());
    Frames(1);
    std::vector<wgAuctionHouseNode*> tapped;
    std::vector<wgAuctionHouseNode*> cancelled;
    row->SetClickCallback([&](wgAuctionHouseNode* node) { tapped.push_back(node); });
    row->SetCancelOn([&](wgAuctionHouseNode* node) { cancelled.push_back(node); });
    EXPECT_TRUE(Shown(row->objCancel));
    TakeButtonSounds();
    // Goes through the Button components and not the row's methods, so the wiring of both buttons
    // is tested along with the callbacks.
    row->gameObject().GetComponent<platform::Button>()->onClick();
    row->objCancel->GetComponent<platform::Button>()->onClick();
    EXPECT_EQ(tapped, std::vector<wgAuctionHouseNode*> { row });
    EXPECT_EQ(cancelled, std::vector<wgAuctionHouseNode*> { row });
    EXPECT_EQ(TakeButtonSounds(), 2);
}

TEST_F(AuctionRowTest, TheItemCellOpensTheRecordsItem)
{
    row->SetAuctionItem(Auction());
    Frames(1);
    TakeButtonSounds();
    row->mItem->OnClick();
    Frames(1);
    // Information only: the item's own dialog, never a compare dialog offering to swap.
    EXPECT_EQ(OpenDialogs("ModalEquipItem"), 1);
    EXPECT_EQ(OpenDialogs("ModalCompareItem"), 0);
    EXPECT_GE(TakeButtonSounds(), 1);
}

} // namespace
} // namespace velmora

/*
 * Tests the mail message dialog, from the layout it picks for a message to what happens after a
 * claim. Message builds the JSON, Open shows it through the popup, and a tap on claim puts a
 * request in the network queue. The server's answer is played by triggering the event of the same
 * path; it either closes the dialog, with or without a reward list, or leaves it as it was. Tests
 * that outlast a dialog hold a reference to its object, which turns false on destruction.
 */
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupFixture.h"
#include "heroes/wgEquipmentInInventory.h"
#include "online/ModalMessage.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// Bad test data is reported with its text, but the parsed value is still returned and the test
// runs on.
Json Parse(std::string_view text)
{
    auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
    return parsed.value;
}

// A mail message with `count` attached items.
Json Message(int count, const char* claimed = "false")
{
    // Item 0 becomes {"_id": "it0", "code": 301001, "amount": 1}. The last digit of the code runs
    // from 1 to 9 and starts over, so item 9 has 301001 again, while the amount keeps growing.
    std::string items;
    for (int i = 0; i < count; ++i)
        items += std::string(i ? "," : "") + R"({"_id": "it)" + std::to_string(i) + R"(", "code": 30100)"
            + std::to_string(1 + i % 9) + R"(, "amount": )" + std::to_string(i + 1) + "}";
    // The claimed text goes in without quotes, so "true" becomes a flag, "1" a number and "null" a
    // null.
    return Parse(R"({"_id": "msg-77", "title": "Season reward", "content": "Thank you for playing.", "items": [)" + items
        + R"(], "claimed": )" + claimed + "}");
}

class ModalMessageTest : public testing::PopupFixture {
protected:
    ModalMessage* Open(Json message)
    {
        GameObject* dialog = popup->AddModalMessage(&screen->transform(), std::move(message));
        EXPECT_NE(dialog, nullptr);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalMessage>() : nullptr;
    }
    // Looks at the whole chain of parents, so a button under a hidden panel is not shown. An empty
    // reference counts as hidden too.
    static bool Shown(const platform::Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
    static int ShownCells(const ModalMessage& dialog)
    {
        int shown = 0;
        // The && binds tighter than the ?:, so an empty cell adds 0 and is never read.
        for (const auto& cell : dialog.lstItem)
            shown += cell && cell->gameObject().activeInHierarchy() ? 1 : 0;
        return shown;
    }
    // Counts requests waiting in the queue whose path matches exactly.
    static int Queued(std::string_view path)
    {
        int count = 0;
        for (const auto& request : QRXNetwork::Instance()->QueuedRequests())
            count += request.cmd == path ? 1 : 0;
        return count;
    }
    bool HasCanvasChild(std::string_view name) const
    {
        for (const auto& child : CanvasChildren())
            if (child == name)
                return true;
        return false;
    }
};

// claim tells which button is expected: the claim button when true, the OK button when false,
// never both.
struct LayoutCase {
    const char* name;
    int items;
    const char* claimed;
    int cells;
    bool claim;
};

TEST_F(ModalMessageTest, ItemsAndClaimStateChooseCellsAndButton)
{
    // Claiming needs at least one item and a claimed member that is not the boolean true, so the
    // number 1 still leaves the message claimable. Eight items fill the five cells and the rest
    // are not drawn.
    const LayoutCase cases[] = {
        { "no items, not claimed", 0, "false", 0, false },
        { "two items", 2, "false", 2, true },
        { "claimed", 2, "true", 2, false },
        { "more items than cells", 8, "false", 5, true },
        { "claimed as a number is not a flag", 1, "1", 1, true },
        { "claimed missing", 1, "null", 1, true },
    };
    for (const auto& c : cases) {
        ModalMessage* dialog = Open(Message(c.items, c.claimed));
        ASSERT_NE(dialog, nullptr) << c.name;
        ASSERT_EQ(dialog->lstItem.size(), 5u) << "the template has five cells";
        EXPECT_EQ(ShownCells(*dialog), c.cells) << c.name;
        EXPECT_EQ(Shown(dialog->btnClaim), c.claim) << c.name;
        EXPECT_EQ(Shown(dialog->btnOK), !c.claim) << c.name;
        // The static rule must agree with the button actually drawn.
        EXPECT_EQ(ModalMessage::ShowsClaim(dialog->mMessageItem), c.claim) << c.name;
        popup->CloseModal(&dialog->gameObject());
        Frames(1);
    }
}

TEST_F(ModalMessageTest, DrawsTitleTextAndEachItemInOrder)
{
    // Kept under a name, so its items can be compared with those in the cells.
    Json message = Message(3);
    ModalMessage* dialog = Open(message);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->txtTitle);
    ASSERT_TRUE(dialog->txtDesc);
    EXPECT_EQ(dialog->txtTitle->text(), "Season reward");
    EXPECT_EQ(dialog->txtDesc->text(), "Thank you for playing.");
    ASSERT_GE(dialog->lstItem.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(dialog->lstItem[i]);
        ASSERT_TRUE(dialog->lstItem[i]->txtCount);
        // Compares identity, not content: an equal copy of the item would fail.
        EXPECT_TRUE(dialog->lstItem[i]->mItemInfo.SameNode(message["items"][i])) << "the record is shared";
        EXPECT_EQ(dialog->lstItem[i]->mEnchantUp, 0);
    }
    // Amounts are index plus one, so the third cell shows 3 and the first, with amount 1, stays
    // blank.
    EXPECT_EQ(dialog->lstItem[2]->txtCount->text(), "3");
    EXPECT_EQ(dialog->lstItem[0]->txtCount->text(), "") << "a single item shows no count";
}

TEST_F(ModalMessageTest, ClaimSendsTheMessageIdOnce)
{
    ModalMessage* dialog = Open(Message(2));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnClaim));
    // Also guards back() below, which must not be called on an empty queue.
    ASSERT_EQ(Queued("/message/claim"), 1);
    const auto& request = QRXNetwork::Instance()->QueuedRequests().back();
    EXPECT_EQ(request.param["messageId"].AsString(), "msg-77");
    EXPECT_FALSE(dialog->mMessageItem["claimed"].AsBool()) << "the dialog's copy is left as it is";
    EXPECT_TRUE(Shown(dialog->btnClaim)) << "the dialog waits for the answer";
}

TEST_F(ModalMessageTest, ClaimedMessageSendsNothing)
{
    ModalMessage* dialog = Open(Message(2, "true"));
    ASSERT_NE(dialog, nullptr);
    // Called directly because the claim button is hidden for a claimed message. The handler itself
    // has to refuse.
    dialog->OnClickClaim();
    EXPECT_EQ(Queued("/message/claim"), 0);
}

// closes says whether the dialog goes away, itemList whether "ModalBuyItems" appears on the
// canvas.
struct AnswerCase {
    const char* name;
    const char* answer;
    bool closes;
    bool itemList;
};

TEST_F(ModalMessageTest, ClaimAnswerDecidesWhatFollows)
{
    // Success needs result to be the boolean true; the text "true" leaves the dialog open. After
    // success the dialog closes whatever rewards holds, and the item list opens for a list with
    // entries. Rewards sent with a false result are ignored.
    const AnswerCase cases[] = {
        { "rewards", R"({"result": true, "rewards": [{"_id": "r1", "code": 301001}, {"_id": "r2", "code": 303002}]})",
            true, true },
        { "empty rewards", R"({"result": true, "rewards": []})", true, false },
        { "no rewards member", R"({"result": true})", true, false },
        { "rewards not a list", R"({"result": true, "rewards": {"a": 1}})", true, false },
        { "result false", R"({"result": false, "rewards": [{"_id": "r1", "code": 301001}]})", false, false },
        { "result as text", R"({"result": "true", "rewards": []})", false, false },
        { "no result", R"({"rewards": []})", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalMessage* dialog = Open(Message(2));
        ASSERT_NE(dialog, nullptr);
        platform::Ref<GameObject> object = &dialog->gameObject();
        ASSERT_TRUE(platform::ui::Tap(dialog->btnClaim));
        // Stands in for the server: the answer arrives as an event named after the request's path.
        EventManager::TriggerEvent("/message/claim", "/message/claim", Parse(c.answer));
        Frames(1);
        // The lines below read the dialog only while it is expected to be there.
        ASSERT_EQ(!object, c.closes);
        EXPECT_EQ(HasCanvasChild("ModalBuyItems"), c.itemList);
        if (!c.closes) {
            EXPECT_TRUE(Shown(object->GetComponent<ModalMessage>()->btnClaim)) << "unchanged: the player may claim again";
            EXPECT_EQ(popup->ModalCount(), 1);
        } else {
            // The one dialog left after a closing answer is the item list itself.
            EXPECT_EQ(popup->ModalCount(), c.itemList ? 1 : 0);
        }
        // Close whatever is left, for the next case.
        for (const auto& child : canvas->transform().children())
            if (!child->IsMarkedDestroyed() && (child->name() == "ModalBuyItems" || child->name() == "ModalMessage"))
                popup->CloseModal(child.get());
        Frames(1);
        ASSERT_EQ(popup->ModalCount(), 0);
    }
}

TEST_F(ModalMessageTest, OkAndCloseButtonsClose)
{
    // Pointers to members let both buttons run through the same steps. A message without items is
    // used because it shows OK in place of claim.
    for (auto button : { &ModalMessage::btnOK, &ModalMessage::btnClose }) {
        ModalMessage* dialog = Open(Message(0));
        ASSERT_NE(dialog, nullptr);
        platform::Ref<GameObject> object = &dialog->gameObject();
        ASSERT_TRUE(platform::ui::Tap(dialog->*button));
        Frames(1);
        EXPECT_FALSE(object);
        EXPECT_EQ(popup->ModalCount(), 0);
    }
}

TEST_F(ModalMessageTest, HeldBackKeyClosesOnlyTheTopDialogOnce)
{
    ModalMessage* dialog = Open(Message(1));
    ASSERT_NE(dialog, nullptr);
    platform::Ref<GameObject> object = &dialog->gameObject();
    // Counts runs of the upper dialog's callback; a held key that fired again would make it 2.
    int infoOk = 0;
    platform::Ref<GameObject> info = popup->AddModalInfo(&screen->transform(), "above", [&] { ++infoOk; });
    Frames(1);

    HoldBackKey(5);
    EXPECT_EQ(infoOk, 1);
    EXPECT_FALSE(info);
    EXPECT_TRUE(object) << "the same press does not reach the message below";

    // A second, separate press now reaches the message, as nothing lies above it.
    HoldBackKey(5);
    EXPECT_FALSE(object);
    EXPECT_EQ(popup->ModalCount(), 0);
}

TEST_F(ModalMessageTest, ClosedDialogIgnoresALateAnswer)
{
    ModalMessage* dialog = Open(Message(2));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnClaim));
    // Closed while the claim is still unanswered. The answer below carries a reward, so a handler
    // left listening would open the item list.
    ASSERT_TRUE(platform::ui::Tap(dialog->btnClose));
    Frames(1);
    ASSERT_EQ(popup->ModalCount(), 0);
    EventManager::TriggerEvent("/message/claim", "/message/claim",
        Parse(R"({"result": true, "rewards": [{"_id": "r1", "code": 301001}]})"));
    Frames(1);
    EXPECT_EQ(popup->ModalCount(), 0) << "no item list and no second close";
    EXPECT_FALSE(HasCanvasChild("ModalBuyItems"));
}

} // namespace
} // namespace velmora

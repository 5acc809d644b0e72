/*
 * Answers the three mailbox requests from the messages kept in the player's account. Reading and
 * claiming first check the request's fields, then look the message up through OwnMessage, and
 * refuse when either fails. Only a claim changes the state.
 */
#include "localserver/MailRoutes.h"

#include <algorithm>

namespace velmora::localserver {

namespace {

// The player's own message of that id, or null: another player's mail is not found.
nlohmann::json* OwnMessage(LocalContext& c, const std::string& messageId)
{
    // The loop goes by reference, so the pointer returned leads into the account and ClaimMessage
    // can mark the message through it.
    for (auto& message : c.Account()["messages"])
        if (message["_id"] == messageId)
            return &message;
    return nullptr;
}

// The list shows no message text; the message itself does.
nlohmann::json GetMessages(LocalContext& c)
{
    nlohmann::json messages = nlohmann::json::array();
    // Each message is copied here, so erasing its text leaves the stored one whole.
    for (nlohmann::json message : c.Account()["messages"]) {
        message.erase("content");
        messages.push_back(std::move(message));
    }
    return LocalContext::Success({ { "messages", std::move(messages) } });
}

nlohmann::json ReadMessage(LocalContext& c)
{
    const std::string messageId = c.fields.NonEmptyText("messageId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const nlohmann::json* message = OwnMessage(c, messageId);
    if (!message)
        return LocalContext::Refusal("no such message");
    return LocalContext::Success({ { "message", *message } });
}

// The items move into the inventory once, if there are slots for them: 6 per unit of
// "numInventory".
nlohmann::json ClaimMessage(LocalContext& c)
{
    const std::string messageId = c.fields.NonEmptyText("messageId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    nlohmann::json* message = OwnMessage(c, messageId);
    if (!message)
        return LocalContext::Refusal("no such message");
    if ((*message)["claimed"].get<bool>())
        return LocalContext::Refusal("this message was claimed already");
    nlohmann::json& inventory = c.Account()["inventory"];
    const nlohmann::json& items = (*message)["items"];
    const auto slots = [](const nlohmann::json& list) { return std::ranges::count_if(list, LocalContext::TakesASlot); };
    // With "numInventory" 5 there are 30 slots: 28 taken and 2 more fit, 3 more are refused. Items
    // that take no slot are not counted. The test comes before any item moves, so a refused claim
    // changes nothing.
    if (slots(inventory) + slots(items) > 6 * c.User()["numInventory"].get<int64_t>())
        return LocalContext::Refusal("not_enough_inventory");
    // The items are copied and stay in the message, so the "claimed" flag alone stops a second
    // claim.
    for (const auto& item : items)
        inventory.push_back(item);
    (*message)["claimed"] = true;
    c.MarkChanged();
    return LocalContext::Success({ { "messageId", messageId }, { "rewards", items } });
}

} // namespace

void MailRoutes::Register(LocalRoutes& routes)
{
    routes["/message/getMessages"] = { true, GetMessages };
    routes["/message/read"] = { true, ReadMessage };
    routes["/message/claim"] = { true, ClaimMessage };
}

} // namespace velmora::localserver

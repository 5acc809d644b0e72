#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class wgEquipmentInInventory;

// One mail of the account dialog's mail box: its first attached item, title and age, and a
// red dot while it holds items not yet claimed. A tap reads the whole message from the
// server and opens it in the message dialog; a claim of it (from that dialog) takes the dot
// away.
class wgMessage : public platform::Component {
public:
    // Keeps the message ({"_id", "title", "messageDate", "items", "claimed"}) and draws the row.
    void SetItem(platform::Json item);
    // The row's tap: asks for the message ("/message/read") and opens it on the answer.
    void OnClickRead();
    // Whether a message shows the dot: "claimed" is false and "items" holds an item.
    static bool ShowsReddot(const platform::Json& message);

    // "/message/claim": a true answer for this row's "_id" marks the entry claimed and redraws.
    void OnClaimMessage(const std::string& cmd, const platform::Json& json);
    // "/message/read", while a read of this row is under way.
    void OnReadMessage(const std::string& cmd, const platform::Json& json);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgMessage"; }

    platform::Ref<wgEquipmentInInventory> equipment;
    platform::Ref<platform::Text> txtTitle;
    platform::Ref<platform::Text> txtTime;
    platform::Ref<platform::GameObject> objReddot;
    platform::Ref<platform::Button> btnRead;
    platform::Json mItem;

protected:
    // Wires the row's button and subscribes to "/message/claim".
    void Awake() override;
    // Drops the row's subscriptions.
    void OnDestroy() override;

private:
    void Draw();
    Subscriptions mSubscriptions;
    Subscriptions mReadSubscription; // only while this row waits for its "/message/read"
};

} // namespace velmora

#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class wgEquipmentInInventory;

// One mail message of the player's mailbox with its attached items, and the claim of them.
// Opened by PopupManager::AddModalMessage, which calls SetItem; it closes itself through
// PopupManager::CloseModal (OK, close, the back key, or a successful claim answer).
//
// The message is the mail-list record as the server sends it: "_id", "title", "content",
// "items" (item records) and "claimed" (a JSON boolean).
class ModalMessage : public platform::Component {
public:
    // Keeps the message and draws it: title, text, one item per cell (cells beyond the items
    // hidden, items beyond the cells not shown), and either the OK or the claim button.
    void SetItem(platform::Json messageItem);
    // Claims the attached items unless the message is already claimed; the dialog's own copy
    // of the message is not changed, the answer decides what happens next.
    void OnClickClaim();
    // The OK and close buttons and the back key: closes the dialog.
    void OnClickClose();
    // Listener of "/message/claim": on a true "result" shows the rewards (when there are
    // any) and closes the dialog; otherwise the dialog stays as it is.
    void OnClaimMessage(const std::string& cmd, const platform::Json& json);

    // Whether a message offers the claim button: not claimed and with at least one item.
    static bool ShowsClaim(const platform::Json& messageItem);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalMessage"; }

    platform::Ref<platform::Text> txtTitle;
    platform::Ref<platform::Text> txtDesc;
    platform::Ref<platform::GameObject> btnClaim;
    platform::Ref<platform::GameObject> btnOK;
    platform::Ref<platform::GameObject> btnClose;
    platform::Ref<platform::Text> txtClaim;
    platform::Ref<platform::Text> txtOK;
    std::vector<platform::Ref<wgEquipmentInInventory>> lstItem;
    platform::Json mMessageItem;

protected:
    // Wires the buttons and localises their labels.
    void Awake() override;
    // Subscribes to "/message/claim".
    void Start() override;
    // The back key, once per press and only while this is the top dialog.
    void Update() override;
    // Drops every subscription of the dialog.
    void OnDestroy() override;
private:
    Subscriptions mSubscriptions;
};

} // namespace velmora

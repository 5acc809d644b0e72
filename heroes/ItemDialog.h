#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace velmora::platform {
class Image;
class Text;
}

namespace velmora {

// Base of the item, compare, pet, enchant preview and skill dialogs: the back key closes the dialog
// as its close button does, once per press and only while it is the top dialog.
class ItemDialog : public platform::Component {
public:
    // The close button and the back key: closes the dialog (PopupManager::CloseModal).
    virtual void OnClickClose();

protected:
    void Update() override;
    // Closes through the popup manager, which also plays the button sound.
    void Close();
    // The class badge of an item's group: the class icon of its class digit, and the text
    // "job_all" with the icon hidden (digit 0), or "job_fighter", "job_mage", "job_rogue" with
    // it shown (1 to 3); any other digit changes neither.
    static void ShowClassBadge(const platform::Ref<platform::Image>& imgJob, const platform::Ref<platform::Text>& txtJob, int group);
};

} // namespace velmora

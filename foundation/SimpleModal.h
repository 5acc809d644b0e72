#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace velmora::platform {
class Button;
class Text;
}

namespace velmora {

// Base of the dialogs whose screens are not built yet: it shows its template (a title and a
// close button) and closes itself through PopupManager::CloseModal, by its button or by the
// back key (once per press, only while it is the top dialog). Each such dialog keeps what its
// set-up operation was given, so the flows that open it can already run.
// FIXME: each derived dialog is replaced by its full screen when that screen is built.
class SimpleModal : public platform::Component {
public:
    // The close button and the back key: closes the dialog.
    virtual void OnClickClose();

    void Bind(platform::Binder& b) override;

    platform::Ref<platform::Text> txtTitle;
    platform::Ref<platform::Text> txtClose;
    platform::Ref<platform::Button> btnClose;
    // Localisation term of the title (template field "titleTerm"); empty keeps the template's text.
    std::string mTitleTerm;

protected:
    // Wires the close button and shows the localised title and "ok" label.
    void Awake() override;
    void Update() override;
    // Closes through the popup manager.
    void Close();
};

} // namespace velmora

#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class Text;
}

namespace velmora {

// A message with one OK button (UI templates "ModalInfo" and "ModalInfoLarge", the same
// component in a small and a large frame). Opened by PopupManager::AddModalInfo and
// AddModalInfoLarge; closes through PopupManager::CloseModal.
class ModalInfo : public platform::Component {
public:
    using OKBtnCallback = std::function<void()>;

    // Shows `content`; OK calls cb (if any) and then closes unless bPopupClose is false.
    void SetContent(const std::string& content, OKBtnCallback cb, bool bPopupClose = true);
    // OK: the callback, then close; with a callback and mPopupClose false the dialog stays.
    void OnClickOK();

    bool PopupClose() const { return mPopupClose; }
    bool HasCallback() const { return static_cast<bool>(mOKBtnCB); }

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalInfo"; }

    platform::Ref<platform::Text> txtInfo;
    platform::Ref<platform::Button> btnOK;

protected:
    void Awake() override;
    // The back key acts as OK once per press, only with a callback and only on the top dialog.
    void Update() override;

private:
    OKBtnCallback mOKBtnCB;
    bool mPopupClose = true;
};

} // namespace velmora

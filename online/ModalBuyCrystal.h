#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class Text;
}

namespace velmora {

// Sells crystals for EOS in five fixed packages (PopupManager::AddModalBuyCrystal). The
// dialog only takes the player's choice: the purchase itself, with its purchase id, the
// wallet's payment and the report to the game server, is CrystalPurchase's, so closing the
// dialog while the wallet pays loses nothing. Guests are told they cannot buy.
class ModalBuyCrystal : public platform::Component {
public:
    // A package button: guests get the "no_guest_user" message; codes 1 to 5 start a
    // purchase unless one is being paid (the tap is then ignored); any other code does nothing.
    void OnClickBuyCrystal(int32_t code);
    // Closes the dialog (also the back key); a purchase under way goes on.
    void OnClickClose();

    // The purchase under way, as CrystalPurchase holds it (0 when there is none).
    int64_t GatchaId() const;
    int32_t EOS() const;
    int32_t CPCode() const;

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalBuyCrystal"; }

    // The package buttons in code order: the first is package 1.
    std::vector<platform::Ref<platform::Button>> btnPackages;
    platform::Ref<platform::Button> btnClose;
    // Labels whose template text is a localisation term.
    std::vector<platform::Ref<platform::Text>> txtTerms;

protected:
    // Wires the buttons, localises the labels and makes sure the purchase service listens.
    void Awake() override;
    // The back key, once per press and only while this is the top dialog.
    void Update() override;
};

} // namespace velmora

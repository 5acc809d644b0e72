#pragma once

#include "foundation/Common.h"
#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::platform {
class Button;
}

namespace velmora {

class wgSelectNewClass;

// The class promotion offered to a first-class hero from level 40: two cards, the two
// classes of the hero's line. A confirmed choice sends "/hero/promote"; an accepted
// promotion closes the dialog and loads the lobby again, so that every screen starts from the
// promoted hero. A refusal leaves it open. The close button and the back key close it.
class ModalSelectNewClass : public platform::Component {
public:
    // The two classes offered to a hero of the class: archmage and priest to a mage, ranger
    // and assassin to a rogue, knight and berserker to any other.
    static std::pair<Common::CLASS_CODE, Common::CLASS_CODE> OfferedClasses(int heroClassCode);

    std::vector<platform::Ref<wgSelectNewClass>> selectNewClass;
    platform::Ref<platform::Button> btnClose;

    // Fills both cards from the stored hero's class.
    void SetInfo();
    // "/hero/promote": with "result" true, closes and loads the lobby again.
    void OnPromote(const std::string& cmd, const platform::Json& json);
    // The close button and the back key.
    void OnClickClose();

    // Template fields: "selectNewClass", "btnClose".
    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalSelectNewClass"; }

protected:
    void Awake() override;
    // Subscribes to "/hero/promote", asks for the skill list and fills the cards.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Subscriptions mSubscriptions;
};

} // namespace velmora

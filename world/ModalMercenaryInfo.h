#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class wgHeroEquips;
class wgHeroStat;

// A hero's details for anyone who looks at another player's hero: its name, its paper doll
// (for information only) and its stats. The OK button, the close button, the join button and
// the back key all just close it.
//
// Template fields: "txtHeroName", "heroEquips", "heroStats", "objBtnOK", "objBtnJoin",
// "btnClose".
class ModalMercenaryInfo : public platform::Component {
public:
    // Shows the hero record: the name, the doll without equipping, every stat row.
    void SetMercenary(platform::Json mercenaryInfo);
    void OnClickOk();
    void OnClickClose();
    // Closes the dialog, like the others; joining is not offered from here.
    void OnClickJoin();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalMercenaryInfo"; }

    platform::Ref<platform::Text> txtHeroName;
    platform::Ref<wgHeroEquips> heroEquips;
    std::vector<platform::Ref<wgHeroStat>> heroStats;
    platform::Ref<platform::GameObject> objBtnOK;
    platform::Ref<platform::GameObject> objBtnJoin;
    platform::Ref<platform::Button> btnClose;
    platform::Json mMercenaryInfo;

protected:
    void Awake() override;
    // The back key works as the OK button.
    void Update() override;

private:
    void Close();
};

} // namespace velmora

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
class Image;
class Text;
}

namespace velmora {

class wgSkill;

// One class the hero may be promoted to, as a card of the promotion dialog: its name, icon
// and picture, the five stat bonuses of the promotion and the skills of that class that the
// player's skill list holds. Its choose button asks for confirmation, then for the promotion.
class wgSelectNewClass : public platform::Component {
public:
    platform::Ref<platform::Text> txtJob;
    platform::Ref<platform::Image> imgJobIcon;
    platform::Ref<platform::Image> imgJob;
    // Hit points, strength, intellect, dexterity, luck.
    std::vector<platform::Ref<platform::Text>> txtStat;
    std::vector<platform::Ref<wgSkill>> skills;
    // The card's class code as decimal text.
    std::string mJobCode;
    // The next skill widget to fill.
    int nSkillIdx = 0;

    // The choose button.
    platform::Ref<platform::Button> btnChoose;

    // Shows the class of the code: name, icon, picture and the bonuses of its promote row.
    void SetJobInfo(const std::string& strJobCode);
    // "/hero/getSkillList" (whatever its "result"): the stored skills of this class, in the
    // list's order, on the widgets from the first; the widgets are emptied first.
    void OnGetSkillList(const std::string& cmd, const platform::Json& json);
    // A skill widget: the skill's dialog for information only.
    void OnClickSkill(int skillCode);
    // The choose button: the confirmation whose yes promotes.
    void OnClickChoose();
    // Sends "/hero/promote" with the card's class.
    void Promote();

    // Template fields: the members above by their names.
    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgSelectNewClass"; }

protected:
    // Wires the choose button.
    void Awake() override;
    // Subscribes to the skill list.
    void Start() override;
    void OnDestroy() override;

private:
    Subscriptions mSubscriptions;
};

} // namespace velmora

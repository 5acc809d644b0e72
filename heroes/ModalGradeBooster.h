#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class Text;
}

namespace velmora {

class wgHeroStat;

// What the grade bonus of a hero is made of: its total, the three counts behind it and the
// four stat rows it raises, from the "gradeBonus" of the hero record it is opened with (the
// own hero or another player's). Opened by PopupManager::AddModalGradeBooster from the
// template "ModalGradeBooster"; its OK button and the back key close it.
class ModalGradeBooster : public platform::Component {
public:
    // Fills the dialog once, right after it is made. The row titles and icons always follow
    // the rows' own stat types; without a usable "gradeBonus" every other text keeps the
    // template's content.
    void SetInfo(platform::Json heroInfo);
    // Closes the dialog.
    void OnClickOk();

    // A total bonus as shown: one decimal and a percent sign ("12.3%", "7.0%").
    static std::string PercentText(double percent);

    platform::Ref<platform::Button> btnOk;
    // The three count lines.
    std::vector<platform::Ref<platform::Text>> txtPercent;
    platform::Ref<platform::Text> txtTotal;
    // The four stat rows; each row's type is set in the template.
    std::vector<platform::Ref<wgHeroStat>> heroStat;
    platform::Json mHeroInfo;

    // Template fields: the members above by their names.
    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalGradeBooster"; }

protected:
    // Wires the OK button.
    void Awake() override;
    // The back key.
    void Update() override;
};

} // namespace velmora

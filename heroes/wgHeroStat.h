#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>

namespace velmora::platform {
class Image;
class Text;
}

namespace velmora {

// One stat row of a hero: the stat's icon, its title and the hero's value of it. Which stat a
// row shows is set in the template ("statType").
class wgHeroStat : public platform::Component {
public:
    // Stores the hero record, then Refresh.
    void SetHeroInfo(platform::Json heroInfo);
    // Icon and title of the row's stat only; a stat outside PATK to HP leaves both.
    void SetStatTitle();
    // SetStatTitle, then the value: the ability of the stat as an integer with thousands
    // separators, the attacks as "minimum ~ maximum". A stat outside PATK to HP leaves it.
    void Refresh();

    // The value text of a stat for a hero's "abilities"; empty for a stat outside PATK to HP.
    static std::string ValueText(Common::HERO_STAT_TYPE type, const platform::Json& abilities);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgHeroStat"; }

    platform::Ref<platform::Text> txtStatName;
    platform::Ref<platform::Text> txtStatValue;
    platform::Ref<platform::Image> imgStat;
    Common::HERO_STAT_TYPE statType = Common::HERO_STAT_TYPE::PATK;
    platform::Json mHeroInfo;
};

} // namespace velmora

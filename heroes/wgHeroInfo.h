#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

namespace velmora::platform {
class Image;
class Text;
}

namespace velmora {

// The small badge beside a hero figure: level and hit points with a full bar.
//
// Template fields: "txtLv", "txtHp", "imgBar".
class wgHeroInfo : public platform::Component {
public:
    // Shows the record's "level" and its "abilities" "1" with thousands separators.
    void SetHero(const platform::Json& heroInfo);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgHeroInfo"; }

    platform::Ref<platform::Text> txtLv;
    platform::Ref<platform::Text> txtHp;
    platform::Ref<platform::Image> imgBar;
};

} // namespace velmora

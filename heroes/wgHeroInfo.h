#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>

namespace velmora::platform {
class Image;
class Text;
}

namespace velmora {

// The small badge beside a hero figure: level and hit points with a full bar. It has no
// per-frame work: the figure hands it every hero it is given.
class wgHeroInfo : public platform::Component {
public:
    // Stores the record, then Refresh.
    void SetHero(const platform::Json& heroInfo);
    // The record's "level" as a plain number, its "abilities" "1" with thousands separators
    // ("0" for none) and the bar full.
    void Refresh();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgHeroInfo"; }

    platform::Ref<platform::Text> txtLevel;
    platform::Ref<platform::Text> txtHP;
    platform::Ref<platform::Image> barHP;
    platform::Json mHeroInfo;
};

} // namespace velmora

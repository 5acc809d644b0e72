#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>

namespace velmora {

class ObjHero;

// A holder that shows a hero record on its hero figure.
class wgHero : public platform::Component {
public:
    // Stores the record, then Refresh.
    void SetHeroInfo(platform::Json heroInfo);
    // Hands the record to the figure, with its material.
    void Refresh();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgHero"; }

    platform::Ref<ObjHero> objHero;
    platform::Json mHeroInfo;
};

} // namespace velmora

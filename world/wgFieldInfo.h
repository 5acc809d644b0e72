#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>
#include <vector>

namespace velmora::platform {
class Image;
class Text;
}

namespace velmora {

// One card of the world map's field carousel: the field's name, its act's picture and
// backdrop, and one star per difficulty cleared. The card also keeps the hero and the party it
// is shown with, for the details dialog opened from it. The level, size, monster, experience
// and chance texts belong to the details dialog, which fills them itself.
//
// Template fields: "txtFieldName", "imgField", "imgWorld", "txtLv", "imgDifficulty",
// "txtFieldSize", "txtMonsterCount", "txtExp", "txtProb".
class wgFieldInfo : public platform::Component {
public:
    // Keeps the field-info record and the hero; shows the name, the act's pictures and the
    // stars of the record's "difficulty".
    void SetFieldInfo(platform::Json fieldInfo, platform::Json heroInfo);
    // Shows star i exactly when i < difficulty - 1: one star per cleared difficulty.
    void SetDifficulty(int difficulty);
    // Replaces the party kept with the card.
    void SetParty(platform::Json partyInfo);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgFieldInfo"; }

    platform::Ref<platform::Text> txtFieldName;
    platform::Ref<platform::Image> imgField;
    platform::Ref<platform::Image> imgWorld;
    platform::Ref<platform::Text> txtLv;
    std::vector<platform::Ref<platform::Image>> imgDifficulty;
    platform::Ref<platform::Text> txtFieldSize;
    platform::Ref<platform::Text> txtMonsterCount;
    platform::Ref<platform::Text> txtExp;
    platform::Ref<platform::Text> txtProb;
    platform::Json mFieldInfo;
    platform::Json mHeroInfo;
    platform::Json mParty = platform::Json::Array();
};

} // namespace velmora

#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class GameObject;
class Text;
}

namespace velmora {

// The odds panel of the enchanting tab: the enchant level before and after, the normal
// enchant's odds with its button (below +15 only) and the premium enchant's odds, from an
// "/item/enchant/info" answer.
class wgEnchantInfo : public platform::Component {
public:
    // Keeps the answer and fills the panel from its "enchant" and "enchantInfo".
    void SetEnchantInfo(const platform::Json& enchantInfo);

    // A fraction as an odds text (PercentText).
    static std::string OddsText(const platform::Json& fraction);
    // "+" and the enchant level.
    static std::string EnchantText(int64_t enchant);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgEnchantInfo"; }

    platform::Ref<platform::GameObject> objNormalPanel;
    platform::Ref<platform::GameObject> objBtnEnchant;
    platform::Ref<platform::Text> txtBeforeEnchant;
    platform::Ref<platform::Text> txtAfterEnchant;
    platform::Ref<platform::Text> txtGrateValue;
    platform::Ref<platform::Text> txtSuccessValue;
    platform::Ref<platform::Text> txtFailValue;
    platform::Ref<platform::Text> txtEpicfailValue;
    platform::Ref<platform::Text> txtGrateValue_2;
    platform::Ref<platform::Text> txtSuccessValue_2;
    platform::Ref<platform::Text> txtFailValue_2;
    platform::Ref<platform::Text> txtEpicfailValue_2;
    platform::Ref<platform::Text> txtEnchantTime;
    platform::Ref<platform::Text> txtEnchantPrice;
    platform::Json mEnchantInfo;
};

} // namespace velmora

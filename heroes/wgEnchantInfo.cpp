/*
 * Turns one enchant-info answer into the texts of the odds panel. SetEnchantInfo reads the item's
 * current level, decides from it whether normal enchanting is still offered, and formats the odds
 * and levels through the two static helpers. The premium odds and the before and after levels are
 * written at any level.
 */
#include "heroes/wgEnchantInfo.h"

#include "heroes/PercentText.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEnchantInfo)

using platform::Json;

namespace {

// Normal enchanting stops at this level; only the premium enchant goes beyond it.
constexpr int64_t kNormalEnchantLimit = 15;

} // namespace

void wgEnchantInfo::Bind(platform::Binder& b)
{
    b.Ref("objNormalPanel", objNormalPanel);
    b.Ref("objBtnEnchant", objBtnEnchant);
    b.Ref("txtBeforeEnchant", txtBeforeEnchant);
    b.Ref("txtAfterEnchant", txtAfterEnchant);
    b.Ref("txtGrateValue", txtGrateValue);
    b.Ref("txtSuccessValue", txtSuccessValue);
    b.Ref("txtFailValue", txtFailValue);
    b.Ref("txtEpicfailValue", txtEpicfailValue);
    b.Ref("txtGrateValue_2", txtGrateValue_2);
    b.Ref("txtSuccessValue_2", txtSuccessValue_2);
    b.Ref("txtFailValue_2", txtFailValue_2);
    b.Ref("txtEpicfailValue_2", txtEpicfailValue_2);
    b.Ref("txtEnchantTime", txtEnchantTime);
    b.Ref("txtEnchantPrice", txtEnchantPrice);
}

std::string wgEnchantInfo::OddsText(const Json& fraction) { return PercentText::FromFraction(fraction.AsDouble()); }

std::string wgEnchantInfo::EnchantText(int64_t enchant) { return "+" + std::to_string(enchant); }

// The odds come in two sets: keys ending in _1 belong to the normal enchant, those ending in _2 to
// the premium one.
void wgEnchantInfo::SetEnchantInfo(const Json& enchantInfo)
{
    mEnchantInfo = enchantInfo;
    const int64_t enchant = enchantInfo["enchant"].AsLong();
    const Json odds = enchantInfo["enchantInfo"];
    // Strictly below the limit: at +14 the normal enchant is offered and the levels read +14 and
    // +15, while at +15 its panel and button are hidden and the levels read +15 and +16.
    const bool normal = enchant < kNormalEnchantLimit;
    platform::SetActive(objNormalPanel, normal);
    platform::SetActive(objBtnEnchant, normal);
    // The normal texts keep their former values while their panel is hidden; the next item below
    // the limit rewrites them in the same call that shows the panel.
    if (normal) {
        platform::SetText(txtGrateValue, OddsText(odds["great_1"]));
        platform::SetText(txtSuccessValue, OddsText(odds["success_1"]));
        platform::SetText(txtFailValue, OddsText(odds["fail_1"]));
        platform::SetText(txtEpicfailValue, OddsText(odds["epicfail_1"]));
    }
    platform::SetText(txtBeforeEnchant, EnchantText(enchant));
    platform::SetText(txtAfterEnchant, EnchantText(enchant + 1));
    platform::SetText(txtGrateValue_2, OddsText(odds["great_2"]));
    platform::SetText(txtSuccessValue_2, OddsText(odds["success_2"]));
    platform::SetText(txtFailValue_2, OddsText(odds["fail_2"]));
    platform::SetText(txtEpicfailValue_2, OddsText(odds["epicfail_2"]));
}

} // namespace velmora

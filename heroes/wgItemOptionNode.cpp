/*
 * Builds the text of one gear option and puts it on either the active or the locked face of its
 * line.
 */
#include "heroes/wgItemOptionNode.h"

#include "foundation/Common.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgItemOptionNode)

using platform::Json;

void wgItemOptionNode::Bind(platform::Binder& b)
{
    b.Ref("objOptionLock", objOptionLock);
    b.Ref("objOptionUnlock", objOptionUnlock);
    b.Ref("txtLock", txtLock);
    b.Ref("txtUnlock", txtUnlock);
}

bool wgItemOptionNode::IsPercentCode(int code)
{
    return (code >= 14 && code <= 23) || (code >= 28 && code <= 37) || code == 65 || code == 66;
}

std::string wgItemOptionNode::OptionText(const Json& objData)
{
    const int code = objData["code"].AsInt();
    std::string text = platform::Localization::Get("ability_" + std::to_string(code));
    const std::string value = std::to_string(objData["value"].AsLong());
    // With a value of 5, a multi option ends in " +5%". A plus option ends in " +5%" for code 14
    // but in " +5" for code 24. Another type shows the ability's name without its value.
    switch (static_cast<Common::ABILITY_TYPE>(objData["type"].AsInt())) {
    case Common::ABILITY_TYPE::multi: return text + " +" + value + "%";
    case Common::ABILITY_TYPE::plus: return text + " +" + value + (IsPercentCode(code) ? "%" : "");
    default: return text;
    }
}

void wgItemOptionNode::SetOption(const Json& objData, bool bLock, int nIdx)
{
    const std::string text = OptionText(objData);
    platform::SetActive(objOptionLock, bLock);
    platform::SetActive(objOptionUnlock, !bLock);
    // Index 0 gives "(Lv.10) " and index 2 gives "(Lv.30) ", in step with the one option per 10
    // levels that wgItemInfo unlocks. The hidden face keeps its old text.
    if (bLock)
        platform::SetText(txtLock, "(Lv." + std::to_string(nIdx * 10 + 10) + ") " + text);
    else
        platform::SetText(txtUnlock, text);
}

} // namespace velmora

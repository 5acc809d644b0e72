/*
 * Draws one gear record into the widgets of a detail body and handles that body's two buttons.
 * ShowInDialog may shift the body first and then hands over to SetItem, which stores the record in
 * mItemInfo and fills the widgets from it. ShowLegendaryOption and AddOptionLines take no argument
 * and read the stored record, so they have meaning only after that store. Option lines are clones
 * of one template node, each of which writes its own text.
 */
#include "heroes/wgItemInfo.h"

#include "foundation/Common.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ItemRecord.h"
#include "foundation/ResourcesManager.h"
#include "foundation/ScriptManager.h"
#include "heroes/ItemMainValue.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgItemOptionNode.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/UiGlue.h"

#include <string>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgItemInfo)

using platform::Json;

void wgItemInfo::Bind(platform::Binder& b)
{
    b.Ref("mItem", mItem);
    b.Ref("txtAbility", txtAbility);
    b.Ref("txtAbilityType", txtAbilityType);
    b.Ref("imgAbilityTypeBack", imgAbilityTypeBack);
    b.Ref("objSheildOn", objSheildOn);
    b.Ref("objSheildOff", objSheildOff);
    b.Ref("txtItemLv", txtItemLv);
    b.Ref("txtParts", txtParts);
    b.Ref("objLegendBack", objLegendBack);
    b.Ref("txtLegendsOption", txtLegendsOption);
    b.Ref("txtItemEnchant", txtItemEnchant);
    b.Ref("txtItemName", txtItemName);
    b.Ref("imgNameBack", imgNameBack);
    b.Ref("traPenelOption", traPenelOption);
    b.Ref("mOptionNode", mOptionNode);
    b.Ref("mItemRepairSlider", mItemRepairSlider);
    b.Ref("txtRepair", txtRepair);
    b.Ref("txtTime", txtTime);
    b.Ref("txtRepairCrystal", txtRepairCrystal);
    b.Ref("btnLock", btnLock);
    b.Ref("btnRepair", btnRepair);
}

void wgItemInfo::Awake()
{
    platform::OnClick(btnLock, this, &wgItemInfo::OnClickItemLock);
    platform::OnClick(btnRepair, this, &wgItemInfo::OnClickRepair);
}

void wgItemInfo::SetItem(Json itemInfo)
{
    // Stored before anything is drawn, because the two helpers called below read mItemInfo. The
    // parameter is moved from here, so the rest of the method goes through the reference to the
    // member.
    mItemInfo = std::move(itemInfo);
    const Json& item = mItemInfo;
    if (wgEquipmentInInventory* cell = mItem.Get())
        cell->SetItem(item, false);

    // The grade has two uses: as an enum it picks colours and sprites, and as a plain number times
    // 10 it is the level cap. Grade 3 at level 7 reads "Lv.7/30".
    const int grade = item["grade"].AsInt();
    const auto itemGrade = static_cast<Common::ITEM_GRADE>(grade);
    const int64_t level = item["level"].AsLong();
    // When no main value comes back for the record, both ability texts keep what they showed
    // before.
    if (const auto shown = ItemMainValue::Of(item, ItemMainValue::Factor(level, item["enchant"].AsLong()))) {
        platform::SetText(txtAbility, shown->value);
        platform::SetText(txtAbilityType, shown->type);
    }
    if (platform::Text* value = txtAbility.Get())
        value->SetColor(Common::GetGradeColor(itemGrade));
    if (platform::Image* back = imgAbilityTypeBack.Get())
        back->SetSprite(ResourcesManager::GetItemInfoSprite(itemGrade));

    platform::SetText(txtItemLv, "Lv." + std::to_string(level) + "/" + std::to_string(grade * 10));
    if (const std::string_view parts = ItemRecord::PartsTerm(item["group"].AsInt()); !parts.empty())
        platform::SetText(txtParts, platform::Localization::Get(parts));
    if (platform::Image* back = imgNameBack.Get())
        back->SetSprite(ResourcesManager::GetItemOptionSprite(itemGrade));

    ShowLegendaryOption();

    const int64_t enchant = item["enchant"].AsLong();
    // Anything below 1 reads "-", while 3 reads "+3".
    platform::SetText(txtItemEnchant, enchant < 1 ? std::string("-") : "+" + std::to_string(enchant));
    // The label's current text is read back and the name is added after a space, so whatever the
    // label already holds stays in front of the name.
    if (platform::Text* name = txtItemName.Get())
        name->SetText(name->text() + " " + platform::Localization::Get("item_" + item["code"].AsString()));

    AddOptionLines();
}

void wgItemInfo::ShowInDialog(Json itemInfo)
{
    // The record has to be read here, before it is moved into SetItem. The shift is relative to
    // the current place: a local y of -50 becomes -30.
    if (itemInfo["legendsOption"].AsLong() == 0) {
        platform::Transform& place = transform();
        const platform::Vec3 local = place.localPosition();
        place.SetLocalPosition({ local.x, local.y + kLegendLineHeight, local.z });
    }
    SetItem(std::move(itemInfo));
}

void wgItemInfo::ShowLegendaryOption()
{
    const int64_t option = mItemInfo["legendsOption"].AsLong();
    // An option below 1 never reaches the table and leaves the row empty, which hides the line
    // silently. A number the table does not know hides it too, but leaves a warning in the log.
    const Json row = option >= 1 ? ScriptManager::Instance()->GetLegendary(static_cast<int>(option)) : Json();
    if (option >= 1 && !row)
        platform::Log::Warning("[wgItemInfo] legendary option " + std::to_string(option) + " has no row in the design table; the line is hidden");
    const bool shown = static_cast<bool>(row);
    platform::SetActive(txtLegendsOption, shown);
    platform::SetActive(objLegendBack, shown);
    // The term is built from the row's own "legendary" number, not from the option number that
    // found the row.
    if (shown)
        platform::SetText(txtLegendsOption, platform::Localization::Get("lgendary_" + std::to_string(row["legendary"].AsInt())));
}

void wgItemInfo::AddOptionLines()
{
    wgItemOptionNode* model = mOptionNode.Get();
    platform::GameObject* panel = traPenelOption.Get();
    if (!model || !panel)
        return;
    // One option unlocks per 10 levels: the first at level 10.
    const int64_t unlocked = mItemInfo["level"].AsLong() / 10;
    const std::vector<Json> options = mItemInfo["addedOptions"].Items();
    for (size_t i = 0; i < options.size(); ++i) {
        platform::GameObject* line = platform::Instantiate(model->gameObject(), &panel->transform(), false);
        auto* node = line ? line->GetComponent<wgItemOptionNode>() : nullptr;
        if (!node)
            continue;
        // The index counts from 0 and the division drops the remainder. At level 25 two options
        // are unlocked, so entries 0 and 1 are active and entry 2 is locked.
        const bool locked = static_cast<int64_t>(i) >= unlocked;
        // SetOption uses the index only for the level prefix of a locked line, so an active line
        // can pass 0.
        node->SetOption(options[i], locked, locked ? static_cast<int>(i) : 0);
        line->SetActive(true);
    }
}

void wgItemInfo::OnClickItemLock()
{
    GameSoundManager::PlayButtonSound();
    // mLock starts false and Awake does not apply it, so until the first click the two faces stay
    // as the layout has them. That click shows objSheildOn.
    mLock = !mLock;
    platform::SetActive(objSheildOn, mLock);
    platform::SetActive(objSheildOff, !mLock);
}

void wgItemInfo::OnClickRepair()
{
    GameSoundManager::PlayButtonSound();
}

} // namespace velmora

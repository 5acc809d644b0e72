/*
 * Dresses and animates the figure of one hero from its JSON record. SetHero keeps the record,
 * picks the skin from the armour, empties the item slots of the class line, refills them from the
 * gear and hands the pet its code. Skeleton and skin come before the attachments, which are set on
 * the loaded skeleton. The class line, taken from the hundreds of the class code, decides base
 * skin, slots and walk animation, while PlayAnimation goes back to the kept record to find the
 * weapon for an attack.
 */
#include "heroes/ObjHero.h"

#include "foundation/ResourcesManager.h"
#include "foundation/ScriptManager.h"
#include "heroes/ObjPet.h"
#include "heroes/wgHeroInfo.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SkeletonGraphic.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(ObjHero)

namespace {
using HA = Common::HERO_ANIMATION;

// The class line of a hero class: 1 fighters, 2 mages, 3 rogues, 0 for any other code. Second
// promotions belong to their line like the classes they came from.
int ClassLine(int code)
{
    const int line = code / 100;
    const int rest = code % 100;
    const bool known = rest == 0 || rest == 10 || rest == 11 || rest == 12 || rest == 20 || rest == 21 || rest == 22;
    return (line >= 1 && line <= 3 && known) ? line : 0;
}

// Only the base class and the first promotions of a line (x00, x10, x20).
int FirstPromotionLine(int code)
{
    const int rest = code % 100;
    // Stricter than ClassLine: 210 gives 2 in both, but 211 gives 2 there and 0 here.
    return (rest == 0 || rest == 10 || rest == 20) ? ClassLine(code) : 0;
}

int MainWeaponGroup(const platform::Json& hero)
{
    const platform::Json gears = hero["equippedGears"];
    // IsArray is tested before Size, so a record without a gear list falls through to 0, as does
    // one with no item in the first weapon slot. PlayAnimation then has no attack to choose and
    // stays with "Idle".
    for (size_t i = 0; gears.IsArray() && i < gears.Size(); ++i)
        if (gears[i]["slot"].AsInt() == static_cast<int>(Common::GEAR_SLOT::GEAR_PART_WEAPON_1))
            return ScriptManager::Instance()->GetEquipment(gears[i]["item"]["code"].AsInt())["group"].AsInt();
    return 0;
}
} // namespace

void ObjHero::Bind(platform::Binder& b)
{
    b.Ref("skeletonGraphic", skeletonGraphic);
    b.Ref("_wgHeroInfo", _wgHeroInfo);
    b.Ref("goShadow", goShadow);
    b.Ref("objPet", objPet);
    b.Value("mWithPet", mWithPet);
}

std::string_view ObjHero::BaseSkin(int nClassCode)
{
    switch (ClassLine(nClassCode)) {
    case 1: return "knights_base";
    case 2: return "mage_base";
    case 3: return "rouge_base";
    // The empty result tells RebuildWithSkin that the class has no base skin of its own.
    default: return {};
    }
}

void ObjHero::SetHero(const platform::Json& hero, bool bMaterial)
{
    // Kept before anything is attached, because AttachHelm leads to ShowHeadAndEars, which reads
    // the class from mHero.
    mHero = hero;
    const bool shown = !hero.IsNull();
    if (platform::SkeletonGraphic* graphic = skeletonGraphic.Get())
        graphic->gameObject().SetActive(shown);
    platform::SetActive(_wgHeroInfo, shown);
    platform::SetActive(goShadow, shown);
    if (!shown)
        return;
    if (wgHeroInfo* badge = _wgHeroInfo.Get())
        badge->SetHero(hero);

    const platform::Json gears = hero["equippedGears"];
    // The badge is already filled at this point; skin, slots and pet keep what they had.
    if (!gears.IsArray())
        return;
    // Stays 0 when no armour is worn, which makes SetSkin use the base skin of the class line.
    int armor = 0;
    for (size_t i = 0; i < gears.Size(); ++i) {
        if (gears[i]["slot"].AsInt() == static_cast<int>(Common::GEAR_SLOT::GEAR_PART_ARMOR)) {
            armor = gears[i]["item"]["code"].AsInt();
            break;
        }
    }
    const int heroClass = hero["classCode"].AsInt();
    SetSkin(heroClass, armor, bMaterial);

    // The figure can be given one record after another, so the slots of the line are emptied
    // first; otherwise a shield that the new record lacks would stay on the arm. AttachHelm(0)
    // also brings back the bare head.
    switch (ClassLine(heroClass)) {
    case 1:
        AttachSword(0);
        AttachShield(0);
        AttachHelm(0);
        break;
    case 2:
        AttachWand(0);
        AttachStaff(0);
        AttachSub(0);
        AttachHelm(0);
        break;
    case 3:
        AttachBow(0);
        AttachClaw(0);
        AttachHelm(0);
        break;
    default: break;
    }

    for (size_t i = 0; i < gears.Size(); ++i) {
        const int code = gears[i]["item"]["code"].AsInt();
        // The group in the equipment table, not the gear slot, decides where an item hangs. Groups
        // 111 and 121 share the sword slot, and a group without a case here hangs nothing.
        switch (ScriptManager::Instance()->GetEquipment(code)["group"].AsInt()) {
        case 111:
        case 121: AttachSword(code); break;
        case 112: AttachWand(code); break;
        case 113: AttachBow(code); break;
        case 122: AttachStaff(code); break;
        case 123: AttachClaw(code); break;
        case 131: AttachShield(code); break;
        case 132: AttachSub(code); break;
        case 211:
        case 212:
        case 213: AttachHelm(code); break;
        default: break;
        }
    }

    if (mWithPet) {
        if (ObjPet* pet = objPet.Get()) {
            const platform::Json pets = hero["equippedPets"];
            // Only the first pet of the list is shown; an empty or missing list passes 0, which
            // hides the pet object.
            pet->SetPet(pets.IsArray() && pets.Size() > 0 ? pets[0]["item"]["code"].AsInt() : 0);
        }
    }
}

bool ObjHero::RebuildWithSkin(int nClassCode, int armorItemCode, bool bMaterial, std::string& error)
{
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    // Having no graphic is not a failure, so SetSkin neither logs nor retries.
    if (!graphic)
        return true;
    const auto heroClass = static_cast<Common::CLASS_CODE>(nClassCode);
    if (bMaterial)
        graphic->SetMaterial(ResourcesManager::GetHeroMaterial(heroClass));
    // Armour skins are named after the item code as plain digits. With armour 0 and a class
    // outside the three lines, mSkinName keeps its earlier value.
    if (armorItemCode != 0)
        mSkinName = std::to_string(armorItemCode);
    else if (!BaseSkin(nClassCode).empty())
        mSkinName = BaseSkin(nClassCode);
    // The skeleton has to be in place first, since the skin is looked up in it by name.
    graphic->SetSkeletonData(ResourcesManager::GetHeroSkeletonData(heroClass));
    if (auto failed = graphic->SetSkin(mSkinName)) {
        error = *failed;
        return false;
    }
    return true;
}

void ObjHero::SetSkin(int nClassCode, int armorItemCode, bool bMaterial)
{
    std::string error;
    if (!RebuildWithSkin(nClassCode, armorItemCode, bMaterial, error)) {
        platform::Log::Error("ObjHero.SetSckin " + std::to_string(armorItemCode) + " : " + error);
        // One retry with the line's first class and its base skin; a base skin missing as
        // well would otherwise send the figure round for ever.
        const int line = ClassLine(nClassCode);
        // Class 212 falls back to 200 and 320 to 300; a code outside the three lines falls back to
        // 100.
        const int firstClass = line == 2 ? 200 : line == 3 ? 300 : 100;
        if (!RebuildWithSkin(firstClass, 0, bMaterial, error))
            platform::Log::Error("ObjHero.SetSckin base skin of " + std::to_string(firstClass) + " : " + error);
    }
    // Records the class asked for, even when the fallback was drawn; PlayAnimation and
    // AddAnimation choose by it.
    classCode = static_cast<Common::CLASS_CODE>(nClassCode);
}

std::string ObjHero::ItemAsset(int itemCode)
{
    return ScriptManager::Instance()->GetEquipment(itemCode)["asset"].AsString();
}

// Slots and attachments are parallel lists: the first name goes on the first slot and so on. The
// iterator advances unchecked, so there must be at least as many attachments as slots.
void ObjHero::Attach(std::string_view operation, int itemCode, std::initializer_list<std::string_view> slots,
    std::initializer_list<std::string> attachments)
{
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (!graphic)
        return;
    if (itemCode == 0) {
        for (std::string_view slot : slots)
            (void)graphic->ClearAttachment(slot);
        return;
    }
    auto attachment = attachments.begin();
    for (std::string_view slot : slots) {
        if (auto error = graphic->SetAttachment(slot, *attachment++)) {
            platform::Log::Error(std::string("ObjHero.") + std::string(operation) + " " + std::to_string(itemCode) +
                " : " + *error);
            // Code 0 takes the clearing branch above, so this recursion goes one level deep. It
            // empties all the slots given: a claw whose right half is missing loses the left one
            // too.
            Attach(operation, 0, slots, attachments);
            return;
        }
    }
}

// The attachment name is built before the call even for code 0, where Attach ignores it.
void ObjHero::AttachSword(int itemCode) { Attach("AttachSword", itemCode, { "Sword" }, { "Weapon/" + ItemAsset(itemCode) }); }
void ObjHero::AttachWand(int itemCode) { Attach("AttachWand", itemCode, { "Wand" }, { "Weapon/" + ItemAsset(itemCode) }); }
// Shares the "Wand" slot with AttachWand, so whichever is attached later replaces the other, and
// code 0 in either one empties it.
void ObjHero::AttachStaff(int itemCode) { Attach("AttachStaff", itemCode, { "Wand" }, { "Weapon/" + ItemAsset(itemCode) }); }
void ObjHero::AttachBow(int itemCode) { Attach("AttachBow", itemCode, { "Bow" }, { "Bow/" + ItemAsset(itemCode) }); }
void ObjHero::AttachSub(int itemCode) { Attach("AttachSub", itemCode, { "Sub" }, { "Sub/" + ItemAsset(itemCode) }); }
void ObjHero::AttachShield(int itemCode) { Attach("AttachShield", itemCode, { "Shield" }, { "Shield/" + ItemAsset(itemCode) }); }

void ObjHero::AttachClaw(int itemCode)
{
    const std::string asset = ItemAsset(itemCode);
    Attach("AttachClaw", itemCode, { "L_Claw", "R_Claw" }, { "Claw/" + asset + "_l", "Claw/" + asset + "_r" });
}

void ObjHero::AttachHelm(int itemCode)
{
    // Unlike the weapons, a helm attachment is named by the item code rather than by the "asset"
    // column.
    Attach("AttachHelm", itemCode, { "Helmet" }, { "Helm/" + std::to_string(itemCode) });
    ShowHeadAndEars(itemCode != 0);
}

void ObjHero::ShowHeadAndEars(bool withHelm)
{
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (!graphic || mHero.IsNull())
        return;
    const int line = ClassLine(mHero["classCode"].AsInt());
    // Mages swap the head and lose their ears under a helm, rogues only swap the head, and
    // fighters need no change. Errors are dropped here, not logged as in Attach.
    if (line == 2) {
        (void)graphic->SetAttachment("Head", withHelm ? "Head_Off" : "Head_On");
        if (withHelm) {
            (void)graphic->ClearAttachment("Ear_L");
            (void)graphic->ClearAttachment("Ear_R");
        } else {
            (void)graphic->SetAttachment("Ear_L", "Ear_L");
            (void)graphic->SetAttachment("Ear_R", "Ear_R");
        }
    } else if (line == 3) {
        (void)graphic->SetAttachment("Head", withHelm ? "Head_Off" : "Head_on");
    }
}

void ObjHero::PlayAnimation(Common::HERO_ANIMATION heroAnimation, bool loop)
{
    // The pet is told before the hero's own skeleton is checked, so it moves even when the hero
    // cannot.
    if (ObjPet* pet = objPet.Get())
        pet->PlayAnimation(heroAnimation, loop);
    mHeroAnimation = heroAnimation;
    std::string name = "Idle";
    if (heroAnimation == HA::HERO_ANIMATION_WALK) {
        const int line = ClassLine(static_cast<int>(classCode));
        // Mages have their own walk, "Walk_Air"; a class outside the three lines idles instead.
        name = line == 1 || line == 3 ? "Walk" : line == 2 ? "Walk_Air" : "Idle";
    } else if (heroAnimation == HA::HERO_ANIMATION_ATTACK) {
        // The attack follows the equipped weapon, not the class: group 121 plays
        // "Attack_TwoSword", and an unknown group or no weapon leaves "Idle".
        switch (MainWeaponGroup(mHero)) {
        case 111: name = "Attack_Sword"; break;
        case 112: name = "Attack_Wand"; break;
        case 113: name = "Attack_Bow"; break;
        case 121: name = "Attack_TwoSword"; break;
        case 122: name = "Attack_Staff"; break;
        case 123: name = "Attack_Claw"; break;
        default: break;
        }
    }
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (graphic && graphic->skeletonData())
        (void)graphic->SetAnimation(0, name, loop);
}

void ObjHero::AddAnimation(Common::HERO_ANIMATION heroAnimation, bool loop)
{
    // Changes at once, although the queued animation starts later.
    mHeroAnimation = heroAnimation;
    std::string name = "Idle";
    if (heroAnimation == HA::HERO_ANIMATION_WALK) {
        name = "Walk";
    } else if (heroAnimation == HA::HERO_ANIMATION_ATTACK) {
        // Only the base class and first promotions have a queued attack; nothing queues one.
        const int line = FirstPromotionLine(static_cast<int>(classCode));
        // Chosen by class and not by weapon, unlike PlayAnimation: 210 queues "Attack_Wand" while
        // 211 queues "Idle".
        name = line == 1 ? "Attack_Sword" : line == 2 ? "Attack_Wand" : line == 3 ? "Attack_Bow" : "Idle";
    }
    platform::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (graphic && graphic->skeletonData())
        (void)graphic->AddAnimation(0, name, loop, 0);
}

} // namespace velmora

#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora::platform {
class GameObject;
class SkeletonGraphic;
}

namespace velmora {

class ObjPet;
class wgHeroInfo;

// The animated figure of one hero wherever a hero is drawn: the skeleton of its class line,
// the skin of its armour, its weapons, shield, off-hand item and helm on their slots, and its
// pet beside it. It holds no state of any screen: callers give it a record and ask for
// animations.
//
// Template fields: "skeletonGraphic", "_wgHeroInfo", "goShadow", "objPet".
class ObjHero : public platform::Component {
public:
    // Builds the whole figure from a hero or party record; a null record hides figure, badge
    // and shadow. A record without a gear list only shows and labels the figure.
    void SetHero(const platform::Json& hero, bool bMaterial);
    const platform::Json& GetHeroInfo() const { return mHero; }
    // Skeleton and material of the class line with the armour's skin (the line's base skin
    // for armour 0). A missing skin is logged and the line's first class is tried once with
    // its base skin; when that is missing too the figure is left as it is.
    void SetSkin(int nClassCode, int armorItemCode, bool bMaterial);

    // Each hangs an item on its slot, or empties the slot for 0; an attachment the skeleton
    // lacks is logged and empties the slot.
    void AttachSword(int itemCode);
    void AttachBow(int itemCode);
    void AttachWand(int itemCode);
    void AttachSub(int itemCode);
    void AttachStaff(int itemCode);
    void AttachClaw(int itemCode);
    void AttachShield(int itemCode);
    // Also shows head and ears as the helm asks for the class of the record.
    void AttachHelm(int itemCode);

    // Starts an animation now, the pet's with it.
    void PlayAnimation(Common::HERO_ANIMATION heroAnimation, bool loop);
    // Queues an animation after the current one; the pet is not told.
    void AddAnimation(Common::HERO_ANIMATION heroAnimation, bool loop);
    // Kept for the pages that call them: a figure has nothing to compute or redraw here.
    void CalcAbilities() { }
    void RenderHero(bool /*change*/) { }

    // The line's base skin: "knights_base", "mage_base", "rouge_base"; empty for other codes.
    static std::string_view BaseSkin(int nClassCode);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ObjHero"; }

    platform::Ref<platform::SkeletonGraphic> skeletonGraphic;
    Common::CLASS_CODE classCode = Common::CLASS_CODE::fighter;
    platform::Ref<wgHeroInfo> _wgHeroInfo;
    platform::Ref<platform::GameObject> goShadow;
    platform::Ref<ObjPet> objPet;
    bool mWithPet = true;
    platform::Json mHero;
    platform::Json mEquippedGears;
    Common::HERO_ANIMATION mHeroAnimation = Common::HERO_ANIMATION::HERO_ANIMATION_IDLE;

private:
    // Sets the attachment names on the slots, or empties them for item code 0; on an error
    // logs it under the operation's name and empties the slots.
    void Attach(std::string_view operation, int itemCode, std::initializer_list<std::string_view> slots,
        std::initializer_list<std::string> attachments);
    // The "asset" column of the item's equipment row, as text.
    static std::string ItemAsset(int itemCode);
    bool RebuildWithSkin(int nClassCode, int armorItemCode, bool bMaterial, std::string& error);
    void ShowHeadAndEars(bool withHelm);

    std::string mSkinName;
};

} // namespace velmora

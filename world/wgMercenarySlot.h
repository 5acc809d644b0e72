#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <functional>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Image;
class Text;
}

namespace velmora {

class ObjHero;

// One hero card of a mercenary list: the hero's figure, class, level, name and first pet, or
// the empty look. A checkable card toggles its check mark when tapped and reports the hero and
// the new state to its callbacks; whether one more may be checked is asked of the list.
//
// Template fields: "objPanelHero", "objEmpty", "mObjhero", "imgIconClass", "imgFrame",
// "txtLevel", "txtHeroName", "imgPetBG", "imgPet", "imgPetFrame", "objCheck", "btnCard",
// "btnInfo".
class wgMercenarySlot : public platform::Component {
public:
    // Receives the hero record of a card that was checked or unchecked.
    using HeroInfoCallback = std::function<void(const platform::Json& heroInfo)>;
    // Receives whether the card is now checked.
    using HeroJoinCallback = std::function<void(bool bJoin)>;
    // Answers whether one more card may be checked.
    using GetHeroJoinCallback = std::function<bool()>;

    // Shows the hero (or the empty look for a null record); bUseCheck says whether the card
    // may be checked.
    void SetHero(platform::Json hero, bool bUseCheck);
    void SetHeroInfoCB(HeroInfoCallback callback) { mHeroInfoCB = std::move(callback); }
    void SetHeroJoinCB(HeroJoinCallback callback) { mHeroJoinCB = std::move(callback); }
    void SetGetHeroJoinCB(GetHeroJoinCallback callback) { mGetHeroJoinCB = std::move(callback); }
    // Sets the check mark and reports the hero and the state; nothing for an empty card or one
    // that may not be checked.
    void Check(bool bCheck);
    // The card is tapped: toggles while the list takes one more, else only unchecks.
    void OnClick();
    // The info button: the hero's detail dialog.
    void OnClickInfo();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgMercenarySlot"; }

    platform::Ref<platform::GameObject> objPanelHero;
    platform::Ref<platform::GameObject> objEmpty;
    platform::Ref<ObjHero> mObjhero;
    platform::Ref<platform::Image> imgIconClass;
    platform::Ref<platform::Image> imgFrame;
    platform::Ref<platform::Text> txtLevel;
    platform::Ref<platform::Text> txtHeroName;
    platform::Ref<platform::Image> imgPetBG;
    platform::Ref<platform::Image> imgPet;
    platform::Ref<platform::Image> imgPetFrame;
    platform::Ref<platform::GameObject> objCheck;
    platform::Ref<platform::Button> btnCard;
    platform::Ref<platform::Button> btnInfo;
    platform::Json mHeroInfo;
    bool mUseCheck = false;
    bool mCheck = false;
    HeroInfoCallback mHeroInfoCB;
    HeroJoinCallback mHeroJoinCB;
    GetHeroJoinCallback mGetHeroJoinCB;

protected:
    void Awake() override;
};

} // namespace velmora

/*
 * Runs hero creation: the arrows turn a slot number into a class code, and OnSelectClass draws
 * that class from a fixed table of outfits. The typed name passes a local length check before
 * either request is sent, and a flag set by typing blocks creation until a duplicate check has
 * gone out. The answers arrive through subscriptions made in Start and dropped in OnDestroy. A
 * successful creation leaves for the main scene once the store holds the hero; in the other cases
 * the player gets a message and stays here.
 */
#include "heroes/UICreateHero.h"

#include "foundation/CanvasFit.h"
#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/TutorialManager.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <array>

namespace velmora {

using platform::Json;
using CLASS = Common::CLASS_CODE;

VELMORA_REGISTER_COMPONENT(UICreateHero)

namespace {

// One attachment of the starting outfit: the figure's operation and the item code (0 clears
// the slot, so nothing of the class shown before hangs on).
struct Attachment {
    // A member pointer lets each class fill different slots of the figure from one table, without
    // a branch per class.
    void (ObjHero::*attach)(int itemCode);
    int itemCode;
};

struct ClassOutfit {
    UICreateHero::ClassPreview preview;
    // Entries past attachmentCount are value-initialised, so their member pointer is null and must
    // not be called. Raise the count together with the list when adding an attachment.
    std::array<Attachment, 4> attachments;
    int attachmentCount;
};

// The neighbours form a ring of fighter, mage, rogue and back to fighter, left being the previous
// class and right the next. The arrows have to step in the same order, or the blurred sprites
// would announce the wrong class.
const ClassOutfit kOutfits[] = {
    { { CLASS::fighter, 520186, CLASS::rogue, CLASS::mage, "420", { 8, 5, 2, 5 } },
        { { { &ObjHero::AttachSword, 510116 }, { &ObjHero::AttachHelm, 520185 }, { &ObjHero::AttachShield, 510074 } } },
        3 },
    { { CLASS::mage, 520122, CLASS::fighter, CLASS::rogue, "360", { 2, 5, 10, 5 } },
        { { { &ObjHero::AttachWand, 0 }, { &ObjHero::AttachSub, 510102 }, { &ObjHero::AttachStaff, 510066 },
            { &ObjHero::AttachHelm, 520121 } } },
        4 },
    { { CLASS::rogue, 520130, CLASS::mage, CLASS::fighter, "380", { 6, 7, 2, 7 } },
        { { { &ObjHero::AttachClaw, 0 }, { &ObjHero::AttachBow, 510172 }, { &ObjHero::AttachHelm, 520129 } } },
        3 },
};

const ClassOutfit* OutfitOf(CLASS classCode)
{
    for (const ClassOutfit& outfit : kOutfits)
        if (outfit.preview.classCode == classCode)
            return &outfit;
    // Null tells OnSelectClass to leave the figure, the neighbours and the bars as they are.
    return nullptr;
}

// The length of a UTF-8 sequence led by `lead`, or 0 for a byte that leads none.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters;
    // 0x80 to 0xBF are continuation bytes and lead nothing.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    // Leads above 0xF4 would encode values beyond U+10FFFF, the last code point.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

const UICreateHero::ClassPreview* UICreateHero::PreviewOf(CLASS classCode)
{
    const ClassOutfit* outfit = OutfitOf(classCode);
    return outfit ? &outfit->preview : nullptr;
}

int UICreateHero::NameLength(std::string_view utf8)
{
    int units = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        const int length = SequenceLength(static_cast<unsigned char>(utf8[i]));
        // The size test comes before the loop below reads the continuation bytes, so a sequence
        // cut off at the end of the text is not read past its end.
        bool wellFormed = length > 0 && i + length <= utf8.size();
        for (int k = 1; wellFormed && k < length; ++k)
            wellFormed = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        // Advancing by a single byte lets the count pick up again at the next valid lead: 0xE2
        // followed by "ab" gives 1 + 1 + 1 = 3.
        if (!wellFormed) {
            ++units;
            ++i;
            continue;
        }
        // A four-byte sequence is a character beyond the basic plane and takes a surrogate pair. A
        // name of six such characters has 24 bytes but counts 12, which is still within the
        // maximum.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

void UICreateHero::Bind(platform::Binder& b)
{
    b.Ref("objHero", objHero);
    b.Ref("imgHeroLeft", imgHeroLeft);
    b.Ref("imgHeroRight", imgHeroRight);
    b.Ref("txtJob", txtJob);
    b.Ref("imgJob", imgJob);
    b.Ref("txtHp", txtHp);
    b.RefList("traStat", traStat);
    b.Ref("ifHeroName", ifHeroName);
    b.Ref("btnLeft", btnLeft);
    b.Ref("btnRight", btnRight);
    b.Ref("btnCheckDuplicated", btnCheckDuplicated);
    b.Ref("btnCreate", btnCreate);
}

void UICreateHero::Awake()
{
    CanvasFit::Apply(gameObject());
    Common::InitScreenRatio();
    PopupManager::SetRootTransform(&transform());
    // The buttons and the input are children of this screen, so they never outlive it.
    platform::OnClick(btnLeft, this, &UICreateHero::OnClickLeft);
    platform::OnClick(btnRight, this, &UICreateHero::OnClickRight);
    platform::OnClick(btnCheckDuplicated, this, &UICreateHero::OnClickCheckDuplicated);
    platform::OnClick(btnCreate, this, &UICreateHero::OnClickCreate);
    if (platform::InputField* input = ifHeroName.Get())
        input->onValueChanged = [this](const std::string&) { OnChangeHeroName(); };
}

void UICreateHero::Start()
{
    // Subscribed before the first class is shown, and thus before the player can send a request
    // from this screen.
    mSubscriptions.Listen("/hero/checkDuplicated", this, &UICreateHero::OnCheckDuplicated);
    mSubscriptions.Listen("/hero/create", this, &UICreateHero::OnCreateHero);
    mClassCode = CLASS::fighter;
    OnSelectClass(mClassCode);
}

void UICreateHero::OnDestroy()
{
    mSubscriptions.Reset();
}

void UICreateHero::OnSelectClass(CLASS classCode)
{
    if (const ClassOutfit* outfit = OutfitOf(classCode)) {
        const ClassPreview& preview = outfit->preview;
        if (ObjHero* hero = objHero.Get()) {
            hero->SetSkin(static_cast<int>(classCode), preview.armorCode, true);
            // The entries run in table order, after the skin is set. Those with code 0 clear a
            // slot that the class itself leaves empty.
            for (int i = 0; i < outfit->attachmentCount; ++i)
                (hero->*outfit->attachments[i].attach)(outfit->attachments[i].itemCode);
            // A new skin starts the figure still; the preview stands idle.
            hero->PlayAnimation(Common::HERO_ANIMATION::HERO_ANIMATION_IDLE, true);
        }
        if (platform::Image* left = imgHeroLeft.Get())
            left->SetSprite(ResourcesManager::GetClassBlurSprite(preview.left));
        if (platform::Image* right = imgHeroRight.Get())
            right->SetSprite(ResourcesManager::GetClassBlurSprite(preview.right));
        platform::SetText(txtHp, std::string(preview.hitPoints));
        // Bounded by both the template's list and the preview's four values, so a template with
        // fewer or more bars is tolerated.
        for (size_t bar = 0; bar < traStat.size() && bar < std::size(preview.bars); ++bar) {
            platform::GameObject* segments = traStat[bar].Get();
            if (!segments)
                continue;
            const int count = static_cast<int>(segments->transform().childCount());
            // Segments below the value are lit and the rest put out, so a bar also shrinks when
            // the class changes: the fighter's 8 lights children 0 to 7 and turns off 8 and 9.
            for (int j = 0; j < count && j < 10; ++j)
                segments->transform().GetChild(j)->gameObject().SetActive(j < preview.bars[bar]);
        }
    }
    platform::SetText(txtJob, Common::GetClassString(static_cast<int>(classCode)));
    if (platform::Image* icon = imgJob.Get())
        icon->SetSprite(ResourcesManager::GetClassSprite(static_cast<int>(classCode)));
}

void UICreateHero::SelectSlot(int slot)
{
    mSelectSlot = slot;
    // The class codes are the slots times one hundred: slot 2 gives 200. A new first class needs a
    // code that fits this rule, an entry in kOutfits and a wider wrap in both arrow handlers.
    mClassCode = static_cast<CLASS>(mSelectSlot * 100);
    OnSelectClass(mClassCode);
}

void UICreateHero::OnClickLeft()
{
    GameSoundManager::PlayButtonSound();
    // Slots run from 1 to 3, so stepping left from 1 lands on 3.
    SelectSlot(mSelectSlot <= 1 ? 3 : mSelectSlot - 1);
}

void UICreateHero::OnClickRight()
{
    GameSoundManager::PlayButtonSound();
    SelectSlot(mSelectSlot >= 3 ? 1 : mSelectSlot + 1);
}

void UICreateHero::OnChangeHeroName()
{
    // Even retyping the same name sets the flag, since the text is not compared with the one last
    // checked.
    isDirty = true;
}

std::string UICreateHero::HeroName() const
{
    const platform::InputField* input = ifHeroName.Get();
    return input ? input->text() : std::string();
}

void UICreateHero::ShowMessage(const std::string& text)
{
    PopupManager::Instance()->AddModalInfo(&transform(), text, nullptr, true);
}

bool UICreateHero::CheckNameLength(const std::string& name)
{
    const int length = NameLength(name);
    // Both bounds are inclusive: lengths 3 and 12 pass, 2 and 13 are refused with a message.
    if (length < kMinNameLength) {
        ShowMessage(std::string(kNameTooShort));
        return false;
    }
    if (length > kMaxNameLength) {
        ShowMessage(std::string(kNameTooLong));
        return false;
    }
    return true;
}

void UICreateHero::OnClickCheckDuplicated()
{
    GameSoundManager::PlayButtonSound();
    const std::string name = HeroName();
    if (!CheckNameLength(name))
        return;
    APIService::CheckDuplicated(name);
    // Counted as checked at once: a taken name is refused again by the creation itself.
    isDirty = false;
}

void UICreateHero::OnClickCreate()
{
    GameSoundManager::PlayButtonSound();
    // The flag starts out true, so a create click before any duplicate check stops here, whatever
    // has been typed.
    if (isDirty) {
        ShowMessage(std::string(kCheckNeeded));
        return;
    }
    const std::string name = HeroName();
    // Repeated here because the flag says only that a check was sent, not what the input holds
    // now.
    if (!CheckNameLength(name))
        return;
    APIService::CreateHero(name, mClassCode);
}

void UICreateHero::OnCheckDuplicated(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json duplicated = json["duplicated"];
    // An answer that does not say either way must not tell the player the name is free.
    if (!duplicated.IsBool()) {
        platform::Log::Warning("[UICreateHero] a name check answered without a \"duplicated\" flag");
        return;
    }
    // The answer changes nothing but the message; isDirty stays as the click left it, even for a
    // taken name.
    ShowMessage(platform::Localization::Get(duplicated.AsBool() ? "warning_duplicated_name" : "info_name_ok"));
}

void UICreateHero::OnCreateHero(const std::string&, const Json& json)
{
    if (AnswerSucceeded(json)) {
        // The store handled the answer first; without the hero it took, the lobby could show
        // nobody, so such an answer counts as a refusal.
        if (DataManager::Instance()->UserInfo["hero"].IsObject()) {
            // Stored before the load, so the tutorial step is already in place when "Main" starts.
            platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, static_cast<int>(TutorialManager::TUTORIAL::TUTORIAL_PARTY));
            platform::SceneManager::LoadScene("Main");
            return;
        }
        platform::Log::Warning("[UICreateHero] the hero was created but the answer held no usable hero");
    }
    // Reached by a refused creation and also by an accepted one that left no hero object in the
    // store.
    ShowMessage(platform::Localization::Get("warning_duplicated_name"));
}

} // namespace velmora

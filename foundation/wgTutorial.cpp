/*
 * Runs the tutorial overlay as a loop over the manager's steps: CheckTutorial reads the current
 * step and shows it as text or as a highlighted button, a tap leads to NextStep, and that calls
 * CheckTutorial again while the manager reports another step. For a button step, TargetOf gives a
 * path, Resolve walks the object tree along it, and mEventClick keeps the button found until
 * OnClickNext presses it. mManager has to be set before the first step is shown, because Manager()
 * removes the overlay when it is null.
 */
#include "foundation/wgTutorial.h"

#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgTutorial)

namespace {

using TM = TutorialManager;
constexpr std::string_view kCloneSuffix = "(Clone)";

bool NameMatches(std::string_view childName, std::string_view wanted)
{
    if (childName == wanted)
        return true;
    // The wanted name "ModalFieldInfo(Clone)" also accepts a child "ModalFieldInfo", but a wanted
    // "Panel" does not accept "Panel(Clone)". The size test keeps a bare "(Clone)" from matching a
    // child with an empty name.
    if (wanted.size() > kCloneSuffix.size() && wanted.ends_with(kCloneSuffix))
        return childName == wanted.substr(0, wanted.size() - kCloneSuffix.size());
    return false;
}

platform::Transform* ChildNamed(platform::Transform& parent, std::string_view wanted)
{
    // Children marked destroyed can still be in the list; without this test a dialog that is going
    // away could be taken for a new one of the same name. Among live children the first match
    // wins.
    for (const auto& child : parent.children())
        if (!child->IsMarkedDestroyed() && NameMatches(child->name(), wanted))
            return &child->transform();
    return nullptr;
}

} // namespace

void wgTutorial::Bind(platform::Binder& b)
{
    b.Ref("objPanelModalTutorial", objPanelModalTutorial);
    b.Ref("objModalTutorial", objModalTutorial);
    b.Ref("txtDescription", txtDescription);
    b.Ref("objTouchItemArea", objTouchItemArea);
    b.Ref("objTouchMercenaryArea", objTouchMercenaryArea);
    b.Ref("objTouchButtonArea", objTouchButtonArea);
    b.Ref("btnOK", btnOK);
    b.Ref("txtOK", txtOK);
    b.Ref("btnSkip", btnSkip);
    b.Ref("txtSkip", txtSkip);
}

void wgTutorial::Awake()
{
    // The buttons are children of the overlay, so `this` outlives their handlers.
    platform::OnClick(btnOK, this, &wgTutorial::OnClickOK);
    platform::OnClick(btnSkip, this, &wgTutorial::OnClickSkip);
    platform::SetText(txtOK, platform::Localization::Get("ok"));
    platform::SetText(txtSkip, platform::Localization::Get("skip"));
    // The three frames share one handler, since the button to press is held in mEventClick and
    // does not depend on the frame used.
    for (auto* frame : { &objTouchItemArea, &objTouchMercenaryArea, &objTouchButtonArea })
        platform::OnClick(*frame, this, &wgTutorial::OnClickNext);
}

void wgTutorial::Start()
{
    CheckTutorial();
}

void wgTutorial::Update()
{
    if (bMove)
        PlaceFrame();
}

void wgTutorial::StartTutorial()
{
    gameObject().SetActive(true);
    CheckTutorial();
}

// The same step number means different things in different tutorials, so it is cast to the step
// enum of the given tutorial only after that tutorial is known. A new button step needs a case
// here, or the overlay itself becomes its target.
std::optional<wgTutorial::TargetPath> wgTutorial::TargetOf(TUTORIAL tutorial, int step)
{
    using P = TM::T_PARTY;
    using S = TM::T_SKILL;
    if (tutorial == TUTORIAL::TUTORIAL_PARTY) {
        switch (static_cast<P>(step)) {
        case P::T_PARTY_CLICK_BATTLE_MENU: return TargetPath { { "Panel", "wgBottom", "btnBattle" } };
        case P::T_PARTY_CLICK_EASY_BTN:
            return TargetPath { { "Panel", "wgContent", "wgWorldMap", "wgMain", "wgWorld", "wgWorldField", "btnEasy" } };
        case P::T_PARTY_CLICK_START_BTN: return TargetPath { { "ModalFieldInfo(Clone)", "imgBottom", "btnStart" } };
        }
        return std::nullopt;
    }
    if (tutorial == TUTORIAL::TUTORIAL_SKILL) {
        switch (static_cast<S>(step)) {
        case S::T_SKILL_CLICK_HERO_MENU: return TargetPath { { "Panel", "wgBottom", "btnHero" } };
        case S::T_SKILL_CLICK_TRAINING_TAB:
            // The two flags are firstChild = false and follow = true, so Update puts the frame
            // back on this tab every frame.
            return TargetPath { { "Panel", "wgContent", "wgHero", "wgTab", "tabTraining" }, false, true };
        case S::T_SKILL_CLICK_SKILL_ICON:
            // The closing true is firstChild: the path ends at the inventory, and its first live
            // child is the icon to press, whatever its name.
            return TargetPath {
                { "Panel", "wgContent", "wgHero", "wgMain", "wgHeroSkillTraining", "wgSkillInventory" }, true };
        case S::T_SKILL_CLICK_TRAINING_BTN: return TargetPath { { "ModalSkillTrain(Clone)", "panel", "wgAction", "btnTrain" } };
        case S::T_SKILL_CLICK_IMMEDIATELY_BTN:
            return TargetPath { { "Panel", "wgContent", "wgHero", "wgMain", "wgHeroSkillTraining", "wgSkillTrainingInfo",
                "wgTraining", "btnComplete" } };
        case S::T_SKILL_CLICK_SKILL_TAB: return TargetPath { { "Panel", "wgContent", "wgHero", "wgTab", "tabSkill" } };
        case S::T_SKILL_CLICK_SKILL_ICON_2:
            return TargetPath { { "Panel", "wgContent", "wgHero", "wgMain", "wgHeroSkill", "wgSkillInventory" }, true };
        case S::T_SKILL_CLICK_SKILL_EQUIP: return TargetPath { { "ModalSkillEquip(Clone)", "panel", "wgAction", "btnEquip" } };
        }
        return std::nullopt;
    }
    return std::nullopt;
}

platform::Transform* wgTutorial::Resolve(platform::Transform& root, const TargetPath& path)
{
    platform::Transform* at = &root;
    // Each name is looked up among the direct children only, so a path has to list every level
    // between the root and the target. The walk never goes back: if two siblings share a name,
    // only the first is searched further.
    for (std::string_view name : path.names) {
        at = ChildNamed(*at, name);
        if (!at)
            return nullptr;
    }
    if (path.firstChild) {
        for (const auto& child : at->children())
            if (!child->IsMarkedDestroyed())
                return &child->transform();
        return nullptr;
    }
    return at;
}

std::string wgTutorial::Describe(const TargetPath& path)
{
    std::string text;
    for (std::string_view name : path.names) {
        if (!text.empty())
            text += '/';
        text += name;
    }
    if (path.firstChild)
        text += "/<first child>";
    return text;
}

TutorialManager* wgTutorial::Manager()
{
    if (TutorialManager* manager = mManager.Get())
        return manager;
    platform::Log::Error("[wgTutorial] the tutorial manager is gone; the overlay removes itself");
    gameObject().SetActive(false);
    platform::Destroy(&gameObject());
    return nullptr;
}

void wgTutorial::CheckTutorial()
{
    // A null result means the overlay has already been deactivated and destroyed, so there is
    // nothing left to do but return.
    TutorialManager* manager = Manager();
    if (!manager)
        return;
    const TUTORIAL tutorial = manager->mTutorial;
    const int index = manager->mCurStep;
    const platform::Json step = manager->GetTutorialData();
    objJsonData = step;
    if (!step.IsObject()) {
        Abandon("tutorial " + std::to_string(static_cast<int>(tutorial)) + " has no step " + std::to_string(index));
        return;
    }
    // Any type other than 0 is treated as a button step.
    if (step["type"].AsInt() == 0)
        ShowTextStep(step, tutorial);
    else
        ShowButtonStep(step, tutorial, index);
}

void wgTutorial::ShowTextStep(const platform::Json& step, TUTORIAL tutorial)
{
    platform::SetText(txtDescription, platform::Localization::Get(step["param_1"].AsString()));
    if (platform::GameObject* box = objModalTutorial.Get()) {
        // Only y changes; x and z keep the values the box already has.
        platform::Vec3 position = box->transform().localPosition();
        position.y = tutorial == TUTORIAL::TUTORIAL_BATTLE ? kBattleMessageY : kMessageY;
        box->transform().SetLocalPosition(position);
    }
    platform::SetActive(objPanelModalTutorial, true);
}

void wgTutorial::ShowButtonStep(const platform::Json& step, TUTORIAL tutorial, int index)
{
    platform::SetActive(objPanelModalTutorial, false);

    // A value other than "0", "1" or "2" leaves objTargetBtnImg alone, so the step reuses the
    // frame of an earlier button step. The check below therefore fails only when no usable frame
    // is held at all.
    const std::string frame = step["param_1"].AsString();
    if (frame == "0")
        objTargetBtnImg = objTouchItemArea;
    else if (frame == "1")
        objTargetBtnImg = objTouchMercenaryArea;
    else if (frame == "2")
        objTargetBtnImg = objTouchButtonArea;
    const std::string where = "tutorial " + std::to_string(static_cast<int>(tutorial)) + " step " + std::to_string(index);
    if (!objTargetBtnImg) {
        Abandon(where + ": no highlight frame \"" + frame + "\" and none used before");
        return;
    }

    // Without a mapped path the overlay's own object stays the target, and it then needs a Button
    // component or the step is abandoned.
    platform::Transform* target = &gameObject().transform();
    bool follow = false;
    if (auto path = TargetOf(tutorial, index)) {
        target = Resolve(transform().root(), *path);
        if (!target) {
            Abandon(where + ": target " + Describe(*path) + " not found");
            return;
        }
        follow = path->follow;
    }
    auto* button = target->gameObject().GetComponent<platform::Button>();
    if (!button) {
        Abandon(where + ": target " + target->gameObject().name() + " has no button");
        return;
    }

    // The button is pressed through its Ref at tap time: its handler may be set or replaced
    // after the step was shown, and the button may be gone by then.
    platform::Ref<platform::Button> pressed = button;
    mEventClick = [pressed] {
        if (platform::Button* live = pressed.Get(); live && live->onClick)
            live->onClick();
    };
    // Set only after the target and its button were found, as PlaceFrame and Update work from
    // these members.
    tra = &target->gameObject();
    bMove = follow;
    // Placed before it is activated, so the frame does not appear at the position of an earlier
    // step.
    PlaceFrame();
    objTargetBtnImg->SetActive(true);
    transform().SetSiblingIndex(kOverlaySiblingIndex);
}

void wgTutorial::PlaceFrame()
{
    platform::GameObject* frame = objTargetBtnImg.Get();
    platform::GameObject* target = tra.Get();
    if (frame && target)
        frame->transform().SetPosition(target->transform().position());
}

void wgTutorial::OnClickNext()
{
    // A copy: the target's handler may show another step, which replaces mEventClick.
    auto click = mEventClick;
    // The target's handler runs before the manager advances, because the next step is resolved at
    // once in NextStep: a dialog the handler opens, such as "ModalSkillTrain(Clone)", has to be
    // there by then.
    if (click)
        click();
    bMove = false;
    platform::SetActive(objTargetBtnImg, false);
    NextStep();
}

void wgTutorial::OnClickOK()
{
    platform::SetActive(objPanelModalTutorial, false);
    NextStep();
}

void wgTutorial::NextStep()
{
    TutorialManager* manager = Manager();
    // When the manager reports no further step nothing new is shown; the click handlers have
    // hidden their frame or text panel before calling this.
    if (manager && manager->NextStep())
        CheckTutorial();
}

void wgTutorial::OnClickSkip()
{
    // Reads mManager directly, since Manager() would log an error and destroy the overlay itself
    // when the manager is gone.
    if (TutorialManager* manager = mManager.Get())
        manager->SkipStep();
    gameObject().SetActive(false);
    platform::Destroy(&gameObject());
}

void wgTutorial::Abandon(const std::string& why)
{
    platform::Log::Error("[wgTutorial] " + why + "; the tutorial ends as if skipped");
    // The overlay is destroyed on this path, so callers return right after Abandon.
    OnClickSkip();
}

} // namespace velmora

/*
 * Runs the lobby: it builds the pages and the shared item cells, slides between pages when a menu
 * button is pressed, and walks through the dialogs due on entry. Awake must fill goPanels before
 * the rest can work, since Page, the menu look and the slide all index it. OnEnable subscribes and
 * sends the requests whose answers open the reward dialogs and set the red dots; OnDisable
 * unsubscribes. mPrevMenuIdx is the page now shown and mAnimation holds off further presses during
 * a slide.
 */
#include "online/UIMain.h"

#include "foundation/CanvasFit.h"
#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ItemCellPool.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "foundation/TutorialManager.h"
#include "foundation/UIMainBase.h"
#include "foundation/wgTutorial.h"
#include "online/ModalEvent.h"
#include "online/TermLabels.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIMain)

namespace {

using platform::GameObject;
using platform::Json;
using platform::Log;

constexpr int kTutorialParty = static_cast<int>(TutorialManager::TUTORIAL::TUTORIAL_PARTY);
constexpr int kTutorialSkill = static_cast<int>(TutorialManager::TUTORIAL::TUTORIAL_SKILL);

// Gives -1 when no step is stored. It reads the preference at each call, so OnEnable and Start act
// on the step as it stands then.
int StoredTutorial() { return platform::PlayerPrefs::GetInt(TutorialManager::kPrefKey, -1); }

// A reward answer's list is an array with at least one entry.
bool HasEntries(const Json& json, std::string_view member)
{
    const Json list = json[member];
    return list.IsArray() && list.Size() > 0;
}

// Shows or hides the entry of a per-menu list; an index beyond the list changes nothing.
void ShowAt(const std::vector<platform::Ref<GameObject>>& list, int32_t index, bool shown)
{
    if (index >= 0 && index < static_cast<int32_t>(list.size()))
        platform::SetActive(list[static_cast<size_t>(index)], shown);
}

} // namespace

// ---- Rules ----

std::optional<UIMain::RedDots> UIMain::RedDotsOf(const Json& answer)
{
    const Json reddot = answer["reddot"];
    // Without a "reddot" object the result is empty and OnRedDot leaves both dots as they are. An
    // object with none of the keys is different: it gives two false values, which hide both dots.
    if (!reddot.IsObject())
        return std::nullopt;
    RedDots dots;
    // Either key is enough for the shop dot. Only the presence of a key is asked, and the value
    // under it is not read.
    dots.shop = reddot.Has("auction_result") || reddot.Has("shop_freechest");
    dots.inventory = reddot.Has("item_enchant");
    return dots;
}

bool UIMain::NeedsPromotion(const Json& hero)
{
    const int classCode = hero["classCode"].AsInt();
    const bool firstTier = classCode == static_cast<int>(Common::CLASS_CODE::fighter)
        || classCode == static_cast<int>(Common::CLASS_CODE::mage)
        || classCode == static_cast<int>(Common::CLASS_CODE::rogue);
    // A hero whose class code is not one of these three is never asked, whatever its level, so the
    // dialog stops coming once the class has changed to another.
    return firstTier && hero["level"].AsInt() >= kPromotionLevel;
}

// ---- Set-up ----

void UIMain::Bind(platform::Binder& b)
{
    b.RefList("goMenuOn", goMenuOn);
    b.RefList("goMenuOff", goMenuOff);
    b.RefList("goPanels", goPanels);
    b.Ref("objReddotInventory", objReddotInventory);
    b.Ref("objReddotShop", objReddotShop);
    b.Ref("transContents", transContents);
    b.Value("mPrevMenuIdx", mPrevMenuIdx);
    b.RefList("btnMenus", btnMenus);
    b.RefList("txtMenus", txtMenus);
    b.Value("pageTemplates", mPageTemplates);
    b.Value("pageSpacing", mPageSpacing);
    b.Ref("transTopUI", transTopUI);
}

void UIMain::Awake()
{
    // Both halves of the fit: the aspect fitter keeps the lobby at 9:16 on a screen of any
    // shape, and the battle scene's distances follow the same ratio.
    CanvasFit::Apply(gameObject());
    Common::InitScreenRatio();
    MakeTopBar();
    MakePages();
    // Checked only after MakePages, which may have just filled goPanels. With three pages and a
    // bound index of 5, the index becomes 0 before anything below uses it; with no pages at all it
    // becomes 0 without the warning.
    if (mPrevMenuIdx < 0 || mPrevMenuIdx >= static_cast<int32_t>(goPanels.size())) {
        if (!goPanels.empty())
            Log::Warning("[UIMain] the first page " + std::to_string(mPrevMenuIdx) + " does not exist; page 0 shows");
        mPrevMenuIdx = 0;
    }
    ShowMenuLook(mPrevMenuIdx);
    // No slide has run yet; the call is used for its effect, which is to leave just the page at
    // mPrevMenuIdx active and to let menu presses through.
    OnExitAnimation();
    platform::OnClickEach(btnMenus, [this](int i) { OnClickMenu(i); });
    LocalizeTermLabels(txtMenus);
    PreloadItemCells();
}

void UIMain::MakeTopBar()
{
    GameObject* holder = transTopUI.Get();
    if (!holder)
        return;
    if (auto prefab = PrefabLoader::GetPrefab("wgTopUI"))
        platform::Instantiate(*prefab, &holder->transform(), false);
}

void UIMain::MakePages()
{
    // A scene that lists its pages keeps them; otherwise they come from their templates.
    if (!goPanels.empty() || !mPageTemplates.IsArray())
        return;
    GameObject* content = transContents.Get();
    if (!content) {
        Log::Error("[UIMain] no content object to hold the pages");
        return;
    }
    const std::vector<Json> names = mPageTemplates.Items();
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject* page = nullptr;
        if (auto prefab = PrefabLoader::GetPrefab(names[i].AsString()))
            page = platform::Instantiate(*prefab, &content->transform(), false);
        if (page) {
            // Pages stand side by side from x = 0. With a spacing of 1000, pages 0, 1 and 2 stand
            // at 0, 1000 and 2000; if page 2 is shown first, the content is moved to -2000 below,
            // which brings that page back to 0.
            page->transform().SetAnchoredPosition({ mPageSpacing * static_cast<float>(i), 0 });
            if (!page->GetComponent<UIMainBase>())
                Log::Error("[UIMain] page template \"" + names[i].AsString() + "\" has no page component");
        }
        // A missing page keeps its place, so the menu indices stay those of the scene.
        goPanels.emplace_back(page);
    }
    // The page shown first stands in the middle of the screen.
    if (mPrevMenuIdx >= 0 && mPrevMenuIdx < static_cast<int32_t>(goPanels.size()))
        content->transform().SetAnchoredPosition(
            { -mPageSpacing * static_cast<float>(mPrevMenuIdx), content->transform().anchoredPosition().y });
}

// Sets each entry of both lists, so it is right whatever the scene had switched on. OnClickMenu
// changes just the two entries concerned and relies on this starting state.
void UIMain::ShowMenuLook(int32_t index)
{
    for (size_t i = 0; i < goMenuOn.size(); ++i)
        platform::SetActive(goMenuOn[i], static_cast<int32_t>(i) == index);
    for (size_t i = 0; i < goMenuOff.size(); ++i)
        platform::SetActive(goMenuOff[i], static_cast<int32_t>(i) != index);
}

void UIMain::PreloadItemCells()
{
    auto prefab = PrefabLoader::GetPrefab(kItemCellTemplate);
    if (!prefab)
        return;
    // The pool and its idle cells live under the lobby, so they go with the scene.
    GameObject* holder = GameObject::Create("ItemPool", &transform());
    // Switched off before the cell is made, so the template cell and the preloaded ones sit under
    // an inactive parent.
    holder->SetActive(false);
    GameObject* cell = platform::Instantiate(*prefab, &holder->transform(), false);
    if (!cell)
        return;
    mItemCell = cell;
    mItemPool = std::make_unique<platform::ObjectPool>(&holder->transform());
    mItemPool->SetFactory(cell);
    mItemPool->Preload(cell, kItemCellPreload);
    // Hands out a bare pointer while mItemPool keeps ownership, so OnDestroy has to withdraw it
    // before the pool goes.
    ItemCellPool::Publish(mItemPool.get(), cell, holder);
}

// Null for an index out of range, for a place left empty by a missing template, and for an object
// without a UIMainBase. Callers must test for it; OnClickMenu refuses to move to such a page.
UIMainBase* UIMain::Page(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(goPanels.size()))
        return nullptr;
    GameObject* page = goPanels[static_cast<size_t>(index)].Get();
    return page ? page->GetComponent<UIMainBase>() : nullptr;
}

// ---- Showing ----

void UIMain::OnEnable()
{
    // Subscribed before the requests below are sent, so their answers find a handler. OnDisable
    // drops all five, which keeps a later OnEnable from adding them twice.
    mSubscriptions.Listen("/battle/getMercenaryRewards", this, &UIMain::OnMercenaryRewards);
    mSubscriptions.Listen("/battle/claimMercenaryRewards", this, &UIMain::OnClaimMercenaryRewards);
    mSubscriptions.Listen("/battle/getDungeonRewards", this, &UIMain::OnDungeonRewards);
    mSubscriptions.Listen("/user/getReddot", this, &UIMain::OnRedDot);
    mSubscriptions.Listen("/getEvents", this, &UIMain::OnGetEvents);

    PopupManager::SetRootTransform(&transform());
    APIService::GetInventory();
    APIService::GetReddot();
    GameSoundManager::Instance()->PlayMusic(GameSoundManager::GameMusic::bgm_Lobby, 1.0f);
    // Also on every return from a run, with no OnDeactivate in between.
    if (UIMainBase* page = Page(mPrevMenuIdx))
        page->OnActivate();
    // Starts the reward chain: mercenary rewards first, and dungeon rewards only after an answer
    // with nothing to show.
    APIService::GetMercenaryRewards();

    if (NeedsPromotion(DataManager::Instance()->UserInfo["hero"]))
        PopupManager::Instance()->AddModalSelectNewClass(&transform());

    // Only the skill step is started from here; the party step is left to Start, which attaches
    // the overlay without calling StartTutorial.
    if (StoredTutorial() == kTutorialSkill)
        if (wgTutorial* overlay = AttachTutorial())
            overlay->StartTutorial();
}

void UIMain::Start()
{
    if (StoredTutorial() == kTutorialParty) {
        // The overlay starts the party tutorial on its own first frame; no banners then.
        AttachTutorial();
        return;
    }
    const std::string dontShow = platform::PlayerPrefs::GetString(ModalEvent::kDontShowKey);
    if (!dontShow.empty()) {
        // The stored text is the day on which the player turned the banners off. If it is today's,
        // no events are asked for; any other text is out of date, so it is deleted and the request
        // goes out.
        if (dontShow == ModalEvent::TodayText())
            return;
        platform::PlayerPrefs::DeleteKey(ModalEvent::kDontShowKey);
    }
    APIService::GetEvents();
}

void UIMain::OnDisable() { mSubscriptions.Reset(); }

void UIMain::OnDestroy()
{
    mSubscriptions.Reset();
    // The pool member still exists at this point, so the pointer is the one that was published, or
    // null if PreloadItemCells stopped early.
    ItemCellPool::Withdraw(mItemPool.get());
}

wgTutorial* UIMain::AttachTutorial()
{
    wgTutorial* overlay = TutorialManager::Instance()->mWgTutorial.Get();
    if (!overlay) {
        Log::Warning("[UIMain] a tutorial is due but there is no tutorial overlay");
        return nullptr;
    }
    // The overlay belongs to TutorialManager and is only moved under this screen; its local
    // position is then zeroed so that it sits at the lobby's origin.
    overlay->transform().SetParent(&transform(), false);
    overlay->transform().SetLocalPosition({ 0, 0, 0 });
    return overlay;
}

// ---- The start-up chain ----

void UIMain::OnMercenaryRewards(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // A failed answer has already ended the chain. With entries the dialog opens and nothing more
    // is requested here; an empty or missing list goes straight on to the dungeon rewards.
    if (HasEntries(json, "rewards"))
        PopupManager::Instance()->AddModalMercenaryReward(&transform(), json);
    else
        APIService::GetDungeonRewards();
}

void UIMain::OnClaimMercenaryRewards(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // The same fork for a claim, but on "items": what was received is shown, or the chain moves on
    // to the dungeon rewards.
    if (HasEntries(json, "items"))
        PopupManager::Instance()->AddModalMercenaryRewardItem(&transform(), json);
    else
        APIService::GetDungeonRewards();
}

void UIMain::OnDungeonRewards(const std::string&, const Json& json)
{
    if (AnswerSucceeded(json) && HasEntries(json, "rewards"))
        PopupManager::Instance()->AddModalDungeonReward(&transform(), json);
}

void UIMain::OnRedDot(const std::string&, const Json& json)
{
    const std::optional<RedDots> dots = RedDotsOf(json);
    if (!dots)
        return;
    platform::SetActive(objReddotShop, dots->shop);
    platform::SetActive(objReddotInventory, dots->inventory);
}

void UIMain::OnGetEvents(const std::string&, const Json& json)
{
    const Json events = json["events"];
    if (AnswerSucceeded(json) && events.IsArray() && events.Size() > 0)
        PopupManager::Instance()->AddModalEvent(&transform(), events);
}

// ---- Menu ----

void UIMain::OnClickMenu(int32_t nIdx)
{
    GameSoundManager::PlayButtonSound();
    // A press during a slide is dropped, not queued. A second slide would measure its offset from
    // content that is still moving.
    if (mAnimation || nIdx == mPrevMenuIdx)
        return;
    UIMainBase* next = Page(nIdx);
    if (!next) {
        Log::Warning("[UIMain::OnClickMenu] no page at menu index " + std::to_string(nIdx));
        return;
    }
    ShowAt(goMenuOn, mPrevMenuIdx, false);
    ShowAt(goMenuOn, nIdx, true);
    ShowAt(goMenuOff, mPrevMenuIdx, true);
    ShowAt(goMenuOff, nIdx, false);

    next->OnActivate();
    // mPrevMenuIdx still names the page being left, as it is changed further down. The new page is
    // activated before the old one is deactivated.
    if (UIMainBase* previous = Page(mPrevMenuIdx))
        previous->OnDeactivate();

    GameSoundManager::Instance()->PlaySFX(GameSoundManager::GameSound::snd_slide, 1.0f, 0, true);
    // Turns every page on, so that those passed on the way are visible as well; a slide from page
    // 0 to page 2 crosses page 1.
    OnEnterAnimation();

    GameObject* content = transContents.Get();
    GameObject* first = goPanels.size() > 1 ? goPanels[0].Get() : nullptr;
    GameObject* second = goPanels.size() > 1 ? goPanels[1].Get() : nullptr;
    if (content && first && second) {
        // The distance is measured between the first two pages in world positions, so it includes
        // any canvas scale. With a step of 10, going from page 0 to page 2 gives 10 * (0 - 2) =
        // -20: the content moves left and page 2 arrives in the middle.
        const float step = second->transform().position().x - first->transform().position().x;
        const float offset = step * static_cast<float>(mPrevMenuIdx - nIdx);
        platform::Tween::MoveBy(content, { offset, 0, 0 }, kSlideSeconds)
            .SetEase(platform::Ease::EaseInOutExpo)
            .OnComplete([this] { OnExitAnimation(); });
    } else {
        Log::Warning("[UIMain::OnClickMenu] no content or pages to slide");
    }
    // Set before OnExitAnimation runs below, because that method keeps the page at mPrevMenuIdx
    // active. With the old index it would hide the page just chosen.
    mPrevMenuIdx = nIdx;
    // Without a slide no completion callback comes, so the exit step is called directly; otherwise
    // mAnimation would stay true and block the menu.
    if (!content || !first || !second)
        OnExitAnimation();
    APIService::GetReddot();
}

void UIMain::OnEnterAnimation()
{
    mAnimation = true;
    for (const auto& page : goPanels)
        platform::SetActive(page, true);
}

void UIMain::OnExitAnimation()
{
    // Undoes OnEnterAnimation: the pages switched on for the slide go off again, except the
    // current one.
    for (size_t i = 0; i < goPanels.size(); ++i)
        platform::SetActive(goPanels[i], static_cast<int32_t>(i) == mPrevMenuIdx);
    mAnimation = false;
}

} // namespace velmora

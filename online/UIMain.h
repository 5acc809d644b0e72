#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/ObjectPool.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class UIMainBase;
class wgTutorial;

// The lobby, home screen of the "Main" scene: the top bar, the five menu pages side by side in
// one sliding content object, the bottom menu with its red dots. It is the popup root while it
// shows, and the object GoBattle hides and GoMain shows again, so everything it does on being
// shown runs again after every run:
//   subscribe its listeners, become the popup root, ask for the inventory and the red dots,
//   play the lobby music, activate the page on show, ask for the mercenary rewards (the reward
//   dialogs chain on in the listeners), offer the class promotion at level 40, and pick up the
//   skill tutorial.
// Once per load of the scene it also hands the party tutorial its place or offers the event
// banners, unless the player asked not to see them today.
//
// The scene names the pages' templates in menu order and the page shown first; the lobby makes
// the pages (and the top bar) from their templates when it is created, unless the scene lists
// the pages itself.
class UIMain : public platform::Component {
public:
    // Item cells made ahead for the pages' item grids.
    static constexpr int kItemCellPreload = 500;
    // The item cell's template.
    static constexpr std::string_view kItemCellTemplate = "wgEquipmentInInventory";
    // Seconds a page slide takes.
    static constexpr float kSlideSeconds = 0.5f;
    // The hero level from which an unpromoted class is offered its promotion.
    static constexpr int kPromotionLevel = 40;

    // Which menu dots a "/user/getReddot" answer asks for (presence of a key counts).
    struct RedDots {
        bool shop = false;      // "auction_result" or "shop_freechest"
        bool inventory = false; // "item_enchant"
    };
    // The dots of an answer; nothing when it holds no "reddot" object (the dots stay).
    static std::optional<RedDots> RedDotsOf(const platform::Json& answer);
    // Whether a hero record is due its promotion: "level" 40 or more and "classCode" 100, 200 or 300.
    static bool NeedsPromotion(const platform::Json& hero);

    // Menu button nIdx: switches to that page (button sound; nothing more during a slide or
    // for the page on show, or for an index without a page).
    void OnClickMenu(int32_t nIdx);
    // Marks the slide as running and shows every page.
    void OnEnterAnimation();
    // The slide's end: shows only the page on show and clears the mark.
    void OnExitAnimation();

    // Listeners, subscribed under the lobby while it is active.
    void OnMercenaryRewards(const std::string& cmd, const platform::Json& json);
    void OnClaimMercenaryRewards(const std::string& cmd, const platform::Json& json);
    void OnDungeonRewards(const std::string& cmd, const platform::Json& json);
    void OnRedDot(const std::string& cmd, const platform::Json& json);
    void OnGetEvents(const std::string& cmd, const platform::Json& json);

    // The page component at a menu index; null for an index without a page.
    UIMainBase* Page(int32_t index) const;
    // The pool the pages take their item cells from, and the cell it copies (null when the
    // cell's template is missing).
    platform::ObjectPool* ItemPool() const { return mItemPool.get(); }
    platform::GameObject* ItemCellPrototype() const { return mItemCell.Get(); }

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UIMain"; }

    std::vector<platform::Ref<platform::GameObject>> goMenuOn;
    std::vector<platform::Ref<platform::GameObject>> goMenuOff;
    std::vector<platform::Ref<platform::GameObject>> goPanels;
    platform::Ref<platform::GameObject> objReddotInventory;
    platform::Ref<platform::GameObject> objReddotShop;
    platform::Ref<platform::GameObject> transContents;
    int32_t mPrevMenuIdx = 0;
    bool mAnimation = false;

    // The menu buttons, per menu index.
    std::vector<platform::Ref<platform::Button>> btnMenus;
    // The menu buttons' labels: each holds its localisation term in the scene and shows its text.
    std::vector<platform::Ref<platform::Text>> txtMenus;
    // The pages' templates in menu order (template field "pageTemplates").
    platform::Json mPageTemplates;
    // Distance between neighbouring pages in the content object (template field "pageSpacing").
    float mPageSpacing = 1080;
    // Where the top bar is made from its template (template field "transTopUI").
    platform::Ref<platform::GameObject> transTopUI;

protected:
    // Screen ratio, top bar, pages, the menu's first look and the item cells.
    void Awake() override;
    // The showing steps.
    void OnEnable() override;
    // Once per load: the party tutorial or the event banners.
    void Start() override;
    // Drops the lobby's subscriptions.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MakeTopBar();
    void MakePages();
    void ShowMenuLook(int32_t index);
    void PreloadItemCells();
    // Moves the tutorial overlay under the lobby at (0, 0, 0); null when there is none.
    wgTutorial* AttachTutorial();

    std::unique_ptr<platform::ObjectPool> mItemPool;
    platform::Ref<platform::GameObject> mItemCell;
    Subscriptions mSubscriptions;
};

} // namespace velmora

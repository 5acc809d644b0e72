#pragma once

#include "foundation/Subscriptions.h"
#include "heroes/PreviewRequests.h"
#include "heroes/UpgradeTab.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Slider;
class Text;
}

namespace velmora {

class wgEnchantInfo;
class wgEquipmentInInventory;
class wgHeroEquipInventory;

// The enchanting tab of the inventory page: the player chooses an item in the tab's grid, the
// server tells the odds, and the item is enchanted either normally (a timed server task that
// the tab counts down on the server clock, finished early with crystals, claimed once its time
// is up, or cancelled) or at once for crystals (the premium enchant). Opening the tab asks the
// server for a task under way and resumes it.
//
// A task is held from the normal enchant's answer or the status answer until an answer on one
// of its three task paths ("/task/" + id + "/complete", "/claim", "/cancel"); each of those is
// subscribed when it is sent, after the store's own handler, and unsubscribed by its answer.
//
// The odds are asked for one item at a time: an item chosen while the odds of another are out
// is asked for when that answer comes, and that answer is dropped. The tab acts only on the
// answers to its own requests (the other tabs ask for the status too), and each action button
// sends once while its answer is out.
class wgEquipEnchant : public UpgradeTab {
public:
    enum class ENCHANT_STATE : int32_t { select = 0, info = 1, ing = 2, complete = 3 };

    // An item grid: the status answer subscribed, `select`, the status asked for; a pet grid:
    // `select` only. Then the odds and enchant answers are subscribed.
    void OnActivate() override;
    // Drops every subscription of the tab.
    void OnDeactivate() override { mSubscriptions.Reset(); }

    // The grid's item-chosen callback: a stone is refused ("info_rune_not_enchant_target"); while
    // an item is chosen only that item counts (dropped); an item at +20 is refused
    // ("enchant_max_lv"); otherwise it is chosen, marked, `info` at once, and its odds asked for.
    void SetItem(const platform::Json& itemInfo) override;
    // Drops the chosen item, only in `info`: `select`, its mark removed.
    void OnClickTargetItem(const platform::Json& itemInfo);

    // The bound buttons.
    void OnClickEnchant();
    void OnClickEnchantPrimium();
    void OnClickEnchantInfo();
    void OnClickComplete();
    void OnClickClaim();
    void OnClickCancel();
    // The cancel question's yes.
    void CancelEnchant();

    // The states' panels; each sets enchantState. Select also empties and hides the target
    // and drops the odds held for it.
    void SetStateSelect();
    void SetStateInfo();
    void SetStateIng();
    void SetStateComplete();

    // The answers.
    void EnchantState(const std::string& cmd, const platform::Json& json);
    void EnchantInfo(const std::string& cmd, const platform::Json& json);
    void EnchantStart(const std::string& cmd, const platform::Json& json);
    void EnchantComplete(const std::string& cmd, const platform::Json& json);
    void EnchantClaim(const std::string& cmd, const platform::Json& json);
    void EnchantCancel(const std::string& cmd, const platform::Json& json);

    // The running task's progress for its length T and R seconds left: 1 - R / T, full when
    // T is 0 or less.
    static float Progress(int64_t total, int64_t remain);
    // The task's length: "expectedEnded" minus "started", in whole seconds (0 when unreadable).
    static int64_t TaskSeconds(const platform::Json& task);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgEquipEnchant"; }

    platform::Ref<wgEquipmentInInventory> mTargetItem;
    platform::Ref<platform::GameObject> objPanelSelect;
    platform::Ref<platform::GameObject> objPanelEnchant;
    platform::Ref<platform::GameObject> objPanelIng;
    platform::Ref<platform::GameObject> objPanelComplete;
    platform::Ref<wgEnchantInfo> mEnchantInfo;
    platform::Ref<platform::Text> txtEnchantTime;
    platform::Ref<platform::Text> txtEnchantCrystal;
    platform::Ref<platform::Slider> sliderIngTime;
    platform::Ref<platform::Text> txtIngTime;
    platform::Ref<platform::Text> txtCompleteCrystal;
    platform::Ref<platform::Text> txtIngBeforeEnchant;
    platform::Ref<platform::Text> txtIngAfterEnchant;
    platform::Ref<platform::Text> txtIngGrateValue;
    platform::Ref<platform::Text> txtIngSuccessValue;
    platform::Ref<platform::Text> txtIngFailValue;
    platform::Ref<platform::Text> txtIngEpicfailValue;
    platform::Ref<platform::GameObject> objNormal;
    platform::Json echantInfo;
    platform::Json itemEnchant;
    ENCHANT_STATE enchantState = ENCHANT_STATE::select;

    // The buttons the template binds (the normal enchant's is the odds panel's objBtnEnchant).
    platform::Ref<platform::Button> btnEnchantPrimium;
    platform::Ref<platform::Button> btnEnchantInfo;
    platform::Ref<platform::Button> btnComplete;
    platform::Ref<platform::Button> btnClaim;
    platform::Ref<platform::Button> btnCancel;

protected:
    // Wires the grid, the target cell and the buttons.
    void Awake() override;
    // The countdown, in `ing` with a task held; odds held behind a dropped request go out.
    void Update() override;

private:
    // The chosen item's record, or an empty handle.
    platform::Json Chosen() const;
    std::string ChosenId() const;
    bool IsItemGrid() const;
    // Asks for the chosen item's odds unless those of another item are out.
    void AskOdds();
    // The held odds' level and normal odds in the running and finished panels; empty texts
    // while none are held.
    void FillTaskOdds();
    void ShowPanels(ENCHANT_STATE state);
    // Sends "/item/enchant" of the kind for the chosen item, once while one is out.
    void SendEnchant(int32_t enchantType);
    // Whether a request on one of the held task's paths waits for its answer.
    bool TaskRequestOut() const;
    // "/task/" + the held task's id + suffix, subscribed to the handler after the store's,
    // then sent; nothing without a held task.
    void SendTask(std::string_view suffix, int32_t taskState,
        void (wgEquipEnchant::*handler)(const std::string&, const platform::Json&), void (*send)(std::string_view));
    // The item dialog with the outcome's banner; nothing (logged) without an item record.
    void ShowResult(const platform::Json& item, const platform::Json& enchantResult);
    // What finishing and claiming answers share.
    void EndTask(const std::string& cmd, const platform::Json& json);
    // Removes the chosen item's mark and enters `select`.
    void DropChoice();
    // The held task's "_id".
    std::string TaskId() const;

    Subscriptions mSubscriptions;
    PreviewRequests mStatus { "/item/enchant/status" };
    PreviewRequests mOdds { "/item/enchant/info" };
    PreviewRequests mEnchants { "/item/enchant" };
};

} // namespace velmora

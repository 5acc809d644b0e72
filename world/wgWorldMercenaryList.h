#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "world/wgMercenarySlot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

// The heroes offered for hire on the field the carousel shows: one card per hero of the field
// answer, at least five with the empty ones, rebuilt unchecked for each new field. Up to three
// cards may be checked; each check or uncheck goes to the hero-info callback, which the page
// points at the carousel's party.
//
// Template fields: "traContents", "mMercenaryState" ("world" or "dungeon").
class wgWorldMercenaryList : public platform::Component {
public:
    enum class MERCENARY_LIST_STATE : int32_t { world = 0, dungeon = 1 };

    // The fewest cards a list shows, empty ones included.
    static constexpr int kMinimumCards = 5;
    // The most cards checked at once.
    static constexpr int kMaximumParty = 3;

    // Listens to the field answers, after the carousel did; a dungeon list never listens.
    void OnActivate();
    // Forgets the field listed and stops listening.
    void OnDeactivate();
    // Rebuilds the cards for a new field; a false answer or the field already listed keeps them.
    void OnGetFieldInfo(const std::string& cmd, const platform::Json& json);
    void SetHeroInfoCB(wgMercenarySlot::HeroInfoCallback callback) { mHeroInfoCB = std::move(callback); }
    // Whether the field shown is open, so that its cards may be checked.
    void SetActiveParty(bool bActiveParty) { mActiveParty = bActiveParty; }
    // Counts a card checked (bJoin) or unchecked.
    void SetHeroJoin(bool bJoin);
    // Whether one more card may be checked: fewer than three are, and the carousel is not
    // changing field (its slide would hide a figure added now and leave the card checked).
    bool GetHeroJoin() const { return mSelectPartyCnt < kMaximumParty && !(mFieldMoveCB && mFieldMoveCB()); }
    // Answers whether the carousel is changing field; set by the page with the other callbacks.
    void SetFieldMoveCB(std::function<bool()> callback) { mFieldMoveCB = std::move(callback); }

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgWorldMercenaryList"; }

    platform::Ref<platform::GameObject> traContents;
    int mFieldCode = 0;
    MERCENARY_LIST_STATE mMercenaryState = MERCENARY_LIST_STATE::world;
    std::vector<platform::Ref<wgMercenarySlot>> lstMercenarySlot;
    wgMercenarySlot::HeroInfoCallback mHeroInfoCB;
    bool mActiveParty = false;
    int mSelectPartyCnt = 0;
    std::function<bool()> mFieldMoveCB;

protected:
    void OnDestroy() override { mSubscriptions.Reset(); }

private:
    // Destroys every card under the container.
    void ClearCards();

    Subscriptions mSubscriptions;
};

} // namespace velmora

#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class ObjHero;

// The dungeon tab of the world map: the weekly league's countdown (to its end, or to the next
// league's start), the best floor of the league, the tickets left or the crystal price of an
// entry without one, and the buttons that enter the dungeon, open the hall of fame and show
// the dungeon's information. An entry the server grants hands over to the battle scene.
//
// Template fields: "objHero", "btnStart", "btnStartCP", "btnWaitingForNextDungeon", "btnHOF",
// "btnInfo", "objPortal", "objTime", "txtCP", "txtFloor", "txtTime", "txtTimeOnWaiting",
// "txtTicket".
class wgDungeonField : public platform::Component {
public:
    // Real seconds between two league requests once the next league's start has passed.
    static constexpr double kRepeatSeconds = 5;
    // Real seconds after which a request still unanswered no longer holds the next one back.
    static constexpr double kAnswerWaitSeconds = 10;

    // Listens to the league and entry answers, draws the own hero and asks for the league.
    void OnActivate();
    // Hides the portal and stops listening.
    void OnDeactivate();
    // Keeps a true answer and redraws the page from it.
    void OnDungeonInfo(const std::string& cmd, const platform::Json& json);
    // Redraws the page from the kept answer.
    void Refresh();
    // Updates the countdown texts; once the awaited league has begun, asks for it again.
    void RefreshTime();
    // Enters with a ticket.
    void OnClickStart();
    // Enters for crystals when the player has the price, else offers the way to the shop.
    void OnClickStartCP();
    // The hall of fame.
    void OnClickRanking();
    // The dungeon's information text.
    void OnClickInfo();
    // A granted entry the store kept: a dungeon run on the battle scene.
    void OnDungeonEnter(const std::string& cmd, const platform::Json& json);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgDungeonField"; }

    platform::Ref<ObjHero> objHero;
    platform::Ref<platform::Button> btnStart;
    platform::Ref<platform::Button> btnStartCP;
    platform::Ref<platform::Button> btnWaitingForNextDungeon;
    platform::Ref<platform::Button> btnHOF;
    platform::Ref<platform::Button> btnInfo;
    platform::Ref<platform::GameObject> objPortal;
    platform::Ref<platform::GameObject> objTime;
    platform::Ref<platform::Text> txtCP;
    platform::Ref<platform::Text> txtFloor;
    platform::Ref<platform::Text> txtTime;
    platform::Ref<platform::Text> txtTimeOnWaiting;
    platform::Ref<platform::Text> txtTicket;
    platform::Json mDungeonInfo;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { mSubscriptions.Reset(); }

private:
    // Sends "/dungeon/info" and notes when, so that repeats keep their pace.
    void RequestDungeonInfo();
    // Sends "/dungeon/enter" unless an entry is still waiting for its answer.
    void EnterDungeon();

    Subscriptions mSubscriptions;
    double mInfoRequestedAt = 0;
    bool mInfoAwaited = false;
    bool mEnterSent = false;
};

} // namespace velmora

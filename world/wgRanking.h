#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

class wgRankingParts;

// The current league's ranking beside the dungeon tab: the player's own line on top and one
// row per ranked player, rebuilt on every league answer. Touching a row looks its hero up and
// shows the hero's details; the hall of fame's look-ups land here too, since this list stays
// active under that dialog.
//
// Template fields: "mRankingParts", "treContent".
class wgRanking : public platform::Component {
public:
    // Listens to the league answers and to the hero look-ups; the dungeon page's request fills it.
    void OnActivate();
    // Stops listening.
    void OnDeactivate();
    // Keeps a true answer and rebuilds the lines from it.
    void OnDungeonInfo(const std::string& cmd, const platform::Json& json);
    // Rebuilds the own line and the rows from the kept answer.
    void Refresh();
    // A touched row: asks the server for that hero.
    void OnClickRankingHero(const std::string& heroId);
    // A true answer opens the hero's detail dialog.
    void OnGetHero(const std::string& cmd, const platform::Json& json);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgRanking"; }

    platform::Ref<wgRankingParts> mRankingParts;
    platform::Ref<platform::GameObject> treContent;
    platform::Json mDungeonInfo;

protected:
    void OnDestroy() override { mSubscriptions.Reset(); }

private:
    Subscriptions mSubscriptions;
};

} // namespace velmora

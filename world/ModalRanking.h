#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class wgRankingParts;

// The league's hall of fame: the ranking of one past week at a time, the player's own line of
// that week on top, and arrows to the weeks before and after. It starts on the server's
// default week and changes week only when the server answers for the new one. Touching a row
// looks the hero up; the dungeon tab's ranking list, active under the dialog, shows it.
//
// Template fields: "objBtnLeft", "objBtnRight", "txtTerm", "mRankingParts", "treContent", "btnOk".
class ModalRanking : public platform::Component {
public:
    // The arrows' indices, as OnClickArrow takes them.
    static constexpr int kArrowLeft = 2;
    static constexpr int kArrowRight = 3;

    // A true answer with its league: keeps the week and its neighbours, shows the arrows that
    // lead somewhere and redraws the lines.
    void OnGetHOF(const std::string& cmd, const platform::Json& json);
    // Redraws the own line, the rows and the title from the week kept.
    void SetInfo();
    // 2 asks for the week before, 3 for the week after; nothing for other values or a week
    // that does not exist.
    void OnClickArrow(int nIdx);
    // A touched row: asks the server for that hero.
    void OnClickRankingHero(const std::string& heroId);
    // The OK button and the back key: closes the dialog.
    void OnClickOk();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalRanking"; }

    platform::Ref<platform::GameObject> objBtnLeft;
    platform::Ref<platform::GameObject> objBtnRight;
    platform::Ref<platform::Text> txtTerm;
    platform::Ref<wgRankingParts> mRankingParts;
    platform::Ref<platform::GameObject> treContent;
    platform::Ref<platform::Button> btnOk;
    int mWeek = 0;
    int mPrevWeek = 0;
    int mNextWeek = 0;
    platform::Json mRankingList = platform::Json::Array();
    platform::Json mMyRanking = platform::Json::Array();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { mSubscriptions.Reset(); }

private:
    Subscriptions mSubscriptions;
};

} // namespace velmora

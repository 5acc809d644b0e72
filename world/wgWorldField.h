#pragma once

#include "foundation/Common.h"
#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class ObjHero;
class wgFieldInfo;

// The world tab's field carousel: three field cards with the field shown in the centre, the
// own hero and up to three hired heroes in front of it, the three difficulty buttons with their
// levels and locks, and the hard tries left. The arrows move to the neighbouring field with a
// short slide once the server has answered for it; the world-map button jumps to any cleared
// field at once; a difficulty button opens the field's details with the party.
//
// Template fields: "objFieldInfo", "mFieldInfoList", "objHero", "objParties", "objArrowLeft",
// "objArrowRight", "btnEasy", "btnNormal", "btnHard", "txtTry", "btnWorldMap".
class wgWorldField : public platform::Component {
public:
    // Receives whether the field shown is open to the player.
    using ActivePartyCallback = std::function<void(bool bActiveField)>;

    // Which difficulties of a field are open, from the player's cleared fields.
    struct Unlock {
        bool activeField = false;
        Common::DIFFICULTY difficulty = Common::DIFFICULTY::none;
    };
    // The unlock rule on its own: open on easy when nothing is cleared, open once the previous
    // field or the field itself is cleared, the difficulty after the highest one cleared open.
    static Unlock UnlockOf(const platform::Json& clearFields, const platform::Json& fieldInfo);

    // Seconds of the slide's parts: the figures fading out, the strip moving, fading back in.
    static constexpr float kFadeTime = 0.2f;
    static constexpr float kSlideTime = 0.5f;

    // Listens to the two world-map answers, shows the own hero and asks for the cleared fields.
    virtual void OnActivate();
    // Stops listening, hides the party and forgets the field shown, so that the next answer
    // draws it again; a move already asked for stays pending.
    void OnDeactivate();
    // Keeps the cleared fields and asks for the recent field.
    void OnGetFields(const std::string& cmd, const platform::Json& json);
    // Draws a new field, by the slide when an arrow asked for it.
    void OnGetFieldInfo(const std::string& cmd, const platform::Json& json);
    // Adds the hero to the party, or removes it when it stands there already (by "_id").
    void SetMercenary(const platform::Json& mercenaryInfo);
    void SetActivePartyCB(ActivePartyCallback callback) { mActivePartyCB = std::move(callback); }
    // Hands the records of the party shown to the centre card.
    void SetPartyFieldInfo();
    // The button works exactly when bActive; its lock image shows when it does not.
    static void SetBtnState(const platform::Ref<platform::Button>& btn, bool bActive);
    // An arrow: asks for the neighbouring field in that direction (Common::FIELD_DIRECTION).
    void OnClickArrowLR(int nIdx);
    // The world-map button: the overview dialog, whose choice goes to MoveField.
    void OnClickWorldMap();
    // Asks for a field to show at once, without the slide.
    void MoveField(int nFieldID);
    // A difficulty button (0 easy, 1 normal, 2 hard): the details of the field with the party.
    void OnClickFieldInfo(int nIdx);
    // Applies the unlock rule to the field shown and draws the buttons.
    void CheckActiveField();
    // Whether a move to another field is pending or sliding.
    bool IsFieldMoving() const { return mFieldMove; }

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgWorldField"; }

    platform::Ref<platform::GameObject> objFieldInfo;
    std::vector<platform::Ref<wgFieldInfo>> mFieldInfoList;
    platform::Ref<ObjHero> objHero;
    std::vector<platform::Ref<ObjHero>> objParties;
    platform::Ref<platform::GameObject> objArrowLeft;
    platform::Ref<platform::GameObject> objArrowRight;
    platform::Ref<platform::Button> btnEasy;
    platform::Ref<platform::Button> btnNormal;
    platform::Ref<platform::Button> btnHard;
    platform::Ref<platform::Text> txtTry;
    platform::Ref<platform::Button> btnWorldMap;
    int mFieldCode = 0;
    platform::Json mFieldInfo;
    platform::Json mNumLimits;
    Common::FIELD_DIRECTION mFiledMoveDir = Common::FIELD_DIRECTION::up;
    float mFieldDistance = 0;
    bool mFieldMove = false;
    platform::Json mClearFields;
    platform::Json mRecentFieldInfo;
    platform::Json mMercenaryList;
    bool mActiveField = false;
    Common::DIFFICULTY mDifficulty = Common::DIFFICULTY::none;
    ActivePartyCallback mActivePartyCB;

protected:
    void Awake() override;
    void Start() override;
    // Hiding the carousel mid-slide lands it on the new field at once.
    void OnDisable() override;
    void OnDestroy() override { mSubscriptions.Reset(); }

    // Starts the slide to the field in mFieldInfo, the way an arrow's answer does.
    void StartFieldMove();
    // Whether a slide is under way (past its start, not yet ended).
    bool IsSliding() const { return mMovePhase != MovePhase::idle; }
    // Finishes a slide at once from the part it had reached.
    void CompleteMove();
    // The hero a card is drawn with, and whether the own hero is shown after a slide: the
    // user's hero, always, on the world tab.
    virtual platform::Json CardHero() const { return OwnHero(); }
    virtual bool ShowsOwnHero() const { return true; }
    // The user's own hero record.
    static platform::Json OwnHero();

    Subscriptions mSubscriptions;

private:
    // How far a slide has come, so that one cut short can be finished from there.
    enum class MovePhase { idle, fading, sliding, settling };

    // The slide to the field just received, in its three timed parts.
    platform::Sequence OnFieldMoveEnd();
    // The slide's parts; each runs once per move, in order.
    void MoveShowIncoming();
    void MoveRotateCards();
    void MoveEnd();
    bool MovingToPrev() const { return mFiledMoveDir != Common::FIELD_DIRECTION::right; }
    wgFieldInfo* Card(int index) const;
    void HideParty();

    platform::SequenceHandle mMoveSequence;
    platform::Tween mSlide;
    MovePhase mMovePhase = MovePhase::idle;
    platform::Vec3 mStripTarget;
};

} // namespace velmora

/*
 * Shows one field at a time on the centre card and changes it when the server answers. Activation
 * requests the cleared fields, whose answer requests the recent field, whose answer is drawn.
 * OnGetFieldInfo is the meeting point: it stores the field, applies the unlock rule, then either
 * draws at once or starts a timed slide if an arrow set mFieldMove. mMovePhase records how far
 * that slide has come, so CompleteMove can run the remaining steps when it is cut short. The party
 * has no list of its own; it is whichever figures in objParties are active.
 */
#include "world/wgWorldField.h"

#include "foundation/DataManager.h"
#include "foundation/EffectManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/ScriptManager.h"
#include "foundation/net/APIService.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"
#include "world/wgFieldInfo.h"

#include <algorithm>
#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Ref;
using platform::Vec3;

VELMORA_REGISTER_COMPONENT(wgWorldField)

namespace {

// Doubles as the test for party membership: an active figure is in the party, a hidden or unset
// one is not.
bool Visible(const Ref<ObjHero>& figure) { return figure && figure->gameObject().activeSelf(); }

void SetButtonLevel(const Ref<platform::Button>& btn, int level)
{
    platform::Button* button = btn.Get();
    platform::Transform* label = button ? button->transform().Find("txtLv") : nullptr;
    if (platform::Text* text = label ? label->gameObject().GetComponent<platform::Text>() : nullptr)
        text->SetText("Lv. <color=white>" + std::to_string(level) + "</color>");
}

} // namespace

wgWorldField::Unlock wgWorldField::UnlockOf(const Json& clearFields, const Json& fieldInfo)
{
    Unlock unlock;
    // With nothing cleared yet the answer does not depend on the field: whichever is asked about
    // is open on easy.
    if (!clearFields.IsArray() || clearFields.Size() == 0)
        return { true, Common::DIFFICULTY::easy };
    const int code = fieldInfo["code"].AsInt();
    const int prev = fieldInfo["prev"].AsInt();
    // Lifts the difficulty only from atMost or below, so the order of the pairs does not matter.
    // This relies on DIFFICULTY being declared in rising order. For code 7 with prev 6, the pairs
    // [6,3] and [7,1] end on normal either way round: easy then normal, or normal first, which the
    // easy step leaves alone.
    auto raise = [&](Common::DIFFICULTY to, Common::DIFFICULTY atMost) {
        if (unlock.difficulty <= atMost)
            unlock.difficulty = to;
    };
    for (const Json& pair : clearFields.Items()) {
        const int clearedCode = pair[0].AsInt();
        const int cleared = pair[1].AsInt();
        // A field that names no previous one (prev 0) is not opened by a pair of code 0.
        if (clearedCode == prev && prev != 0) {
            // Any clear of the previous field is enough, whatever its difficulty, and it opens no
            // more than easy here.
            unlock.activeField = true;
            raise(Common::DIFFICULTY::easy, Common::DIFFICULTY::none);
        } else if (clearedCode == code) {
            unlock.activeField = true;
            if (cleared == 1)
                raise(Common::DIFFICULTY::normal, Common::DIFFICULTY::easy);
            else if (cleared == 2)
                raise(Common::DIFFICULTY::hard, Common::DIFFICULTY::normal);
            else if (cleared == 3)
                unlock.difficulty = Common::DIFFICULTY::max;
        }
    }
    return unlock;
}

void wgWorldField::Bind(platform::Binder& b)
{
    b.Ref("objFieldInfo", objFieldInfo);
    b.RefList("mFieldInfoList", mFieldInfoList);
    b.Ref("objHero", objHero);
    b.RefList("objParties", objParties);
    b.Ref("objArrowLeft", objArrowLeft);
    b.Ref("objArrowRight", objArrowRight);
    b.Ref("btnEasy", btnEasy);
    b.Ref("btnNormal", btnNormal);
    b.Ref("btnHard", btnHard);
    b.Ref("txtTry", txtTry);
    b.Ref("btnWorldMap", btnWorldMap);
}

void wgWorldField::Awake()
{
    platform::OnClick(objArrowLeft, [this] { OnClickArrowLR(static_cast<int>(Common::FIELD_DIRECTION::left)); });
    platform::OnClick(objArrowRight, [this] { OnClickArrowLR(static_cast<int>(Common::FIELD_DIRECTION::right)); });
    platform::OnClickEach({ btnEasy, btnNormal, btnHard }, [this](int index) { OnClickFieldInfo(index); });
    platform::OnClick(btnWorldMap, this, &wgWorldField::OnClickWorldMap);
}

void wgWorldField::Start()
{
    // The gap between the first two cards is the length of every slide step. The third card is
    // assumed to stand at the same distance, since the rotation moves a card by three gaps.
    if (wgFieldInfo* left = Card(0); left && Card(1))
        mFieldDistance = Card(1)->transform().position().x - left->transform().position().x;
}

void wgWorldField::OnDisable()
{
    CompleteMove();
}

Json wgWorldField::OwnHero() { return DataManager::Instance()->UserInfo["hero"]; }

wgFieldInfo* wgWorldField::Card(int index) const
{
    // Gives null for an index outside the list as well as for an unset entry, so callers test the
    // result.
    return index >= 0 && index < static_cast<int>(mFieldInfoList.size()) ? mFieldInfoList[index].Get() : nullptr;
}

void wgWorldField::OnActivate()
{
    // Listening starts before the request at the end, so that its answer finds a handler.
    mSubscriptions.Listen("/worldmap/getFields", this, &wgWorldField::OnGetFields);
    mSubscriptions.Listen("/worldmap/getFieldInfo", this, &wgWorldField::OnGetFieldInfo);
    if (ObjHero* hero = objHero.Get())
        hero->SetHero(OwnHero(), true);
    APIService::GetFields();
}

void wgWorldField::OnDeactivate()
{
    mSubscriptions.Reset();
    HideParty();
    mFieldCode = 0;
}

void wgWorldField::HideParty()
{
    for (const auto& figure : objParties)
        platform::SetActive(figure, false);
}

void wgWorldField::OnGetFields(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // Stored before the field is requested, because CheckActiveField judges that field against
    // this list.
    mClearFields = json["availableFields"];
    mRecentFieldInfo = json["recentFieldInfo"];
    APIService::GetFieldInfo(mRecentFieldInfo["code"].AsInt());
}

void wgWorldField::OnGetFieldInfo(const std::string&, const Json& json)
{
    // An answer that brings no new field ends an arrow's move that has not started, so the
    // arrows work again; a slide already under way is left to finish.
    const bool sliding = mMovePhase != MovePhase::idle;
    if (!AnswerSucceeded(json)) {
        mFieldMove = mFieldMove && sliding;
        return;
    }
    mFieldInfo = json["fieldInfo"];
    if (mFieldInfo["code"].AsInt() == mFieldCode) {
        mFieldMove = mFieldMove && sliding;
        return;
    }
    // The code, the field and the limits must all be set before CheckActiveField, which reads each
    // of them.
    mFieldCode = mFieldInfo["code"].AsInt();
    mNumLimits = json["numLimits"];
    mMercenaryList = json["mercenaryList"];
    CheckActiveField();

    if (sliding) {
        // The slide under way lands on the field it was started for; the newer answer is the
        // field shown from now on, drawn on the centre card once the slide is done.
        CompleteMove();
    } else if (mFieldMove) {
        // The slide draws the incoming card itself, so the direct drawing below is skipped.
        StartFieldMove();
        return;
    }
    HideParty();
    // All three cards take the new field, but only the centre one gets a hero; the others get an
    // empty record.
    for (int i = 0; i < static_cast<int>(mFieldInfoList.size()); ++i)
        if (wgFieldInfo* card = Card(i))
            card->SetFieldInfo(mFieldInfo, i == 1 ? OwnHero() : Json());
    if (wgFieldInfo* centre = Card(1))
        centre->SetDifficulty(static_cast<int>(mDifficulty));
    SetPartyFieldInfo();
}

void wgWorldField::CheckActiveField()
{
    const Unlock unlock = UnlockOf(mClearFields, mFieldInfo);
    mActiveField = unlock.activeField;
    mDifficulty = unlock.difficulty;
    if (mActivePartyCB)
        mActivePartyCB(mActiveField);

    const int difficulty = static_cast<int>(mDifficulty);
    const Ref<platform::Button> buttons[] = { btnEasy, btnNormal, btnHard };
    for (int i = 0; i < 3; ++i) {
        SetBtnState(buttons[i], false);
        // A button opens when the difficulty's number exceeds its index: 2 opens easy and normal
        // and leaves hard locked.
        SetBtnState(buttons[i], difficulty > i);
        // The script counts difficulties from 1 and the buttons from 0. The label adds the index
        // to the script's level, so a level of 30 for hard is shown as 32.
        const int level = ScriptManager::Instance()->GetField(mFieldCode, i + 1)["level"].AsInt();
        SetButtonLevel(buttons[i], level + i);
    }
    // Entry 2 belongs to the hard button; [3, 5] is shown as "3/5".
    const Json hard = mNumLimits[2];
    platform::SetText(txtTry, hard[0].AsString() + "/" + hard[1].AsString());
}

void wgWorldField::SetBtnState(const Ref<platform::Button>& btn, bool bActive)
{
    platform::Button* button = btn.Get();
    if (!button)
        return;
    button->SetInteractable(bActive);
    if (platform::Transform* lock = button->transform().Find("imgLock"))
        lock->gameObject().SetActive(!bActive);
}

void wgWorldField::SetMercenary(const Json& mercenaryInfo)
{
    const std::string id = mercenaryInfo["_id"].AsString();
    // Hidden figures are left out of the match, since one may still hold the record of a hero
    // removed earlier.
    auto standing = std::find_if(objParties.begin(), objParties.end(),
        [&](const Ref<ObjHero>& figure) { return Visible(figure) && figure->GetHeroInfo()["_id"].AsString() == id; });
    if (standing != objParties.end()) {
        platform::SetActive(*standing, false);
    } else {
        // An unset entry also counts as not visible, so it is ruled out first; the figure found is
        // dereferenced below. When every figure is taken, the party stays as it is.
        auto free = std::find_if(objParties.begin(), objParties.end(),
            [](const Ref<ObjHero>& figure) { return figure && !Visible(figure); });
        if (free != objParties.end()) {
            (*free)->SetHero(mercenaryInfo, true);
            platform::SetActive(*free, true);
        }
    }
    SetPartyFieldInfo();
}

void wgWorldField::SetPartyFieldInfo()
{
    Json party = Json::Array();
    for (const auto& figure : objParties)
        if (Visible(figure))
            party.Add(figure->GetHeroInfo());
    if (wgFieldInfo* centre = Card(1))
        centre->SetParty(party);
}

void wgWorldField::OnClickArrowLR(int nIdx)
{
    if (mFieldMove)
        return;
    const auto direction = static_cast<Common::FIELD_DIRECTION>(nIdx);
    // Any direction other than right reads "prev", in step with MovingToPrev, so the slide runs
    // towards the field requested.
    const int neighbour = mFieldInfo[direction == Common::FIELD_DIRECTION::right ? "next" : "prev"].AsInt();
    // The first and the last field have no neighbour on one side: nothing to ask for.
    if (neighbour == 0)
        return;
    mFiledMoveDir = direction;
    // Set before the request, because the answer slides only if it finds this flag; until the move
    // ends it also blocks the arrows and difficulty buttons.
    mFieldMove = true;
    APIService::GetFieldInfo(neighbour);
}

void wgWorldField::OnClickWorldMap()
{
    GameSoundManager::PlayButtonSound();
    PopupManager::Instance()->AddModalWorldMap(&transform(), mFieldInfo, mClearFields,
        [this](int fieldCode) { MoveField(fieldCode); });
}

void wgWorldField::MoveField(int nFieldID)
{
    // Leaves mFieldMove alone, so with no arrow's move pending the answer is drawn directly.
    APIService::GetFieldInfo(nFieldID);
}

void wgWorldField::OnClickFieldInfo(int nIdx)
{
    if (mFieldMove)
        return;
    if (nIdx == 2 && mNumLimits[2][0].AsInt() == 0) {
        PopupManager::Instance()->AddModalInfo(&transform(), platform::Localization::Get("info_hard_mode_empty"));
        return;
    }
    // A difficulty of 2 lets indexes 0 and 1 through. The dialog below receives the index plus 1,
    // the same numbering the script uses.
    if (nIdx >= static_cast<int>(mDifficulty))
        return;
    GameSoundManager::PlayButtonSound();
    Json party = Json::Array();
    for (const auto& figure : objParties)
        if (Visible(figure))
            party.Add(figure->GetHeroInfo());
    PopupManager::Instance()->AddModalFieldInfo(&transform(), mFieldCode, nIdx + 1, party);
}

void wgWorldField::StartFieldMove()
{
    // Leaves idle before the sequence starts, so a newer answer or a hide during the fade is
    // handled by CompleteMove.
    mMovePhase = MovePhase::fading;
    mMoveSequence = StartSequence(OnFieldMoveEnd());
}

// The figures fade until 0.2 s, the strip slides until 0.7 s, and the cards rotate while the own
// hero fades in until 0.9 s. The arrows stay hidden throughout.
platform::Sequence wgWorldField::OnFieldMoveEnd()
{
    platform::SetActive(objArrowLeft, false);
    platform::SetActive(objArrowRight, false);
    EffectManager* effects = EffectManager::Instance();
    if (objHero)
        effects->FadeOutPenel(&objHero->gameObject(), kFadeTime);
    for (const auto& figure : objParties)
        if (Visible(figure))
            effects->FadeOutPenel(&figure->gameObject(), kFadeTime);
    co_await platform::Wait(kFadeTime);

    MoveShowIncoming();
    co_await platform::Wait(kSlideTime);

    MoveRotateCards();
    if (objHero && ShowsOwnHero())
        EffectManager::Instance()->FadeInPenel(&objHero->gameObject(), kFadeTime);
    co_await platform::Wait(kFadeTime);

    MoveEnd();
}

void wgWorldField::MoveShowIncoming()
{
    mMovePhase = MovePhase::sliding;
    if (wgFieldInfo* incoming = Card(MovingToPrev() ? 0 : 2)) {
        incoming->SetFieldInfo(mFieldInfo, CardHero());
        incoming->SetDifficulty(static_cast<int>(mDifficulty));
    }
    if (GameObject* strip = objFieldInfo.Get()) {
        // To reach the previous field the strip moves right: with a gap of 10, the left card goes
        // from -10 to the centre at 0. The next field takes the opposite sign.
        const float offset = MovingToPrev() ? mFieldDistance : -mFieldDistance;
        mStripTarget = strip->transform().position() + Vec3 { offset, 0, 0 };
        mSlide = platform::Tween::MoveTo(strip, mStripTarget, kSlideTime).SetEase(platform::Ease::EaseInOutExpo);
    }
}

void wgWorldField::MoveRotateCards()
{
    mMovePhase = MovePhase::settling;
    if (mFieldInfoList.size() == 3) {
        auto& cards = mFieldInfoList;
        const float d = mFieldDistance;
        if (MovingToPrev()) {
            // Keeps index 1 as the centre card. Towards the previous field, A, B, C become C, A,
            // B; with a gap of 10 they stand at 0, 10 and 20 after the slide, and C jumps by -30
            // to -10, left of A.
            std::rotate(cards.begin(), cards.begin() + 2, cards.end());
            if (wgFieldInfo* far = cards[0].Get())
                far->transform().SetPosition(far->transform().position() + Vec3 { -3 * d, 0, 0 });
        } else {
            std::rotate(cards.begin(), cards.begin() + 1, cards.end());
            if (wgFieldInfo* far = cards[2].Get())
                far->transform().SetPosition(far->transform().position() + Vec3 { 3 * d, 0, 0 });
        }
    }
    if (mActiveField)
        HideParty();
    // Has to follow the rotation, since the centre card is a different one from then on.
    SetPartyFieldInfo();
}

void wgWorldField::MoveEnd()
{
    mMovePhase = MovePhase::idle;
    platform::SetActive(objArrowLeft, true);
    platform::SetActive(objArrowRight, true);
    mFieldMove = false;
}

void wgWorldField::CompleteMove()
{
    if (mMovePhase == MovePhase::idle)
        return;
    // Stopped first, so that the waiting sequence does not repeat the steps run below.
    mMoveSequence.Stop();
    // MoveShowIncoming sets the phase to sliding, so a move cut short in its fade falls through
    // into the next block as well.
    if (mMovePhase == MovePhase::fading)
        MoveShowIncoming();
    if (mMovePhase == MovePhase::sliding) {
        mSlide.Stop(true);
        // The next slide's target is measured from the strip's position, so a strip left short
        // would put every later field off centre.
        if (GameObject* strip = objFieldInfo.Get())
            strip->transform().SetPosition(mStripTarget);
        MoveRotateCards();
    }
    if (objHero) {
        // The fade of the cut-short slide may still be running: the figure is shown whole.
        platform::Tween::StopAll(&objHero->gameObject());
        platform::SetActive(objHero, ShowsOwnHero());
    }
    MoveEnd();
}

} // namespace velmora

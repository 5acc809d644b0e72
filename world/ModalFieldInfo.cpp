/*
 * Requests the details of one field, shows them with the gains the party may expect, and starts
 * the run. SetInfo supplies the field, difficulty and party that Start's request and all later
 * steps use. The details answer fills mFieldInfo, from which the gains are worked out. Pressing
 * start only sends a request; the battle scene opens later, when the entry answer has arrived and
 * the store holds it.
 */
#include "world/ModalFieldInfo.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/ScriptManager.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalFieldInfo)

namespace {

// The first and last chest codes, both included. A field record has its chest chances under these
// numbers as member names.
constexpr int kFirstChest = 301001;
constexpr int kLastChest = 301010;

struct GapFactors {
    float xp = 1;
    float drop = 1;
};

// The factors of the last level-gap row whose gap is at most g, walking the rows in table
// order and stopping at the first one above g; 1 and 1 below every row.
GapFactors GapFactorsOf(const Json& gapRows, int gap)
{
    // The rows must be sorted by rising gap, as the walk ends at the first larger one. With gaps
    // 0, 3 and 5, a gap of 4 takes row 0, then row 3, and stops at 5, so row 3 counts. A gap of -2
    // stops at once and keeps 1 and 1.
    GapFactors factors;
    for (const Json& row : gapRows.Items()) {
        if (row["level_gap"].AsInt() > gap)
            break;
        factors.xp = row["xp"].AsFloat();
        factors.drop = row["drop"].AsFloat();
    }
    return factors;
}

std::string Upper(std::string text)
{
    // The unsigned char matters: std::toupper is undefined for negative values other than EOF,
    // which a signed char can give for non-ASCII bytes. The change goes byte by byte, so it is
    // meant for single-byte letters.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

ModalFieldInfo::ExpectedGains ModalFieldInfo::CalcExpProb(const Json& fieldInfo, int difficulty, int ownLevel,
    const Json& parties)
{
    // All steps stay in float and in this order. Another order or double precision can change the
    // last bits, and the floor at the end can turn that into a whole point.
    const float x = static_cast<float>(fieldInfo["xp"].AsInt());
    float s = 0;
    for (int code = kFirstChest; code <= kLastChest; ++code)
        s = s + fieldInfo[std::to_string(code)].AsFloat();

    // The party list holds only the hired heroes, so 1 is added for the player's own: two hired
    // heroes read the row for 3.
    const int heroes = static_cast<int>(parties.IsArray() ? parties.Size() : 0) + 1;
    const Json sizeRow = ScriptManager::Instance()->GetFieldOption_1(heroes);
    float ox = 1;
    float od = 1;
    if (sizeRow.IsObject()) {
        ox = sizeRow["xp"].AsFloat();
        od = sizeRow["drop"].AsFloat();
    } else {
        platform::Log::Warning("ModalFieldInfo: no party-size row for " + std::to_string(heroes) + " heroes; counted as 1");
    }

    // The same offsets as the difficulty buttons' level labels.
    const int offset = std::clamp(difficulty, 1, 3) - 1;
    // The offset makes the field count as 0, 1 or 2 levels higher. At field level 10 on difficulty
    // 2, a hero of level 15 has a gap of 15 - 10 - 1 = 4.
    const int fieldLevel = fieldInfo["level"].AsInt();
    const Json gapRows = ScriptManager::Instance()->GetFieldOption_2();
    const GapFactors own = GapFactorsOf(gapRows, ownLevel - fieldLevel - offset);
    float e = x * ox;
    e = e * own.xp;
    float d = s * od;
    d = d * own.drop;
    // The factors multiply rather than average, so each hero's gap affects the whole party. With
    // 200 experience, a size factor of 1.5, an own factor of 1 and one hired hero at 0.5, the
    // result is 150.
    if (parties.IsArray())
        for (const Json& hero : parties.Items()) {
            const GapFactors factors = GapFactorsOf(gapRows, hero["level"].AsInt() - fieldLevel - offset);
            e = e * factors.xp;
            d = d * factors.drop;
        }
    // The chance is a fraction until here: 0.257 becomes 25.7 and shows as 25. Nothing caps it, so
    // a sum of 1.2 shows as 120.
    const float percent = d * 100.0f;
    return { static_cast<int>(std::floor(e)), static_cast<int>(std::floor(percent)) };
}

void ModalFieldInfo::Bind(platform::Binder& b)
{
    b.Ref("txtFieldName", txtFieldName);
    b.Ref("imgDifficulty", imgDifficulty);
    b.Ref("txtDifficulty", txtDifficulty);
    b.Ref("txtLevel", txtLevel);
    b.Ref("txtParty", txtParty);
    b.Ref("txtSize", txtSize);
    b.Ref("txtMonster", txtMonster);
    b.Ref("txtExp", txtExp);
    b.Ref("txtDropRate", txtDropRate);
    b.Ref("btnStart", btnStart);
    b.Ref("btnClose", btnClose);
}

void ModalFieldInfo::Awake()
{
    platform::OnClick(btnStart, this, &ModalFieldInfo::OnClickStart);
    platform::OnClick(btnClose, this, &ModalFieldInfo::OnClickClose);
}

void ModalFieldInfo::SetInfo(int fieldCode, int difficulty, Json parties)
{
    mFieldCode = fieldCode;
    mDifficulty = difficulty;
    // Anything but an array becomes an empty one, so later loops over mParties need no check of
    // their own.
    mParties = parties.IsArray() ? std::move(parties) : Json::Array();
}

void ModalFieldInfo::Start()
{
    // Both listeners are in place before the request goes out, so its answer cannot be missed.
    // SetInfo must have run by now, because the request reads its values.
    mSubscriptions.Listen("/worldmap/getFieldDetailInfo", this, &ModalFieldInfo::OnGetFieldInfo);
    mSubscriptions.Listen("/battle/enter/field", this, &ModalFieldInfo::OnEnterField);
    APIService::GetFieldDetailInfo(mFieldCode, static_cast<Common::DIFFICULTY>(mDifficulty));
}

void ModalFieldInfo::Update()
{
    // The key is tested first, so TakeBackKey is asked only on a real press and decides whether
    // this dialog gets it.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClose();
}

void ModalFieldInfo::OnGetFieldInfo(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // Stored first because the texts below and CalcExpProb read the member, not the answer.
    mFieldInfo = json["fieldInfo"];
    platform::SetText(txtFieldName, platform::Localization::Get("field_" + mFieldInfo["code"].AsString()));
    if (platform::Image* flag = imgDifficulty.Get())
        flag->SetSprite(ResourcesManager::GetDifficultyIcon(static_cast<Common::DIFFICULTY>(mDifficulty)));
    platform::SetText(txtDifficulty, Upper(platform::Localization::Get("difficulty_" + std::to_string(mDifficulty))));
    platform::SetText(txtLevel, mFieldInfo["level"].AsString());
    platform::SetText(txtSize, mFieldInfo["size"].AsString() + " x " + mFieldInfo["size"].AsString());
    platform::SetText(txtMonster, mFieldInfo["monster_min"].AsString() + " ~ " + mFieldInfo["monster_max"].AsString());
    // Only 2 and 3 have their own text; any other difficulty shows "1~2".
    platform::SetText(txtParty, mDifficulty == 2 ? "2~3" : mDifficulty == 3 ? "3~4" : "1~2");
    CalcExpProb();
}

void ModalFieldInfo::CalcExpProb()
{
    // The own hero's level comes from the store, since mParties does not include that hero.
    const int ownLevel = DataManager::Instance()->UserInfo["hero"]["level"].AsInt();
    const ExpectedGains gains = CalcExpProb(mFieldInfo, mDifficulty, ownLevel, mParties);
    platform::SetText(txtExp, std::to_string(gains.exp));
    platform::SetText(txtDropRate, std::to_string(gains.dropPercent) + " %");
}

void ModalFieldInfo::OnClickStart()
{
    GameSoundManager::PlayButtonSound();
    // Each entry spends a try: a second press waits for the first answer, or for the request
    // to be given up in the retry dialog.
    if (QRXNetwork::Instance()->IsWaiting("/battle/enter/field"))
        return;
    DataManager* store = DataManager::Instance();
    const Json inventory = store->InventoryInfo;
    const size_t items = inventory.IsArray() ? inventory.Size() : 0;
    // An inventory exactly at its capacity may enter: 50 items of 50 pass, 51 do not. The max
    // keeps a negative capacity from becoming a huge size_t, which would let any count through.
    if (static_cast<size_t>(std::max(0, store->GetInventoryCapacity())) < items) {
        PopupManager::Instance()->AddModalInfo(&transform(), platform::Localization::Get("not_enough_inventory"));
        return;
    }
    std::vector<std::string> ids;
    // Only the hired heroes' ids are sent, in party order; without any the list is empty.
    for (const Json& hero : mParties.Items())
        ids.push_back(hero["_id"].AsString());
    APIService::EnterField(mFieldCode, static_cast<Common::DIFFICULTY>(mDifficulty), ids);
}

void ModalFieldInfo::OnEnterField(const std::string&, const Json& json)
{
    // A refused entry leaves the dialog open, so the player can press start again.
    if (!AnswerSucceeded(json))
        return;
    DataManager* store = DataManager::Instance();
    // The store refuses a run of the wrong shape and keeps the one it had; only a run it kept
    // may start, or the battle scene would play the previous one.
    if (!(store->mFieldInfo.AreaInfo == json)) {
        platform::Log::Warning("ModalFieldInfo: the store did not keep the /battle/enter/field answer; no run starts");
        return;
    }
    // The flag is set before the scene change, so the battle scene finds a field run and not a
    // dungeon left from earlier.
    store->mIsDungeon = false;
    GameSceneManager::GoBattle();
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalFieldInfo::OnClickClose()
{
    PopupManager::Instance()->CloseModal(&gameObject());
}

GameObject* PopupManager::AddModalFieldInfo(Transform* parent, int fieldCode, int difficulty, Json parties)
{
    // The party list is moved out through a reference, so the lambda must run once, before this
    // function returns.
    return OpenDialog<ModalFieldInfo>(parent, "ModalFieldInfo", [&](ModalFieldInfo& modal) {
        modal.SetInfo(fieldCode, difficulty, std::move(parties));
    });
}

} // namespace velmora

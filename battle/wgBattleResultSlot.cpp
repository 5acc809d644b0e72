/*
 * Fills one hero's result row by setting its entry against those of the whole party. SetResult
 * reads positions 3 to 5 for the numbers and bars, ranks the hero by position 6 and passes its
 * chest codes on to the icon helper. Bars are measured against a scale taken from all entries, so
 * their lengths can be compared from row to row. Awake has to run before SetResult, as it saves
 * the letter's template colour and hides the glow that only the top rank turns on.
 */
#include "battle/wgBattleResultSlot.h"

#include "foundation/ChestIcons.h"
#include "foundation/Common.h"
#include "foundation/GameSoundManager.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/UiGlue.h"

#include <algorithm>
#include <limits>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgBattleResultSlot)

using platform::Color;
using platform::GameObject;
using platform::Json;

namespace {

// Reads the number as a double and cuts it toward zero, so 12.9 counts as 12.
int64_t Value(const Json& entry, size_t position) { return static_cast<int64_t>(entry[position].AsDouble()); }

} // namespace

void wgBattleResultSlot::Bind(platform::Binder& b)
{
    b.Ref("objHero", objHero);
    // The three values are two parallel lists in the template, in the order dealt, taken, healed.
    std::vector<platform::Ref<platform::Slider>> sliders;
    std::vector<platform::Ref<platform::Text>> texts;
    // The class keeps pairs but the template lists are bound separately, so the pairs are split
    // here and joined again after binding.
    for (const auto& value : resultValue) {
        sliders.push_back(value.sliderValue);
        texts.push_back(value.txtValue);
    }
    b.RefList("resultSliders", sliders);
    b.RefList("resultTexts", texts);
    // The longer list sets the size and a missing partner becomes null: three sliders with two
    // texts give three pairs, the last without a text.
    resultValue.resize(std::max(sliders.size(), texts.size()));
    for (size_t i = 0; i < resultValue.size(); ++i) {
        resultValue[i].sliderValue = i < sliders.size() ? sliders[i] : nullptr;
        resultValue[i].txtValue = i < texts.size() ? texts[i] : nullptr;
    }
    b.Ref("txtRank", txtRank);
    b.Ref("objEffectBack", objEffectBack);
    b.Ref("objChests", objChests);
    b.Ref("btnGood", btnGood);
}

void wgBattleResultSlot::Awake()
{
    if (platform::Text* rank = txtRank.Get())
        mRankColor = rank->color();
    platform::SetActive(objEffectBack, false);
    platform::OnClick(btnGood, this, &wgBattleResultSlot::OnClickGood);
}

void wgBattleResultSlot::OnClickGood() { GameSoundManager::PlayButtonSound(); }

void wgBattleResultSlot::SetHero(const Json& hero)
{
    ObjHero* figure = objHero.Get();
    if (!figure)
        return;
    figure->SetHero(hero, true);
    if (platform::SkeletonGraphic* skeleton = figure->skeletonGraphic.Get())
        skeleton->SetPaused(true);
}

int wgBattleResultSlot::RankOf(int idx, const Json& results)
{
    // Only strictly larger values count, so equal heroes share a rank and the next rank is left
    // out: 50, 80, 80 and 10 give ranks 2, 0, 0 and 3.
    const double mine = results[static_cast<size_t>(idx)][6].AsDouble();
    int rank = 0;
    for (size_t i = 0; i < results.Size(); ++i)
        if (static_cast<int>(i) != idx && results[i][6].AsDouble() > mine)
            ++rank;
    return rank;
}

int64_t wgBattleResultSlot::RoundUpOneDigit(int64_t value)
{
    if (value <= 0)
        return 0;
    int64_t d = 1;
    // Finds the power of ten of the leading digit, 1000 for 1234. Dividing value, instead of
    // testing d * 10 against it, keeps d from overflowing for the largest numbers.
    while (value / d >= 10)
        d *= 10;
    // Adding d - 1 turns the integer division into rounding up: (1234 + 999) / 1000 = 2 gives
    // 2000, and 2000 itself stays 2000. For 999, d is 100 and (999 + 99) / 100 = 10, which gives
    // 1000.
    const int64_t leading = (value + d - 1) / d;
    // 10 ^ 18 times a digit fits; the topmost decade is kept as it is rather than overflowing.
    return leading > std::numeric_limits<int64_t>::max() / d ? value : leading * d;
}

int64_t wgBattleResultSlot::ScaleOf(const Json& results, size_t position)
{
    int64_t largest = 0;
    for (const Json& entry : results.Items())
        largest = std::max(largest, Value(entry, position));
    return RoundUpOneDigit(largest);
}

std::array<int, 12> wgBattleResultSlot::CountChests(const Json& chestCodes)
{
    return ChestIcons::Count(chestCodes, "wgBattleResultSlot");
}

void wgBattleResultSlot::SetResult(int idx, const Json& results, const Json& allChests, const Totals& totalResult)
{
    const Json mine = results[static_cast<size_t>(idx)];
    for (size_t i = 0; i < resultValue.size() && i < totalResult.size(); ++i) {
        const int64_t value = Value(mine, 3 + i);
        platform::SetText(resultValue[i].txtValue, Common::ConvertCommaNumber(value));
        const int64_t scale = ScaleOf(results, 3 + i);
        // The test for 0 prevents a division by zero when nobody scored. Since the scale is never
        // below the largest value, a bar does not exceed 1: values 1234 and 600 share the scale
        // 2000 and give 0.617 and 0.3.
        const float bar = totalResult[i] == 0 || scale == 0 ? 0.0f : static_cast<float>(static_cast<double>(value) / static_cast<double>(scale));
        if (platform::Slider* slider = resultValue[i].sliderValue.Get())
            slider->SetValue(bar, false);
    }
    ShowRank(RankOf(idx, results));
    // Element 2 of the hero's chest entry holds its codes; ShowChests adds nothing when it is not
    // an array.
    ShowChests(allChests[static_cast<size_t>(idx)][2]);
}

void wgBattleResultSlot::ShowRank(int rank)
{
    platform::Text* letter = txtRank.Get();
    if (!letter)
        return;
    // D and the template colour are set first, so a rank of 4 or more needs nothing further in the
    // switch.
    letter->SetText("D");
    letter->SetColor(mRankColor);
    switch (rank) {
    case 0:
        letter->SetText("S");
        letter->SetColor(Color::FromBytes(247, 33, 255, 255));
        if (GameObject* glow = objEffectBack.Get()) {
            glow->SetActive(true);
            // An earlier spin is stopped before the new one starts, so filling the same row twice
            // does not stack two rotations on the glow.
            platform::Tween::StopAll(glow);
            platform::Tween::RotateZBy(glow, 360, 10).SetLoops(-1, platform::Tween::Loop::Incremental);
        }
        break;
    case 1:
        letter->SetText("A");
        letter->SetColor(Color::FromBytes(255, 246, 0, 255));
        break;
    case 2:
        letter->SetText("B");
        letter->SetColor(Color::FromBytes(0, 240, 255, 255));
        break;
    case 3:
        letter->SetText("C");
        letter->SetColor(Color::FromBytes(179, 189, 208, 255));
        break;
    default:
        break;
    }
}

void wgBattleResultSlot::ShowChests(const Json& chestCodes)
{
    if (GameObject* parent = objChests.Get(); parent && chestCodes.IsArray())
        ChestIcons::AddCounted(parent->transform(), CountChests(chestCodes));
}

} // namespace velmora

/*
 * Turns a hero's "gradeBonus" array into the texts of a dialog. PopupManager opens the dialog and
 * passes the hero record to SetInfo, which sets the row titles, checks the array's shape and only
 * then writes numbers. The checks come before the first number is written, so a malformed array
 * never leaves the dialog half filled. OK and the back key share one closing path.
 */
#include "heroes/ModalGradeBooster.h"

#include "foundation/PopupManager.h"
#include "heroes/wgHeroStat.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalGradeBooster)

namespace {

// The "gradeBonus" array: the total, three counts and six stat values, all numbers.
bool IsUsableGradeBonus(const Json& bonus)
{
    // The size is tested before any element is read, and the same holds for the two inner arrays
    // below. Longer arrays pass; the extra elements are ignored.
    if (!bonus.IsArray() || bonus.Size() < 3 || !bonus[0].IsNumber())
        return false;
    const Json counts = bonus[1];
    const Json values = bonus[2];
    if (!counts.IsArray() || counts.Size() < 3 || !values.IsArray() || values.Size() < 6)
        return false;
    for (size_t i = 0; i < 3; ++i)
        if (!counts[i].IsNumber())
            return false;
    for (size_t i = 0; i < 6; ++i)
        if (!values[i].IsNumber())
            return false;
    return true;
}

std::string Plain(const Json& number) { return std::to_string(number.AsLong()); }

} // namespace

std::string ModalGradeBooster::PercentText(double percent)
{
    // Halves round away from zero, as the designers' tables show them.
    const double rounded = std::round(percent * 10) / 10;
    char text[64];
    // Rounding beforehand matters for exact halves: 12.25 becomes 122.5, then 123, and shows
    // "12.3%", where printf alone would usually give 12.2. The zero test also catches negative
    // zero, so -0.04 shows "0.0%" and not "-0.0%".
    std::snprintf(text, sizeof text, "%.1f%%", rounded == 0 ? 0.0 : rounded);
    return text;
}

void ModalGradeBooster::Bind(platform::Binder& b)
{
    b.Ref("btnOk", btnOk);
    b.RefList("txtPercent", txtPercent);
    b.Ref("txtTotal", txtTotal);
    b.RefList("heroStat", heroStat);
}

void ModalGradeBooster::Awake()
{
    platform::OnClick(btnOk, this, &ModalGradeBooster::OnClickOk);
}

void ModalGradeBooster::Update()
{
    // The back key is claimed only in a frame where Escape goes down, because the second call is
    // skipped otherwise.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickOk();
}

void ModalGradeBooster::OnClickOk()
{
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalGradeBooster::SetInfo(Json heroInfo)
{
    mHeroInfo = std::move(heroInfo);
    // Titles come first because they don't depend on the bonus, and the returns below would skip
    // them.
    for (const auto& row : heroStat)
        if (wgHeroStat* stat = row.Get())
            stat->SetStatTitle();
    const Json bonus = mHeroInfo["gradeBonus"];
    // A missing or empty bonus is an ordinary case and returns silently; only a filled but
    // malformed one is logged.
    if (!bonus.IsArray() || bonus.Size() == 0)
        return;
    if (!IsUsableGradeBonus(bonus)) {
        platform::Log::Warning("[ModalGradeBooster] the hero's grade bonus is not a total, three counts and six values: "
            + bonus.Dump());
        return;
    }
    const Json counts = bonus[1];
    static constexpr const char* kCountLines[] = { "1.5% X ", "5% X ", "1% X " };
    for (size_t i = 0; i < txtPercent.size() && i < std::size(kCountLines); ++i)
        platform::SetText(txtPercent[i], kCountLines[i] + Plain(counts[i]));
    platform::SetText(txtTotal, platform::Localization::Get("total") + ": " + PercentText(bonus[0].AsDouble()));

    const Json values = bonus[2];
    // The first two rows are ranges whose lower index holds the right-hand figure: values 30, 10
    // at indexes 0 and 1 read "10 ~ 30".
    const std::string rows[] = {
        Plain(values[1]) + " ~ " + Plain(values[0]),
        Plain(values[3]) + " ~ " + Plain(values[2]),
        Plain(values[4]),
        Plain(values[5]),
    };
    for (size_t i = 0; i < heroStat.size() && i < std::size(rows); ++i)
        if (wgHeroStat* stat = heroStat[i].Get())
            platform::SetText(stat->txtStatValue, rows[i]);
}

GameObject* PopupManager::AddModalGradeBooster(Transform* parent, Json json)
{
    return OpenDialog<ModalGradeBooster>(parent, "ModalGradeBooster",
        [&](ModalGradeBooster& modal) { modal.SetInfo(std::move(json)); });
}

} // namespace velmora

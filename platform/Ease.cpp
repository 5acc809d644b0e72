/*
 * Computes tween progress from an elapsed fraction and converts curves to and from their template
 * names. EaseValue is plain arithmetic on its arguments. EaseName and ParseEase search the same
 * constant table, so a name written by one reads back through the other.
 */
#include "platform/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::platform {

namespace {

struct EaseEntry {
    Ease ease;
    std::string_view name;
};

// A new curve needs a row here as well as a case in EaseValue; without the row EaseName reports it
// as "linear" and ParseEase rejects its name.
constexpr EaseEntry kEases[] = {
    { Ease::Linear, "linear" },
    { Ease::EaseOutSine, "easeOutSine" },
    { Ease::EaseInOutExpo, "easeInOutExpo" },
    { Ease::EaseOutElastic, "easeOutElastic" },
    { Ease::EaseInElastic, "easeInElastic" },
};

} // namespace

float EaseValue(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // The end points are returned exactly: the exponential and elastic formulas only come
    // close to them, and a tween must land on its target.
    if (t == 0.0f || t == 1.0f)
        return t;
    const double x = t;
    constexpr double kPi = std::numbers::pi;
    constexpr double kElasticPeriod = 2 * kPi / 3;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::EaseOutSine:
        return static_cast<float>(std::sin(x * kPi / 2));
    case Ease::EaseInOutExpo:
        // The two halves mirror each other around 0.5: x = 0.25 gives 2^-5 / 2 = 0.015625, and x =
        // 0.75 gives (2 - 2^-5) / 2 = 0.984375.
        return static_cast<float>(x < 0.5 ? std::pow(2.0, 20 * x - 10) / 2 : (2 - std::pow(2.0, -20 * x + 10)) / 2);
    case Ease::EaseOutElastic:
        return static_cast<float>(std::pow(2.0, -10 * x) * std::sin((x * 10 - 0.75) * kElasticPeriod) + 1);
    case Ease::EaseInElastic:
        return static_cast<float>(-std::pow(2.0, 10 * x - 10) * std::sin((x * 10 - 10.75) * kElasticPeriod));
    }
    return t;
}

std::string_view EaseName(Ease ease)
{
    for (const auto& entry : kEases)
        if (entry.ease == ease)
            return entry.name;
    return "linear";
}

std::optional<Ease> ParseEase(std::string_view name)
{
    for (const auto& entry : kEases)
        if (entry.name == name)
            return entry.ease;
    return std::nullopt;
}

} // namespace velmora::platform

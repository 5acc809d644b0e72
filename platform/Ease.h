#pragma once

#include <optional>
#include <string_view>

namespace velmora::platform {

// Easing curves of tweens: each maps the elapsed fraction 0..1 to a progress that starts at
// exactly 0 and ends at exactly 1 (the elastic ones overshoot in between).
enum class Ease { Linear, EaseOutSine, EaseInOutExpo, EaseOutElastic, EaseInElastic };

// The progress of a curve at the fraction t, clamped to 0..1 first.
float EaseValue(Ease ease, float t);
// The name templates write ("linear", "easeOutSine", "easeInOutExpo", "easeOutElastic",
// "easeInElastic").
std::string_view EaseName(Ease ease);
// The curve of a template name; nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

} // namespace velmora::platform

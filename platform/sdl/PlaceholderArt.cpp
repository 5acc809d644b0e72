#include "platform/sdl/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace velmora::platform {

namespace {

// The words of a name, lower case, split at anything that is not a letter or a digit.
std::vector<std::string> WordsOf(std::string_view name)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte)) {
            word += static_cast<char>(std::tolower(byte));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

bool HasAny(const std::vector<std::string>& words, std::initializer_list<std::string_view> wanted)
{
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return std::find(wanted.begin(), wanted.end(), word) != wanted.end();
    });
}

bool AllDigits(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The hues (degrees) and saturations a kind's colours are picked from.
struct Family {
    int hueFrom, hueTo;
    float saturation;
};

const Family& FamilyOf(PlaceholderArt::Kind kind)
{
    static const std::array<Family, 6> families { {
        { 195, 235, 0.48f }, // Button: blues
        { 262, 298, 0.42f }, // Tab: violets
        { 28, 52, 0.18f },   // Panel: muted sand and brown
        { 150, 185, 0.48f }, // Icon: teals
        { 95, 130, 0.45f },  // Frame: greens
        { 0, 20, 0.55f },    // Gauge: reds
    } };
    return families[static_cast<size_t>(kind)];
}

uint32_t Hash(std::string_view name)
{
    // FNV-1a: the same name gets the same colour in every run and on every machine.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

Color FromHsv(float hue, float saturation, float value)
{
    const float c = value * saturation;
    const float h = hue / 60.0f;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    const float m = value - c;
    return { r + m, g + m, b + m, 1 };
}

} // namespace

PlaceholderArt::Kind PlaceholderArt::KindOf(std::string_view name)
{
    const auto words = WordsOf(name);
    if (HasAny(words, { "fill", "gauge", "progress", "slider", "hp", "mp", "exp" })
        || (HasAny(words, { "bar" }) && HasAny(words, { "back", "bg" })))
        return Kind::Gauge;
    // Item and monster codes are the names of their icons.
    if (AllDigits(name) || HasAny(words, { "icon", "dot", "mark", "flag", "loading", "pack", "arrow", "wallet", "eos" }))
        return Kind::Icon;
    if (HasAny(words, { "frame", "border", "outline", "highlight" }) && !HasAny(words, { "popup", "window", "dialog" }))
        return Kind::Frame;
    if (HasAny(words, { "button", "btn", "switch", "check", "plus", "minus", "close", "ok" }))
        return Kind::Button;
    if (HasAny(words, { "tab", "toggle" }) || (HasAny(words, { "menu" }) && !HasAny(words, { "bar" })))
        return Kind::Tab;
    return Kind::Panel;
}

const PlaceholderArt::Shape& PlaceholderArt::ShapeOf(Kind kind)
{
    static const std::array<Shape, 6> shapes { {
        { 48, 12, 12, false, false, 2.5f, 5, 0 }, // Button: rounded, with an edge along its bottom
        { 48, 12, 12, false, true, 2.5f, 0, 0 },  // Tab: rounded on top, square below
        { 32, 8, 6, false, false, 1.5f, 0, 0 },   // Panel: nearly square corners
        { 64, 28, 28, true, false, 2, 0, 0 },     // Icon: a disc, or a pill when long
        { 48, 12, 8, false, false, 0, 0, 4 },     // Frame: an outline, hollow inside
        { 64, 28, 28, true, false, 1.5f, 0, 0 },  // Gauge: a bar with round ends
    } };
    return shapes[static_cast<size_t>(kind)];
}

Color PlaceholderArt::ColorOf(std::string_view name, TextTone textOver)
{
    const Kind kind = KindOf(name);
    const Family& family = FamilyOf(kind);
    const uint32_t hash = Hash(name);
    const float hue = static_cast<float>(family.hueFrom + static_cast<int>(hash % static_cast<uint32_t>(family.hueTo - family.hueFrom + 1)));
    const float saturation = family.saturation + static_cast<float>((hash >> 9) % 11) / 100.0f;
    const auto words = WordsOf(name);
    // A gauge's trough is dark, so that its fill shows on it.
    const bool trough = kind == Kind::Gauge && HasAny(words, { "back", "bg", "empty" });
    const bool dark = textOver == TextTone::Light || (textOver == TextTone::None && trough);
    // The look of a chosen tab or a switched-on switch stands out from its plain look.
    const bool chosen = HasAny(words, { "on", "selected", "select", "active", "pressed" });
    const float value = (dark ? (chosen ? 0.5f : 0.34f) : 0.84f) + static_cast<float>((hash >> 13) % 9) / 100.0f;
    return FromHsv(hue, std::min(saturation + (dark ? 0.1f : 0.0f) + (chosen ? 0.25f : 0.0f), 1.0f), value);
}

Color PlaceholderArt::LabelColorOn(Color fill)
{
    const float lightness = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return lightness >= 0.5f ? Color { 0.1f, 0.1f, 0.12f, fill.a } : Color { 0.95f, 0.95f, 0.95f, fill.a };
}

void PlaceholderArt::Pixel(const Shape& shape, int x, int y, float& coverage, float& shade)
{
    // Signed distance to the outline of a rounded square (negative inside), for smooth edges.
    const float half = shape.size / 2.0f;
    const float px = x + 0.5f, py = y + 0.5f;
    const float radius = shape.squareBottom && py > half ? 0.0f : shape.radius;
    const float qx = std::fabs(px - half) - (half - radius);
    const float qy = std::fabs(py - half) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;

    coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
    if (shape.ring > 0)
        coverage *= std::clamp(distance + shape.ring + 0.5f, 0.0f, 1.0f);
    shade = 1;
    if (shape.rim > 0)
        shade -= 0.3f * std::clamp(distance + shape.rim + 0.5f, 0.0f, 1.0f);
    if (shape.bevel > 0)
        shade *= 1 - 0.18f * std::clamp(shape.bevel - (shape.size - py) + 0.5f, 0.0f, 1.0f);
}

} // namespace velmora::platform

/*
 * Turns a label's string into coloured runs and emits them as one draw command. Populate passes
 * the tinted base colour to ParseRuns, which hands the value of each colour tag to ParseColor and
 * gathers the pieces through Append. The parse is repeated on every Populate, so nothing has to be
 * refreshed when the text or a colour changes.
 */
#include "platform/Text.h"

#include "platform/ComponentRegistry.h"
#include "platform/UiBinding.h"

#include "platform/GameObject.h"

#include <array>
#include <cmath>
#include <utility>

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(Text)

void Text::Bind(Binder& b)
{
    Graphic::Bind(b);
    b.Value("text", mText);
    b.Value("fontSize", mFontSize);
    BindTextAnchor(b, "alignment", mAlignment);
    b.Value("richText", mRichText);
    b.Value("wrap", mWrap);
    b.Value("bold", mBold);
    // The binder is given the field itself, not the setter, so the size goes through SetFontSize
    // afterwards: a bound 0 or -5 becomes 1.
    SetFontSize(mFontSize);
}

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array kNamedColors {
    NamedColor { "red", Color::FromBytes(255, 0, 0) },
    NamedColor { "green", Color::FromBytes(0, 128, 0) },
    NamedColor { "blue", Color::FromBytes(0, 0, 255) },
    NamedColor { "white", Color::FromBytes(255, 255, 255) },
    NamedColor { "black", Color::FromBytes(0, 0, 0) },
    NamedColor { "yellow", Color::FromBytes(255, 255, 0) },
    NamedColor { "cyan", Color::FromBytes(0, 255, 255) },
    NamedColor { "magenta", Color::FromBytes(255, 0, 255) },
    NamedColor { "grey", Color::FromBytes(128, 128, 128) },
    NamedColor { "orange", Color::FromBytes(255, 165, 0) },
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color)
{
    if (text.empty())
        return;
    // Merging with the last run lets "a<color=red></color>b" come out as the single run "ab".
    if (!runs.empty() && runs.back().color == color)
        runs.back().text.append(text);
    else
        runs.push_back({ std::string(text), color });
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

} // namespace

bool Text::ParseColor(std::string_view value, Color& out)
{
    for (const auto& named : kNamedColors) {
        if (named.name == value) {
            out = named.color;
            return true;
        }
    }
    // Besides rejecting other forms, the length check ensures that value[0] exists and that
    // value[i + 1] below stays in range.
    if (value.size() != 7 && value.size() != 9)
        return false;
    if (value[0] != '#')
        return false;
    // Alpha starts at 255, so the short form is opaque.
    int bytes[4] = { 0, 0, 0, 255 };
    for (size_t i = 1; i < value.size(); i += 2) {
        const int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // For "#FF8000", i runs 1, 3, 5 and fills bytes 0, 1 and 2 with 255, 128 and 0.
        bytes[(i - 1) / 2] = hi * 16 + lo;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::vector<TextRun> Text::ParseRuns(std::string_view text, Color baseColor, bool richText)
{
    std::vector<TextRun> runs;
    if (!richText) {
        Append(runs, text, baseColor);
        return runs;
    }
    // Colours of the tags still open, innermost last; when it is empty, baseColor applies.
    std::vector<Color> stack;
    auto current = [&] { return stack.empty() ? baseColor : stack.back(); };
    size_t plainStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        size_t tagLength = 0;
        // A closing tag with nothing open fails this test and is kept as plain text.
        if (rest.starts_with(kClose) && !stack.empty()) {
            // The text before a tag is flushed before the stack changes, because it still belongs
            // to the colour in force up to here.
            Append(runs, text.substr(plainStart, i - plainStart), current());
            stack.pop_back();
            tagLength = kClose.size();
        } else if (rest.starts_with(kOpen)) {
            const size_t end = rest.find('>');
            Color color;
            if (end != std::string_view::npos && ParseColor(rest.substr(kOpen.size(), end - kOpen.size()), color)) {
                Append(runs, text.substr(plainStart, i - plainStart), current());
                // The factor is the base alpha, not the enclosing tag's, so nested tags do not
                // fade twice.
                color.a *= baseColor.a;
                stack.push_back(color);
                tagLength = end + 1;
            }
        }
        if (tagLength == 0) {
            ++i; // not a tag we know: the '<' is plain text
            continue;
        }
        i += tagLength;
        plainStart = i;
    }
    // Whatever follows the last tag; a tag left unclosed colours the text to its end.
    Append(runs, text.substr(plainStart), current());
    return runs;
}

void Text::Populate(DrawList& list, const DrawContext& context) const
{
    if (mText.empty())
        return;
    DrawCommand command = BaseCommand(context, DrawCommand::Kind::Text);
    command.runs = ParseRuns(mText, command.color, mRichText);
    if (command.runs.empty())
        return; // only tags, nothing to show
    // The absolute value keeps the size positive when the object is mirrored by a negative y
    // scale.
    command.fontSize = mFontSize * std::fabs(transform().lossyScale().y); // reference units to pixels
    command.alignment = mAlignment;
    command.wrap = mWrap;
    command.bold = mBold;
    list.push_back(std::move(command));
}

} // namespace velmora::platform

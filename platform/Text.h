#pragma once

#include "platform/DrawList.h"
#include "platform/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// A label. With richText on, <color=name>, <color=#RRGGBB>, <color=#RRGGBBAA> and </color>
// split the text into coloured runs (tags nest); a tag that is not one of these is shown as
// written. With richText off (the default) the text is shown exactly as written, so a
// player's name is never read as markup.
class Text : public Graphic {
public:
    const std::string& text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    float fontSize() const { return mFontSize; }
    void SetFontSize(float size) { mFontSize = size > 0 ? size : 1; }
    TextAnchor alignment() const { return mAlignment; }
    void SetAlignment(TextAnchor alignment) { mAlignment = alignment; }
    bool richText() const { return mRichText; }
    void SetRichText(bool rich) { mRichText = rich; }
    // Whether long lines wrap inside the rectangle (otherwise they overflow it).
    bool wrap() const { return mWrap; }
    void SetWrap(bool wrap) { mWrap = wrap; }
    bool bold() const { return mBold; }
    void SetBold(bool bold) { mBold = bold; }

    // The runs a text shows: one run of baseColor without rich text; with it, tagged parts in
    // their colour (alpha multiplied by baseColor's alpha), the rest in baseColor. Empty
    // runs are dropped and neighbours of one colour merged.
    static std::vector<TextRun> ParseRuns(std::string_view text, Color baseColor, bool richText);
    // A colour name (red, green, blue, white, black, yellow, cyan, magenta, grey, orange) or
    // #RRGGBB / #RRGGBBAA; false for anything else.
    static bool ParseColor(std::string_view value, Color& out);

    // One Text command; each run carries its final colour (tint and groups' alpha applied),
    // and the command's colour is the label's own colour with the same factors.
    void Populate(DrawList& list, const DrawContext& context) const override;

    // Template fields: "color", "raycastTarget", "text", "fontSize", "alignment", "richText", "wrap", "bold".
    void Bind(Binder& b) override;
private:
    std::string mText;
    float mFontSize = 40;
    TextAnchor mAlignment = TextAnchor::MiddleCenter;
    bool mRichText = false;
    bool mWrap = true;
    bool mBold = false;
};

} // namespace velmora::platform

#pragma once

#include "platform/DrawList.h"
#include "platform/Math.h"

#include <cstdint>
#include <string_view>

namespace velmora::platform {

// How the painter stands in for a sprite without pixels: a plain shape of the kind its name
// suggests, in a colour family of that kind, light under dark writing and dark under light
// writing, so that a screen can be read without the game's art and each widget still looks
// like what it is.
class PlaceholderArt {
public:
    enum class Kind { Button, Tab, Panel, Icon, Frame, Gauge };

    // The outline of a kind, drawn once into a square texture and nine-sliced over the box.
    struct Shape {
        int size;      // the texture's side in pixels
        int slice;     // where the nine-slice cuts, from each edge of the texture
        float radius;  // corner radius in the texture
        bool pill;     // the corners take half the box's shorter side: a round end or a disc
        bool squareBottom; // only the top corners are rounded (a tab)
        float rim;     // width of the darker rim along the outline
        float bevel;   // height of the darker band along the bottom (a button's edge)
        float ring;    // for a hollow shape, the width of the outline; 0 fills it
    };

    // The kind a sprite's name suggests, from its words ("tab on" a tab, "icon crystal" and
    // "301001" icons, "popup frame" a panel, "tutorial frame" a frame, "bar fill" a gauge);
    // a name that says nothing is a panel.
    static Kind KindOf(std::string_view name);
    static const Shape& ShapeOf(Kind kind);
    // The fill colour: a hue of the kind's family picked by the name (the same in every run),
    // dark under light texts and light otherwise (a gauge's trough stays dark); a chosen look
    // ("tab on", "switch on") is more vivid than the plain one.
    static Color ColorOf(std::string_view name, TextTone textOver);
    // Writing that reads on the fill.
    static Color LabelColorOn(Color fill);
    // The texture's pixel (x, y) of a shape: coverage (0 to 1) and shade (1 plain, less on
    // the rim and the bevel), smoothed over the outline.
    static void Pixel(const Shape& shape, int x, int y, float& coverage, float& shade);
};

} // namespace velmora::platform

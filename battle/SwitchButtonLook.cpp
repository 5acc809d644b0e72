/*
 * Changes two fields in a copy of the button's colour block and hands the whole block back,
 * leaving its other fields as they were.
 */
#include "battle/SwitchButtonLook.h"

#include "platform/Selectable.h"

namespace velmora {

void ShowSwitchLook(platform::Selectable& button, bool on)
{
    platform::Selectable::ColorBlock colors = button.colors();
    const platform::Color rest = on ? colors.disabled : colors.pressed;
    colors.normal = rest;
    colors.highlighted = rest;
    button.SetColors(colors);
}

} // namespace velmora

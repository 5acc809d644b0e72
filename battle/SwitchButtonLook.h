#pragma once

namespace velmora::platform {
class Selectable;
}

namespace velmora {

// The battle scene's on/off buttons (auto-walk, double speed) show their state by their resting
// tint: on, the normal and highlighted colours take the button's disabled colour; off, its
// pressed colour. The pressed and disabled colours themselves never change.
void ShowSwitchLook(platform::Selectable& button, bool on);

} // namespace velmora

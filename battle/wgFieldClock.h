#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::platform {
class Text;
}

namespace velmora {

// The run clock on the minimap: the game time spent in the run as hours, minutes and seconds.
// It counts scaled time, so it runs faster while the battle is sped up, and it stands still
// once the run has ended.
//
// Template fields: "mClockText".
class wgFieldClock : public platform::Component {
public:
    // Counts again from zero.
    void ClockStart();
    // Stops the clock; the text keeps its last value.
    void ClockEnd();

    // The clock text for whole seconds: "hh:mm:ss", each field two digits at least (hours
    // take more from 100 up).
    static std::string ClockText(int64_t seconds);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgFieldClock"; }

    platform::Ref<platform::Text> mClockText;
    double mStartTime = 0;
    bool mStopClock = false;

protected:
    void Start() override;
    void Update() override;
};

} // namespace velmora

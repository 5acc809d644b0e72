/*
 * Turns the game time elapsed since mStartTime into the clock text on every Update until ClockEnd
 * sets the flag; ClockStart moves the start and clears it.
 */
#include "battle/wgFieldClock.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgFieldClock)

namespace {

// Expects a value of zero or more, which ClockText ensures before calling.
std::string TwoDigits(int64_t value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

} // namespace

void wgFieldClock::Bind(platform::Binder& b) { b.Ref("mClockText", mClockText); }

std::string wgFieldClock::ClockText(int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05".
    return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds % 3600 / 60) + ":" + TwoDigits(seconds % 60);
}

void wgFieldClock::Start()
{
    mStartTime = platform::Time::time();
    platform::SetText(mClockText, "00:00:00");
}

void wgFieldClock::Update()
{
    if (mStopClock)
        return;
    platform::SetText(mClockText, ClockText(static_cast<int64_t>(platform::Time::time() - mStartTime)));
}

void wgFieldClock::ClockStart()
{
    mStartTime = platform::Time::time();
    mStopClock = false;
}

void wgFieldClock::ClockEnd() { mStopClock = true; }

} // namespace velmora

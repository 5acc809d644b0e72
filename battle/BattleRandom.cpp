#include "battle/BattleRandom.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace velmora {

namespace {

// Float draws take one of 2^24 + 1 steps: the finest spacing a float keeps exactly over 0..1.
constexpr uint64_t kFloatSteps = uint64_t { 1 } << 24;

uint64_t SystemSeed()
{
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

} // namespace

BattleRandom::BattleRandom()
    : mEngine(SystemSeed())
{
}

BattleRandom::BattleRandom(uint64_t seed)
    : mEngine(seed)
{
}

BattleRandom BattleRandom::Scripted(std::vector<double> values)
{
    BattleRandom random(0);
    random.mScripted = true;
    random.mScript.assign(values.begin(), values.end());
    return random;
}

uint64_t BattleRandom::Below(uint64_t span)
{
    const uint64_t range = span + 1;
    if (range == 0)
        return mEngine();
    // Draws at or above the last whole multiple of the range would favour the low values.
    const uint64_t bound = (std::numeric_limits<uint64_t>::max() / range) * range;
    uint64_t x = mEngine();
    while (x >= bound)
        x = mEngine();
    return x % range;
}

bool BattleRandom::NextScripted(double& value)
{
    if (!mScripted)
        return false;
    if (mScript.empty()) {
        ++mOverruns;
        return false;
    }
    value = mScript.front();
    mScript.pop_front();
    return true;
}

void BattleRandom::Record(Draw::Kind kind, double low, double high, double value)
{
    if (mRecording)
        mDraws.push_back({ kind, low, high, value });
}

float BattleRandom::Float(float a, float b)
{
    float value = a;
    double scripted = 0;
    if (NextScripted(scripted)) {
        value = std::clamp(static_cast<float>(scripted), std::min(a, b), std::max(a, b));
    } else if (!mScripted) {
        const uint64_t step = Below(kFloatSteps);
        if (step == kFloatSteps) {
            value = b;
        } else {
            const float t = static_cast<float>(step) / static_cast<float>(kFloatSteps);
            value = a + (b - a) * t;
            // Rounding of a + (b - a) * t must never leave the range.
            value = std::clamp(value, std::min(a, b), std::max(a, b));
        }
    }
    Record(Draw::Kind::Float, a, b, value);
    return value;
}

int BattleRandom::Int(int a, int b)
{
    int value = a;
    double scripted = 0;
    if (NextScripted(scripted)) {
        value = b < a ? a : std::clamp(static_cast<int>(scripted), a, b);
    } else if (!mScripted && b >= a) {
        // One candidate is drawn too, so the sequence of draws does not depend on the count.
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        value = static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(Below(span)));
    }
    Record(Draw::Kind::Int, a, b, value);
    return value;
}

} // namespace velmora

#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace velmora {

// The battle engine's one source of random draws. Every draw of a fight (turn keys, skill
// and target picks, hit, block, critical, penetration and status rolls, damage rolls) comes
// from here and from nothing else, so a fight replays exactly from a seed. Sound picks its
// variants from its own source and never moves this one.
//
// Both ends of a range can be drawn. Float draws are made in single precision from 2^24 + 1
// evenly spaced steps of the range; Int draws are uniform over every whole number of the
// range. The arithmetic is our own, so a seed gives the same fight on every compiler.
class BattleRandom {
public:
    // What one draw was asked for and what it gave (recorded when recording is on).
    struct Draw {
        enum class Kind { Float, Int } kind = Kind::Float;
        double low = 0;
        double high = 0;
        double value = 0;
        bool operator==(const Draw&) const = default;
    };

    // Seeded from the system's random device.
    BattleRandom();
    // Seeded: the same seed gives the same draws.
    explicit BattleRandom(uint64_t seed);
    // Scripted: each draw returns the next value of the list, kept inside the range (Int
    // truncates it); once the list is used up, each draw returns the low end and counts as
    // an overrun.
    static BattleRandom Scripted(std::vector<double> values);

    // A float from a to b, both ends included.
    float Float(float a, float b);
    // A whole number from a to b, both ends included; a when b is below a.
    int Int(int a, int b);

    // Keeps a record of every draw from now on (off by default: the benchmark fights draw
    // hundreds of thousands of times).
    void SetRecording(bool on) { mRecording = on; }
    const std::vector<Draw>& Draws() const { return mDraws; }
    void ClearDraws() { mDraws.clear(); }

    // Scripted draws still waiting, and draws made after the script ran out.
    size_t ScriptLeft() const { return mScript.size(); }
    int Overruns() const { return mOverruns; }
    bool IsScripted() const { return mScripted; }

private:
    // A whole number from 0 to span, both included, without the bias of a plain modulo.
    uint64_t Below(uint64_t span);
    bool NextScripted(double& value);
    void Record(Draw::Kind kind, double low, double high, double value);

    std::mt19937_64 mEngine;
    bool mScripted = false;
    std::deque<double> mScript;
    int mOverruns = 0;
    bool mRecording = false;
    std::vector<Draw> mDraws;
};

} // namespace velmora

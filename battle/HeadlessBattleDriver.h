#pragma once

#include "battle/wgBattleField.h"

namespace velmora {

// Runs a fight without frames: the engine's waits are added up instead of waited for. The
// driver takes the fight over from the scene (the engine is driven by its caller from then
// on); Run goes on until the fight ends or the defeat dialog waits for the player, who is
// answered through the engine (OnGiveup, the resurrection buttons and answers) before Run
// is called again.
class HeadlessBattleDriver {
public:
    explicit HeadlessBattleDriver(wgBattleField& field);

    // InitSetting, then SetTurn: a new fight from the store's run.
    void StartFight();
    // Runs to the end of the fight or to the defeat dialog; the last step.
    wgBattleField::Step Run();
    // Game time the waits of the fight would have taken so far, in seconds.
    double ElapsedSeconds() const { return mElapsed; }

private:
    wgBattleField& mField;
    double mElapsed = 0;
};

} // namespace velmora

/*
 * Steps the engine in a plain loop, summing the seconds of Wait steps and returning the first step
 * of another kind.
 */
#include "battle/HeadlessBattleDriver.h"

namespace velmora {

HeadlessBattleDriver::HeadlessBattleDriver(wgBattleField& field)
    : mField(field)
{
    mField.SetDrive(wgBattleField::Drive::Caller);
}

void HeadlessBattleDriver::StartFight()
{
    // The total restarts with each fight but carries on over repeated Run calls.
    mElapsed = 0;
    mField.InitSetting();
    mField.SetTurn();
}

wgBattleField::Step HeadlessBattleDriver::Run()
{
    for (;;) {
        const wgBattleField::Step step = mField.NextStep();
        if (step.kind != wgBattleField::Step::Kind::Wait)
            return step;
        mElapsed += step.seconds;
    }
}

} // namespace velmora

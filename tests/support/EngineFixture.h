#pragma once

#include "platform/Engine.h"
#include "platform/SceneManager.h"

#include <gtest/gtest.h>

namespace velmora::testing {

// Every scene test starts and ends with an empty engine: no objects, no sequences, clocks at 0.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Engine::Reset();
        platform::SceneManager::ClearRegistrations();
    }
    void TearDown() override
    {
        platform::Engine::Reset();
        platform::SceneManager::ClearRegistrations();
    }
    // Steps frames of a fixed real time step.
    static void Frames(int count, double step = 1.0 / 60)
    {
        for (int i = 0; i < count; ++i)
            platform::Engine::Step(step);
    }
};

} // namespace velmora::testing

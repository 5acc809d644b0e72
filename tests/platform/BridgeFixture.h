#pragma once

#include "platform/AndroidBridge.h"
#include "support/EngineFixture.h"

namespace velmora::testing {

// A clean engine whose bridge classes and messages are gone again after each test.
class BridgeFixture : public EngineFixture {
protected:
    void TearDown() override
    {
        platform::AndroidBridge::Reset();
        EngineFixture::TearDown();
    }
};

} // namespace velmora::testing

/*
 * Checks that log captures nest: the inner one takes the lines while it lives, and its end gives
 * them back to the outer one.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

using namespace velmora::platform;

TEST(Log, CaptureCollectsLinesAndRestoresThePreviousSink)
{
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("[Test] inner line");
        EXPECT_TRUE(inner.Contains("inner line"));
        EXPECT_EQ(inner.Lines().front().level, LogLevel::Warning);
    }
    Log::Error("[Test] outer line");
    EXPECT_EQ(outer.Count("line"), 1);
    EXPECT_FALSE(outer.Contains("inner"));
}

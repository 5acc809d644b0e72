#pragma once

#include "foundation/DataManager.h"
#include "platform/Json.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// A store made through its accessor in an empty engine, with both of its clocks in the
// test's hands: the monotonic one that measures the server clock's elapsed time, and the
// device's wall clock.
class DataManagerFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        sMonotonic = std::chrono::steady_clock::time_point {} + std::chrono::hours(1);
        DataManager::SetMonotonicClock([] { return sMonotonic; });
        sWall = std::chrono::sys_days(std::chrono::year(2024) / 1 / 1);
        platform::Time::SetWallClock([] { return sWall; });
        store = DataManager::Instance();
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        DataManager::SetMonotonicClock(nullptr);
        platform::Time::SetWallClock(nullptr);
    }

    static platform::Json Parse(std::string_view text)
    {
        auto parsed = platform::Json::Parse(text);
        EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
        return parsed.value;
    }
    // The "_id" of every record of an array, in order.
    static std::vector<std::string> Ids(const platform::Json& array)
    {
        std::vector<std::string> ids;
        for (const auto& record : array.Items())
            ids.push_back(record["_id"].AsString());
        return ids;
    }

    static inline std::chrono::steady_clock::time_point sMonotonic {};
    static inline std::chrono::system_clock::time_point sWall {};
    DataManager* store = nullptr;
};

} // namespace velmora::testing

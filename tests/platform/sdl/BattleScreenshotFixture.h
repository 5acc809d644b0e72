#pragma once

#include "SdlTestSupport.h"

#include "battle/BattleSceneFixture.h"
#include "foundation/Common.h"
#include "platform/DrawList.h"
#include "platform/UiRenderer.h"
#include "platform/sdl/SdlBackend.h"

#include <functional>
#include <memory>
#include <utility>

namespace velmora::tests {

// The scene "Battle" painted offscreen on a half-size portrait screen (540 x 960). A test
// loads its run after this SetUp, unless it failed (HasFatalFailure).
class BattleScreenshotFixture : public velmora::testing::BattleSceneFixture {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    using Pick = std::function<bool(const platform::DrawCommand&)>;

    void SetUp() override
    {
        UseHeadlessDrivers();
        BattleSceneFixture::SetUp();
        mBackend = OffscreenBackend(kWidth, kHeight);
        ASSERT_NE(mBackend, nullptr);
    }
    void TearDown() override
    {
        mBackend.reset();
        Common::mScreenRatio = 1;
        BattleSceneFixture::TearDown();
    }

    // The commands of the frame now that the predicate picks.
    static platform::DrawList Commands(const Pick& picked)
    {
        platform::DrawList found;
        for (const auto& command : platform::UiRenderer::Build())
            if (picked(command))
                found.push_back(command);
        return found;
    }
    // Clears, paints the list and reads the frame back (null when it cannot be read).
    platform::SdlBackend::SurfacePtr Paint(const platform::DrawList& list)
    {
        mBackend->BeginFrame();
        mBackend->Paint(list);
        return mBackend->ReadPixels();
    }
    // The list painted whole and then without the commands picked.
    std::pair<platform::SdlBackend::SurfacePtr, platform::SdlBackend::SurfacePtr> PaintWithAndWithout(
        const platform::DrawList& all, const Pick& picked)
    {
        platform::DrawList without;
        for (const auto& command : all)
            if (!picked(command))
                without.push_back(command);
        auto with = Paint(all);
        auto plain = Paint(without);
        return { std::move(with), std::move(plain) };
    }

    std::unique_ptr<platform::SdlBackend> mBackend;
};

} // namespace velmora::tests

#pragma once

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace velmora::tests {

// One pixel of a read-back frame, in bytes.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// The tests never need a display: SDL draws into a surface and plays to nowhere.
inline void UseHeadlessDrivers()
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// An offscreen backend of width x height pixels; nullptr when SDL cannot start.
inline std::unique_ptr<platform::SdlBackend> OffscreenBackend(int width, int height)
{
    platform::SdlBackendOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    return platform::SdlBackend::Create(options);
}

// A plain rectangle of a colour.
inline platform::DrawCommand Box(platform::Rect rect, platform::Color color)
{
    platform::DrawCommand command;
    command.rect = rect;
    command.color = color;
    return command;
}

// A white text in its rectangle.
inline platform::DrawCommand Label(platform::Rect rect, std::string text, float size = 20,
    platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter)
{
    platform::DrawCommand command;
    command.kind = platform::DrawCommand::Kind::Text;
    command.rect = rect;
    command.runs = { platform::TextRun { std::move(text), platform::Color::White() } };
    command.fontSize = size;
    command.alignment = alignment;
    return command;
}

// An offscreen backend of a given size, cleared to black, with a clean engine.
class OffscreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 200;

    void SetUp() override
    {
        UseHeadlessDrivers();
        platform::Engine::Reset();
        mBackend = OffscreenBackend(kWidth, kHeight);
        ASSERT_NE(mBackend, nullptr);
        mBackend->BeginFrame();
    }
    void TearDown() override
    {
        mBackend.reset();
        platform::Engine::Reset();
    }

    // Clears, paints the list and reads the frame back.
    void Draw(const platform::DrawList& list)
    {
        mBackend->BeginFrame();
        mBackend->Paint(list);
        mFrame = mBackend->ReadPixels();
        ASSERT_NE(mFrame, nullptr);
    }

    Rgba At(int x, int y) const
    {
        const auto* row = static_cast<const uint8_t*>(mFrame->pixels) + y * mFrame->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return { static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24) };
    }
    // Whether a pixel differs from the black background.
    bool Inked(int x, int y) const
    {
        const Rgba p = At(x, y);
        return p.r + p.g + p.b > 30;
    }
    // Inked pixels inside [x0, x1) x [y0, y1).
    int InkIn(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += Inked(x, y) ? 1 : 0;
        return count;
    }
    int TotalInk() const { return InkIn(0, 0, kWidth, kHeight); }

    std::unique_ptr<platform::SdlBackend> mBackend;
    platform::SdlBackend::SurfacePtr mFrame;
};

} // namespace velmora::tests

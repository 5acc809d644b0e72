// Painting one full portrait screen (1080 x 1920) of 300 commands, half images and half
// texts, with the software renderer offscreen: the time per frame is what a frame of the
// desktop build costs to draw on a machine without a graphics card. Texts stay cached
// between frames, as they do while a screen is unchanged.

#include "platform/DrawList.h"
#include "platform/SpriteAtlas.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

using namespace velmora::platform;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The backend and a small generated atlas image, made once for every benchmark.
struct Scene {
    std::unique_ptr<SdlBackend> backend;
    std::filesystem::path folder;
    Sprite panel;
    Sprite icon;

    Scene()
    {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlBackendOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        backend = SdlBackend::Create(options);

        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 128, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        // A panel as UI art usually is: an opaque middle, a frame, transparent corners.
        const SDL_Rect left { 0, 0, 64, 64 }, inner { 8, 8, 48, 48 }, right { 64, 0, 64, 64 };
        SDL_FillRect(image, &left, SDL_MapRGBA(image->format, 40, 60, 120, 255));
        SDL_FillRect(image, &inner, SDL_MapRGBA(image->format, 70, 90, 160, 255));
        for (int corner = 0; corner < 4; ++corner) {
            const SDL_Rect cut { corner % 2 ? 61 : 0, corner / 2 ? 61 : 0, 3, 3 };
            SDL_FillRect(image, &cut, SDL_MapRGBA(image->format, 0, 0, 0, 0));
        }
        SDL_FillRect(image, &right, SDL_MapRGBA(image->format, 220, 180, 40, 255));
        const std::filesystem::path file = folder / "ui.png";
        IMG_SavePNG(image, file.string().c_str());
        SDL_FreeSurface(image);
        panel = Sprite { "panel", { 0, 0, 64, 64 }, { 8, 8, 8, 8 }, nullptr, file };
        icon = Sprite { "icon", { 64, 0, 64, 64 }, {}, nullptr, file };
    }
    ~Scene()
    {
        backend.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// A list screen: a background, rows of a sliced panel with an icon, and labels.
DrawList ListScreen(const Sprite* panel, const Sprite* icon)
{
    DrawList list;
    DrawCommand background;
    background.rect = { 0, 0, kWidth, kHeight };
    background.color = Color::FromBytes(30, 30, 40);
    list.push_back(background);
    for (int i = 0; list.size() < 300; ++i) {
        const float y = 60.0f + (i % 25) * 74.0f;
        const float x = (i / 25) % 2 == 0 ? 20.0f : 550.0f;
        DrawCommand row;
        row.rect = { x, y, 510, 68 };
        row.sprite = panel;
        row.spriteName = "panel";
        row.sliced = true;
        list.push_back(row);
        DrawCommand image = row;
        image.rect = { x + 6, y + 6, 56, 56 };
        image.sprite = icon;
        image.spriteName = "icon";
        image.sliced = false;
        list.push_back(image);
        DrawCommand name;
        name.kind = DrawCommand::Kind::Text;
        name.rect = { x + 72, y + 4, 300, 30 };
        name.runs = { TextRun { "Hero of row " + std::to_string(i), Color::White() } };
        name.fontSize = 24;
        name.alignment = TextAnchor::MiddleLeft;
        list.push_back(name);
        DrawCommand level = name;
        level.rect = { x + 72, y + 34, 420, 30 };
        level.runs = { TextRun { "Lv. ", Color::FromBytes(200, 200, 200) },
            TextRun { std::to_string(10 + i), Color::FromBytes(255, 220, 0) } };
        level.fontSize = 20;
        list.push_back(level);
    }
    list.resize(300);
    return list;
}

void Paint(benchmark::State& state, const DrawList& list)
{
    SdlBackend& backend = *TheScene().backend;
    for (auto _ : state) {
        backend.PaintFrame(list); // as the desktop loop paints a frame
        backend.EndFrame(); // the software renderer does its work here
    }
    state.counters["commands"] = static_cast<double>(list.size());
}

void BM_PaintFullScreenWithArt(benchmark::State& state)
{
    Scene& scene = TheScene();
    Paint(state, ListScreen(&scene.panel, &scene.icon));
}
BENCHMARK(BM_PaintFullScreenWithArt)->Unit(benchmark::kMillisecond);

// The same screen when the game's art is absent: every image is a named placeholder.
void BM_PaintFullScreenPlaceholders(benchmark::State& state)
{
    Paint(state, ListScreen(nullptr, nullptr));
}
BENCHMARK(BM_PaintFullScreenPlaceholders)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

/*
 * Paints one scrolled inventory page twice, with scroll culling off and then on, and demands
 * identical pixels from a much shorter draw list. SetUp fills the data store, builds the page
 * under a canvas and scrolls its grid, stepping the engine between these stages. Paint then
 * switches culling, builds the draw list and reads back the frame. The engine is not stepped
 * between the two paintings, so culling is the only thing the test changes.
 */
#include "SdlTestSupport.h"

#include "foundation/DataManager.h"
#include "foundation/PrefabLoader.h"
#include "heroes/UIInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/ScrollCulling.h"
#include "platform/ScrollList.h"
#include "platform/Template.h"
#include "platform/UiRenderer.h"
#include "platform/sdl/SdlPainter.h"
#include "support/GameFixture.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace velmora::tests {
namespace {

using platform::Json;

// The inventory page with a hundred items, its grid scrolled to the middle, painted on a
// half-size portrait screen.
class ScrollCullingPaintTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override
    {
        UseHeadlessDrivers();
        platform::Engine::Reset();
        mPreviousRoot = platform::Resources::Root();
        ASSERT_TRUE(platform::Resources::SetRoot(velmora::testing::GameFixture::GameResources()));
        // Prefabs cached by an earlier test may come from another resource root, so the cache is
        // emptied once the root is set.
        PrefabLoader::ResetCache();
        platform::Localization::Reset();
        platform::AudioDevice::Set(nullptr);
        mBackend = OffscreenBackend(kWidth, kHeight);
        ASSERT_NE(mBackend, nullptr);
        platform::Screen::SetSize(kWidth, kHeight);

        DataManager* store = DataManager::Instance();
        store->UserInfo = Json::Parse(R"({"_id":"me","crystal":100,"numInventory":20,"hero":{"classCode":100}})").value;
        Json items = Json::Array();
        // The fields cycle at different lengths to vary the cells: item 37 gets code 500008, grade
        // 3, level 37 and enchant 16.
        for (int i = 0; i < 100; ++i)
            items.Add(Json::Parse(R"({"_id":"i)" + std::to_string(i) + R"(","code":)" + std::to_string(500001 + i % 30)
                + R"(,"group":111,"grade":)" + std::to_string(1 + i % 5) + R"(,"level":)" + std::to_string(i) + R"(,"enchant":)"
                + std::to_string(i % 21) + "}")
                          .value);
        store->SetInventory(items);
        platform::GameObject* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        auto* page = PrefabLoader::GetPrefab("wgInventory")->InstantiateAs<UIInventory>(&canvas->transform());
        ASSERT_NE(page, nullptr);
        platform::Engine::Step(1.0 / 60);
        page->OnActivate();
        // The grid is looked up through the page and belongs to it; the fixture only keeps a
        // pointer.
        grid = page->equipmentInfo.heroEquipInventory.Get();
        platform::Engine::Step(1.0 / 60);
        // Between two rows, so that rows are cut by the mask at both edges.
        grid->mScrollRect->SetVerticalNormalizedPosition(0.43f);
        // One more frame lets the page follow the new scroll position before anything is painted.
        platform::Engine::Step(1.0 / 60);
    }
    void TearDown() override
    {
        // The switch is static, so it is put back on for later tests even if this one stopped
        // halfway.
        platform::ScrollCulling::SetEnabled(true);
        mBackend.reset();
        platform::Engine::Reset();
        PrefabLoader::ResetCache();
        if (!mPreviousRoot.empty() && std::filesystem::is_directory(mPreviousRoot))
            platform::Resources::SetRoot(mPreviousRoot);
    }
    platform::SdlBackend::SurfacePtr Paint(bool culling, size_t& commands)
    {
        // Must come before Build, since that is where the draw list is put together. The list's
        // length goes out through commands.
        platform::ScrollCulling::SetEnabled(culling);
        mBackend->BeginFrame();
        const auto list = platform::UiRenderer::Build();
        commands = list.size();
        mBackend->Paint(list);
        return mBackend->ReadPixels();
    }

    std::unique_ptr<platform::SdlBackend> mBackend;
    std::filesystem::path mPreviousRoot;
    wgHeroEquipInventory* grid = nullptr;
};

TEST_F(ScrollCullingPaintTest, LeavingOutTheHiddenItemsChangesNoPixel)
{
    size_t all = 0;
    size_t culled = 0;
    const auto everything = Paint(false, all);
    const auto shown = Paint(true, culled);
    ASSERT_TRUE(everything && shown);
    // Without this check the comparison could pass with culling doing nothing, as two full
    // paintings would match as well.
    EXPECT_LT(culled * 2, all) << "most of a hundred and twenty cells lie outside the mask";
    ASSERT_EQ(everything->h, shown->h);
    ASSERT_EQ(everything->pitch, shown->pitch);
    int differing = 0;
    for (int y = 0; y < shown->h; ++y) {
        const auto* a = static_cast<const uint8_t*>(everything->pixels) + y * everything->pitch;
        const auto* b = static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch;
        // Compares only the visible pixels, 4 bytes each, so 540 of them make 2160 bytes. Padding
        // up to the pitch is left out because its content means nothing. A row counts once,
        // however many of its pixels differ.
        differing += std::memcmp(a, b, static_cast<size_t>(shown->w) * 4) != 0 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "rows of pixels that differ";
}

} // namespace
} // namespace velmora::tests

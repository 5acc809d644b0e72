#include "SdlTestSupport.h"

#include "foundation/DataManager.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "heroes/wgEquipRepairSlot.h"
#include "localserver/LocalGame.h"
#include "online/UIMain.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/TempFolder.h"
#include "platform/Template.h"
#include "platform/UiRenderer.h"
#include "platform/sdl/PlaceholderArt.h"
#include "platform/sdl/SdlPainter.h"
#include "support/GameFixture.h"
#include "support/LocalGameRequests.h"
#include "world/UIWorldMap.h"
#include "world/wgMercenaryField.h"
#include "world/wgMercenaryMyInfo.h"
#include "world/wgMercenarySlot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace velmora::tests {
namespace {

using platform::Json;

std::filesystem::path GameResources() { return velmora::testing::GameFixture::GameResources(); }

// The user record of a new player with a hero, as the local game server answers a sign-in.
Json NewPlayer()
{
    localserver::LocalGame game(test::QuietLocalGame(1));
    const std::string token = test::SignInOnLocalGame(game, "player1");
    EXPECT_EQ(test::AskLocalGame(game, "/hero/create", { { "heroName", "Aria" }, { "classCode", 100 } }, token)["result"], true);
    auto parsed = Json::Parse(test::AskLocalGame(game, "/auth/login", test::LoginBody("player1"))["user"].dump());
    EXPECT_TRUE(parsed.value.IsValid());
    return parsed.value;
}

// The "Main" scene on a half-size portrait screen (540 x 960: one pixel is two reference
// units), the store filled from the local server's sign-in and hero answers.
class LobbyScreenshotTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr float kScale = 0.5f;

    void SetUp() override
    {
        UseHeadlessDrivers();
        platform::Engine::Reset();
        platform::SceneManager::ClearRegistrations();
        mPreviousRoot = platform::Resources::Root();
        ASSERT_TRUE(platform::Resources::SetRoot(GameResources()));
        PrefabLoader::ResetCache();
        platform::Localization::Reset();
        platform::PlayerPrefs::SetFile(mPrefs.Path() / "prefs.json");
        mBackend = OffscreenBackend(kWidth, kHeight);
        ASSERT_NE(mBackend, nullptr);
        platform::AudioDevice::Set(nullptr);

        DataManager::Instance()->UserInfo = NewPlayer();

        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(3, "Main");
        platform::SceneManager::LoadScene("Main");
        platform::Engine::Step(1.0 / 60); // the load takes effect
        platform::Engine::Step(1.0 / 60); // the lobby's first frame
        // Nobody answers here: the overlay the requests brought up would dim the lobby.
        PopupManager::CloseLoading(false);
        PopupManager::CloseLoading(true);
        mBackend->BeginFrame();
        auto list = platform::UiRenderer::Build();
        mBackend->Paint(list);
        mFrame = mBackend->ReadPixels();
        ASSERT_NE(mFrame, nullptr);
    }
    void TearDown() override
    {
        mFrame.reset();
        mBackend.reset();
        platform::Engine::Reset();
        platform::SceneManager::ClearRegistrations();
        PrefabLoader::ResetCache();
        platform::PlayerPrefs::SetFile({});
        std::error_code ec;
        if (!mPreviousRoot.empty() && std::filesystem::is_directory(mPreviousRoot, ec))
            platform::Resources::SetRoot(mPreviousRoot);
    }

    Rgba At(int x, int y, const SDL_Surface* frame) const
    {
        const auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return { static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24) };
    }
    // Whether the pixel has the colour, give or take a little rounding.
    ::testing::AssertionResult Is(int x, int y, platform::Color expected, const SDL_Surface* frame = nullptr) const
    {
        const Rgba p = At(x, y, frame ? frame : mFrame.get());
        const int r = static_cast<int>(expected.r * 255 + 0.5f);
        const int g = static_cast<int>(expected.g * 255 + 0.5f);
        const int b = static_cast<int>(expected.b * 255 + 0.5f);
        if (std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << p.r << "," << p.g << ","
                                             << p.b << " not " << r << "," << g << "," << b;
    }
    // A reference length in screen pixels.
    static int Px(float reference) { return static_cast<int>(reference * kScale); }

    std::unique_ptr<platform::SdlBackend> mBackend;
    platform::SdlBackend::SurfacePtr mFrame;
    TempFolder mPrefs;
    std::filesystem::path mPreviousRoot;
};

TEST_F(LobbyScreenshotTest, TopBarAndMenuAreDrawnAtTheEdgesAroundThePage)
{
    ASSERT_NE(platform::GameObject::Find("UIMain"), nullptr);
    const platform::Color topBar = platform::SdlPainter::PlaceholderColor("top bar");
    // The menu's white names lie on its buttons: their placeholders are dark.
    const platform::Color menuOn = platform::SdlPainter::PlaceholderColor("menu on", platform::TextTone::Light);
    const platform::Color menuOff = platform::SdlPainter::PlaceholderColor("menu off", platform::TextTone::Light);
    const platform::Color heroPage = platform::Color::FromBytes(52, 44, 70);

    // The top bar's own strip, inside its outline and above its buttons (the bar is 200 units
    // high; its buttons leave 15 free at the top).
    EXPECT_TRUE(Is(kWidth / 2, Px(10), topBar));
    EXPECT_TRUE(Is(Px(300), Px(10), topBar));
    // The page below the bar and above the menu, in its margin left of the tabs and panels.
    EXPECT_TRUE(Is(Px(10), Px(200) + 3, heroPage));
    EXPECT_TRUE(Is(Px(10), kHeight / 2, heroPage));
    EXPECT_TRUE(Is(Px(1040), kHeight - Px(220) - 3, heroPage));
    // The menu along the bottom: the first button in its highlighted look, the others plain.
    const int menuY = kHeight - Px(40);
    EXPECT_TRUE(Is(Px(30), menuY, menuOn));
    for (int button = 1; button < 5; ++button)
        EXPECT_TRUE(Is(Px(216 * button + 30), menuY, menuOff)) << button;
    EXPECT_TRUE(Is(Px(216 * 4 + 30), kHeight - Px(220) + 8, menuOff));
}

// The lobby's pictures with its texts left out: what lies under each text must be the
// placeholder alone, while the same screen painted with --sprite-names shows the names there.
TEST_F(LobbyScreenshotTest, NoPlaceholderNameLiesUnderTheTextOfAWidget)
{
    const platform::DrawList list = platform::UiRenderer::Build();
    platform::DrawList pictures;
    for (const auto& command : list)
        if (command.kind != platform::DrawCommand::Kind::Text)
            pictures.push_back(command);
    auto paint = [&](bool names) {
        mBackend->painter().SetWriteSpriteNames(names);
        mBackend->BeginFrame();
        mBackend->Paint(pictures);
        return mBackend->ReadPixels();
    };
    const auto plain = paint(false);
    const auto named = paint(true);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(named, nullptr);
    auto pixel = [](const SDL_Surface* frame, int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch)[x];
    };

    int widgets = 0, namesThere = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& picture = pictures[i];
        using Kind = platform::PlaceholderArt::Kind;
        const Kind kind = platform::PlaceholderArt::KindOf(picture.spriteName);
        if (picture.spriteName.empty() || picture.textOver == platform::TextTone::None
            || platform::PlaceholderArt::ShapeOf(kind).pill)
            continue;
        // The middle of its nine-slice, away from the rim and the bevel, where a name would stand.
        const auto& r = picture.rect;
        const float margin = std::min({ static_cast<float>(platform::PlaceholderArt::ShapeOf(kind).slice), r.w / 3, r.h / 3 }) + 1;
        const int x0 = std::max(0, static_cast<int>(r.x + margin)), x1 = std::min(kWidth, static_cast<int>(r.x + r.w - margin));
        const int y0 = std::max(0, static_cast<int>(r.y + margin)), y1 = std::min(kHeight, static_cast<int>(r.y + r.h - margin));
        // One plain colour (a translucent box shows what lies below it, the same all over).
        std::optional<platform::Color> fill;
        int foreign = 0, differs = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Pictures drawn over it (an icon on a button) are theirs, not its.
                const bool covered = std::any_of(pictures.begin() + static_cast<long>(i) + 1, pictures.end(),
                    [&](const platform::DrawCommand& above) { return above.rect.Contains({ x + 0.5f, y + 0.5f }); });
                if (covered)
                    continue;
                if (!fill) {
                    const Rgba first = At(x, y, plain.get());
                    fill = platform::Color::FromBytes(first.r, first.g, first.b);
                }
                foreign += !Is(x, y, *fill, plain.get());
                differs += pixel(plain.get(), x, y) != pixel(named.get(), x, y);
            }
        EXPECT_EQ(foreign, 0) << picture.spriteName << " carries writing of its own under its widget's text";
        ++widgets;
        namesThere += differs > 0;
    }
    EXPECT_GE(widgets, 6) << "the menu buttons and the crystal count at least";
    EXPECT_GE(namesThere, 5) << "with --sprite-names their names stand there";
}

// The battle menu on its mercenary tab, with nobody answering: the carousel and the own-hero
// panel lie on the screen between the top bar and the page's tab strip, and every button and
// slot there is the topmost thing under a finger at each of its corners.
TEST_F(LobbyScreenshotTest, MercenaryTabLiesBetweenTheTopBarAndTheTabStrip)
{
    auto* lobby = platform::FindObjectOfType<UIMain>();
    ASSERT_NE(lobby, nullptr);
    lobby->OnClickMenu(4); // the battle menu, after the hero, items, pets and shop
    for (int i = 0; i < 60; ++i)
        platform::Engine::Step(1.0 / 60);
    auto* page = platform::FindObjectOfType<UIWorldMap>();
    ASSERT_NE(page, nullptr);
    page->OnClickTab(UIWorldMap::kMercenaryTab);
    platform::Engine::Step(1.0 / 60);
    PopupManager::CloseLoading(false);
    PopupManager::CloseLoading(true);
    platform::Engine::Step(1.0 / 60);

    auto* field = platform::FindObjectOfType<wgMercenaryField>();
    auto* myInfo = platform::FindObjectOfType<wgMercenaryMyInfo>();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(myInfo, nullptr);
    ASSERT_TRUE(myInfo->gameObject().activeInHierarchy());
    ASSERT_FALSE(page->btnTabs.empty());
    const platform::Transform* strip = page->btnTabs[0]->transform().parent();
    const platform::Transform* topBar = lobby->transTopUI ? lobby->transTopUI->transform().GetChild(0) : nullptr;
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(topBar, nullptr);
    const float bottom = strip->WorldRect().yMax();
    const float top = topBar->WorldRect().y;

    std::vector<const platform::GameObject*> pressed = { &field->btnRegister->gameObject(),
        field->objArrowLeft.Get(), field->objArrowRight.Get(), &myInfo->btnRepairAll->gameObject(),
        &myInfo->mMercenarySlot->gameObject() };
    for (const auto& slot : myInfo->mEquipRepairSlot)
        pressed.push_back(&slot->gameObject());
    ASSERT_EQ(pressed.size(), 15u);

    const platform::Rect screen = lobby->transform().root().WorldRect();
    for (const platform::GameObject* object : pressed) {
        SCOPED_TRACE(object->name());
        const platform::Rect r = object->transform().WorldRect();
        EXPECT_GE(r.x, screen.x);
        EXPECT_LE(r.xMax(), screen.xMax());
        EXPECT_GE(r.y, bottom) << "under the tab strip or the menu";
        EXPECT_LE(r.yMax(), top) << "under the top bar";
        // Each corner, a little inside, reaches the object itself.
        for (const platform::Vec2 corner : { platform::Vec2 { r.x + 4, r.y + 4 }, platform::Vec2 { r.xMax() - 4, r.y + 4 },
                 platform::Vec2 { r.x + 4, r.yMax() - 4 }, platform::Vec2 { r.xMax() - 4, r.yMax() - 4 } }) {
            const auto hit = platform::EventSystem::Raycast(corner);
            EXPECT_TRUE(hit.object && hit.object->transform().IsChildOf(object->transform()))
                << "covered at " << corner.x << ", " << corner.y << " by " << (hit.object ? hit.object->name() : "nothing");
        }
    }
}

} // namespace
} // namespace velmora::tests

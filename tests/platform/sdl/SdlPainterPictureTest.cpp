/*
 * Follows a picture from an HTTP download to painted pixels and on to the release of its decoded
 * copy. Tests put a file on the loopback server, fetch it with Download as a Texture that still
 * holds encoded bytes, and show it through an Image in a scene or a hand-made DrawCommand. Drawing
 * is what decodes it; EndFrame counts the frames and drops pictures that are gone or unused. A
 * picture that cannot be decoded is shown as a placeholder instead.
 */
#include "SdlTestSupport.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SpriteAtlas.h"
#include "platform/Texture.h"
#include "platform/UiRenderer.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTextCache.h"
#include "support/LoopbackServer.h"

#include <SDL_image.h>

#include <chrono>
#include <optional>
#include <thread>

namespace velmora::tests {
namespace {

using namespace std::chrono_literals;
using platform::Color;
using platform::DrawCommand;
using platform::GameObject;
using platform::Rect;
using platform::SdlPainter;
using platform::Sprite;
using platform::Texture;

// Pictures downloaded from a loopback file server and painted offscreen. The client is
// declared after the server so it goes first, closing its connections before the server stops.
class SdlPainterPictureTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // Scene registrations are global, so they are cleared before and after each test to keep
        // tests independent.
        platform::SceneManager::ClearRegistrations();
    }
    void TearDown() override
    {
        OffscreenTest::TearDown();
        platform::SceneManager::ClearRegistrations();
    }

    // A 4 x 2 PNG as the art team would upload it: the left half red, the right half blue.
    static std::string HalvesPng()
    {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_NE(image, nullptr);
        if (!image)
            return {};
        const SDL_Rect left { 0, 0, 2, 2 }, right { 2, 0, 2, 2 };
        SDL_FillRect(image, &left, SDL_MapRGBA(image->format, 255, 0, 0, 255));
        SDL_FillRect(image, &right, SDL_MapRGBA(image->format, 0, 0, 255, 255));
        // The encoder writes into a fixed 64 KB buffer, ample for eight pixels; the string is cut
        // to the real length afterwards.
        std::string buffer(64 * 1024, '\0');
        SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
        // The last argument 0 leaves the stream open, since its position is still needed to learn
        // how many bytes were written.
        EXPECT_EQ(IMG_SavePNG_RW(image, out, 0), 0) << IMG_GetError();
        buffer.resize(static_cast<size_t>(SDL_RWtell(out)));
        SDL_RWclose(out);
        SDL_FreeSurface(image);
        return buffer;
    }

    // Fetches the file and waits for it by polling on the test's own thread. The result is null
    // when the client delivers no texture, so callers assert on it.
    std::shared_ptr<Texture> Download(const std::string& name)
    {
        // Doubles as the sign that the callback has run: a null texture alone could also mean a
        // failed download.
        std::optional<platform::HttpResponse> response;
        std::shared_ptr<Texture> texture;
        client.GetTexture(server.Url() + "/tmp/" + name, [&](std::shared_ptr<Texture> t, const platform::HttpResponse& r) {
            texture = std::move(t);
            response = r;
        });
        // Keeps a lost response from hanging the test run; the short sleep in the loop avoids
        // spinning.
        const auto cap = std::chrono::steady_clock::now() + 60s;
        while (!response && std::chrono::steady_clock::now() < cap) {
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(response.has_value());
        return texture;
    }

    // The command keeps the sprite's address, so the sprite must live until the drawing is done.
    static DrawCommand Picture(const Sprite& sprite, Rect rect)
    {
        DrawCommand command;
        command.rect = rect;
        command.sprite = &sprite;
        command.spriteName = sprite.name;
        return command;
    }

    test::LoopbackServer server;
    platform::HttpClient client;
};

bool IsRed(Rgba p) { return p.r > 200 && p.g < 50 && p.b < 50; }
bool IsBlue(Rgba p) { return p.b > 200 && p.r < 50 && p.g < 50; }

TEST_F(SdlPainterPictureTest, DownloadedBannerIsPaintedWithItsOwnPixels)
{
    server.SetFile("event_en.png", HalvesPng());
    std::shared_ptr<Texture> texture = Download("event_en.png");
    ASSERT_NE(texture, nullptr);

    // Shown the way the lobby does: an Image on a canvas (one unit a pixel, origin at the centre).
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    GameObject* banner = GameObject::Create("Banner", &canvas->transform());
    banner->transform().SetSizeDelta({ 160, 80 });
    banner->AddComponent<platform::Image>()->SetTexture(texture);
    // Drops the test's own reference, so the Image has to keep the texture alive by itself.
    texture.reset();
    platform::Engine::Step(1.0 / 60);
    Draw(platform::UiRenderer::Build());

    // Screen 20..180 x 60..140: red on the left half, blue on the right.
    EXPECT_TRUE(IsRed(At(30, 100)));
    EXPECT_TRUE(IsRed(At(99, 61)));
    EXPECT_TRUE(IsBlue(At(100, 100)));
    EXPECT_TRUE(IsBlue(At(179, 139)));
    // The same 12800 pixels are counted inside the rectangle and on the whole surface, so nothing
    // is painted outside it.
    EXPECT_EQ(InkIn(20, 60, 180, 140), 160 * 80);
    EXPECT_EQ(TotalInk(), 160 * 80);

    auto* image = banner->GetComponent<platform::Image>();
    EXPECT_EQ(image->texture()->width, 4) << "decoding fills in the size";
    EXPECT_EQ(image->texture()->height, 2);
    // The native size is known only now that drawing has filled in width and height. The image
    // shrinks to 4 x 2 around the centre, x 98 to 101 and y 99 to 100.
    image->SetNativeSize();
    platform::Engine::Step(1.0 / 60);
    Draw(platform::UiRenderer::Build());
    EXPECT_EQ(TotalInk(), 4 * 2);
    EXPECT_TRUE(IsRed(At(98, 99)));
    EXPECT_TRUE(IsBlue(At(101, 100)));
}

TEST_F(SdlPainterPictureTest, PictureThatDoesNotDecodeIsItsNamedPlaceholderReportedOnce)
{
    // Eight bytes of valid PNG signature followed by text: enough to be taken for a PNG, not
    // enough to decode.
    server.SetFile("broken_en.png", std::string("\x89PNG\r\n\x1a\n", 8) + "cut off in transfer");
    std::shared_ptr<Texture> texture = Download("broken_en.png");
    ASSERT_NE(texture, nullptr) << "the signature alone lets it through";
    const Sprite sprite = Sprite::FromTexture(texture);

    platform::LogCapture log;
    const Rect box { 20, 20, 160, 80 };
    // Three frames with the same broken picture must leave a single log entry, so the failure is
    // remembered between frames.
    for (int frame = 0; frame < 3; ++frame) {
        Draw({ Picture(sprite, box) });
        mBackend->EndFrame();
    }
    EXPECT_EQ(log.Count("broken_en.png"), 1);
    // The top middle of the box, inside its rim and clear of the label.
    const Color expected = SdlPainter::PlaceholderColor(sprite.name);
    const Rgba p = At(100, 26);
    EXPECT_NEAR(p.r, expected.r * 255, 3);
    EXPECT_NEAR(p.g, expected.g * 255, 3);
    EXPECT_NEAR(p.b, expected.b * 255, 3);
    // Width stays 0, as no decoding ever filled it in.
    EXPECT_EQ(texture->width, 0);
}

TEST_F(SdlPainterPictureTest, DecodedPictureIsFreedOnceGoneOrUnused)
{
    server.SetFile("event_en.png", HalvesPng());
    const std::shared_ptr<Texture> kept = Download("event_en.png");
    ASSERT_NE(kept, nullptr);
    const SdlPainter& painter = mBackend->painter();
    const Rect box { 0, 0, 100, 100 };

    {
        // Another picture that the screen lets go after one frame.
        auto sprite = std::make_unique<Sprite>(Sprite::FromTexture(Texture::FromEncoded(*kept->encoded, "short")));
        Draw({ Picture(*sprite, box) });
        EXPECT_EQ(painter.DecodedPictures(), 1u);
        // The sprite held the last reference to this texture. The decoded copy is looked at after
        // EndFrame, where the painter drops what has no texture left.
        sprite.reset();
        mBackend->EndFrame();
        EXPECT_EQ(painter.DecodedPictures(), 0u) << "its texture is gone";
    }

    const Sprite sprite = Sprite::FromTexture(kept);
    Draw({ Picture(sprite, box) });
    mBackend->EndFrame();
    EXPECT_EQ(painter.DecodedPictures(), 1u);
    // The loop runs kEvictAfterFrames + 1 times without painting, one frame more than the limit,
    // while kept still holds the texture.
    for (uint64_t frame = 0; frame <= platform::SdlTextCache::kEvictAfterFrames; ++frame)
        mBackend->EndFrame();
    EXPECT_EQ(painter.DecodedPictures(), 0u) << "not shown for a while";

    // The encoded bytes outlive the decoded copy, which is what makes a second decoding possible.
    Draw({ Picture(sprite, box) });
    EXPECT_EQ(painter.DecodedPictures(), 1u);
    EXPECT_TRUE(IsRed(At(10, 50))) << "decoded again when shown again";
    EXPECT_TRUE(IsBlue(At(90, 50)));
}

} // namespace
} // namespace velmora::tests

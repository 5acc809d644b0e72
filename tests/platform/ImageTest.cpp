#include "UiFixture.h"

#include "platform/Image.h"
#include "platform/SpriteAtlas.h"
#include "platform/Texture.h"
#include "platform/UiRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::tests {
namespace {

using platform::DrawList;
using platform::Image;
using platform::Sprite;
using platform::Texture;
using platform::UiRenderer;

class ImageTest : public velmora::testing::UiFixture {
protected:
    Image* MakeImage() { return Box("Banner", mCanvasObject, { 0, 0 }, { 300, 100 })->GetComponent<Image>(); }

    static std::shared_ptr<Texture> Picture(const char* name)
    {
        auto texture = std::make_shared<Texture>();
        texture->path = name;
        texture->encoded = std::make_shared<const std::string>("\x89PNG\r\n\x1a\n");
        return texture;
    }
};

TEST_F(ImageTest, ShownPictureIsKeptAliveByTheImageAlone)
{
    Image* image = MakeImage();
    std::weak_ptr<Texture> watch;
    {
        auto texture = Picture("event_en");
        watch = texture;
        image->SetTexture(texture);
    }
    ASSERT_FALSE(watch.expired()) << "the caller let go; the image still shows it";
    EXPECT_EQ(image->texture(), watch.lock());

    const DrawList list = UiRenderer::Build();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_NE(list[0].sprite, nullptr);
    EXPECT_EQ(list[0].sprite->texture, watch.lock());
    EXPECT_EQ(list[0].spriteName, "event_en") << "a picture that fails is drawn under its name";
}

TEST_F(ImageTest, AnotherSpriteOrNullReleasesThePicture)
{
    Sprite other;
    other.name = "other";
    other.rect = { 0, 0, 8, 8 };
    struct Case {
        const char* label;
        void (*replace)(Image&, const Sprite&);
        bool plain; // a plain rectangle follows
    } cases[] = {
        { "null texture", [](Image& i, const Sprite&) { i.SetTexture(nullptr); }, true },
        { "null sprite", [](Image& i, const Sprite&) { i.SetSprite(static_cast<const Sprite*>(nullptr)); }, true },
        { "sprite", [](Image& i, const Sprite& s) { i.SetSprite(&s); }, false },
        { "next picture", [](Image& i, const Sprite&) { i.SetTexture(Picture("next")); }, false },
    };
    for (const Case& c : cases) {
        Image* image = MakeImage();
        std::weak_ptr<Texture> watch;
        {
            auto texture = Picture("first");
            watch = texture;
            image->SetTexture(texture);
        }
        c.replace(*image, other);
        EXPECT_TRUE(watch.expired()) << c.label;
        const DrawList list = UiRenderer::Build();
        ASSERT_FALSE(list.empty()) << c.label;
        // Each case adds its own image last, so its command comes last.
        EXPECT_EQ(list.back().sprite == nullptr, c.plain) << c.label;
    }
}

TEST_F(ImageTest, NativeSizeFollowsTheDecodedPicture)
{
    Image* image = MakeImage();
    auto texture = Picture("event_en");
    image->SetTexture(texture);
    image->SetNativeSize();
    EXPECT_EQ(UiRenderer::Build()[0].rect.w, 300) << "the size is unknown before decoding: nothing changes";

    // What the painter does once it has decoded the bytes.
    texture->width = 640;
    texture->height = 200;
    image->SetNativeSize();
    const DrawList list = UiRenderer::Build();
    EXPECT_EQ(list[0].rect.w, 640);
    EXPECT_EQ(list[0].rect.h, 200);
}

} // namespace
} // namespace velmora::tests

namespace velmora::tests {
namespace {

struct HitCase {
    const char* name;
    float threshold;
    bool withPixels;
    bool leftHit;  // over the clear half
    bool rightHit; // over the opaque half
};

class ImageHitTest : public ImageTest, public ::testing::WithParamInterface<HitCase> { };

TEST_P(ImageHitTest, TakesTapsWhereTheSpriteIsOpaqueEnough)
{
    const HitCase& c = GetParam();
    Image* image = MakeImage();
    // Two pixels: the left one clear, the right one opaque.
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "half";
    sprite->rect = { 0, 0, 2, 1 };
    if (c.withPixels)
        sprite->alpha = { 0, 255 };
    image->SetSprite(sprite.get());
    image->SetAlphaHitTestMinimumThreshold(c.threshold);
    const platform::Rect r = image->transform().rect();
    const auto at = [&](float fx) { return image->transform().LocalToWorld({ r.x + r.w * fx, r.y + r.h * 0.5f }); };
    EXPECT_EQ(image->HitTest(at(0.25f)), c.leftHit);
    EXPECT_EQ(image->HitTest(at(0.75f)), c.rightHit);
    EXPECT_FALSE(image->HitTest(at(1.5f))) << "outside the rectangle";
    image->SetSprite(static_cast<const Sprite*>(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ImageHitTest,
    ::testing::Values(HitCase { "NoThreshold", 0, true, true, true }, HitCase { "Threshold", 0.1f, true, false, true },
        HitCase { "PixellessCountsAsOpaque", 0.1f, false, true, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora::tests

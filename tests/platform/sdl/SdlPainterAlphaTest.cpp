/*
 * Checks that painting an atlas image also fills in the opacity of its sprites, and that
 * Image::HitTest then uses it. SetUp writes a small PNG and describes its sprites in JSON; the
 * test builds a canvas with one image, draws it once and reads the alpha arrays. The order is
 * essential: the arrays are empty until the picture has been decoded by drawing.
 */
#include "SdlTestSupport.h"

#include "platform/Asset.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteAtlas.h"
#include "platform/TempFolder.h"
#include "platform/Transform.h"
#include "platform/UiRenderer.h"

#include <SDL_image.h>

#include <memory>

namespace velmora::tests {
namespace {

using platform::GameObject;
using platform::Json;
using platform::Sprite;
using platform::SpriteAtlas;

// An 8 x 4 atlas image: a 4 x 4 sprite on the left whose top-left quarter is clear, an opaque
// one on the right, and a sprite listed partly outside the image.
class SdlPainterAlphaTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(image, nullptr);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 200, 40, 40, 255));
        // SDL_FillRect stores the colour without blending, so this really writes alpha 0 into the
        // corner.
        const SDL_Rect corner { 0, 0, 2, 2 };
        SDL_FillRect(image, &corner, SDL_MapRGBA(image->format, 0, 0, 0, 0));
        ASSERT_EQ(IMG_SavePNG(image, (mFolder.Path() / "ui.png").string().c_str()), 0);
        SDL_FreeSurface(image);

        platform::Asset asset;
        asset.path = "Atlas/ui";
        asset.file = mFolder.Path() / "ui.json";
        asset.kind = "atlas";
        // The third sprite runs to x = 6 + 4 = 10 and y = 2 + 4 = 6, past the 8 x 4 image.
        asset.json = Json::Parse(R"({"kind":"atlas","sprites":[{"name":"corner","x":0,"y":0,"w":4,"h":4},
            {"name":"solid","x":4,"y":0,"w":4,"h":4},{"name":"beyond","x":6,"y":2,"w":4,"h":4}]})")
                         .value;
        mAtlas = SpriteAtlas::FromAsset(asset);
        ASSERT_NE(mAtlas, nullptr);
    }

    TempFolder mFolder;
    std::shared_ptr<SpriteAtlas> mAtlas;
};

TEST_F(SdlPainterAlphaTest, DecodingTheImageGivesEverySpriteItsOpacityForHitTests)
{
    const Sprite* corner = mAtlas->FindSprite("corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->alpha.empty()) << "nothing is known before the image is decoded";

    // Shown as the game shows it: an image on a canvas that only takes taps where it is
    // opaque enough, drawn once before the tap.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    GameObject* button = GameObject::Create("Button", &canvas->transform());
    button->transform().SetSizeDelta({ 80, 80 });
    auto* image = button->AddComponent<platform::Image>();
    image->SetSprite(corner);
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    // The step comes before Build, so the draw list is made from a scene that has run a frame.
    platform::Engine::Step(1.0 / 60);
    Draw(platform::UiRenderer::Build());

    // One byte for each of the 4 x 4 pixels, row by row from the top: index 0 is the clear corner,
    // index 15 the opaque bottom right.
    ASSERT_EQ(corner->alpha.size(), 16u);
    EXPECT_EQ(corner->alpha[0], 0);
    EXPECT_EQ(corner->alpha[15], 255);
    EXPECT_EQ(mAtlas->FindSprite("solid")->alpha.size(), 16u) << "a sprite of the image not drawn yet";
    EXPECT_TRUE(mAtlas->FindSprite("beyond")->alpha.empty()) << "a sprite outside the image stays opaque";

    const platform::Rect r = button->transform().rect();
    // Takes fractions of the button's rectangle, whose y grows upwards: (0.25, 0.75) is the upper
    // left quarter.
    const auto at = [&](float fx, float fy) { return button->transform().LocalToWorld({ r.x + r.w * fx, r.y + r.h * fy }); };
    EXPECT_FALSE(image->HitTest(at(0.25f, 0.75f))) << "the clear top-left corner";
    EXPECT_TRUE(image->HitTest(at(0.75f, 0.75f)));
    EXPECT_TRUE(image->HitTest(at(0.25f, 0.25f)));
    // Detaches the sprite while mAtlas, which owns it, is still alive. The cast gives the null a
    // definite pointer type.
    image->SetSprite(static_cast<const Sprite*>(nullptr));
}

} // namespace
} // namespace velmora::tests

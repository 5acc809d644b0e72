/*
 * Builds small canvases and checks the draw list that UiRenderer::Build makes of them: geometry,
 * order, visibility, fading, clipping, sprite data and the tone of text over pictures. Objects are
 * laid out in canvas units from the centre with y up, while commands hold screen pixels from the
 * top-left corner with y down. On the fixture's 1080 x 1920 screen one unit is one pixel and the
 * centre is (540, 960), which is where the expected numbers come from. A list is a snapshot, so
 * each test builds again after changing the scene.
 */
#include "platform/CanvasGroup.h"
#include "platform/Mask.h"
#include "platform/SpriteAtlas.h"
#include "platform/Text.h"
#include "platform/UiRenderer.h"
#include "UiFixture.h"

#include <string>
#include <vector>

using namespace velmora::platform;

namespace {

class UiRendererTest : public velmora::testing::UiFixture {
protected:
    // Images named by their object, so the order of the list reads as names.
    static GameObject* Named(const std::string& name, GameObject* parent, Vec2 pos = { 0, 0 }, Vec2 size = { 100, 100 })
    {
        GameObject* object = Box(name, parent, pos, size);
        object->GetComponent<Image>()->SetColor(Color { 1, 1, 1, 1 });
        return object;
    }
    // Names come out in command order. A match needs the same top-left corner and width; height is
    // not compared, so objects passed together must differ in corner or width, or one command
    // would yield two names. A command that matches no object adds nothing, which is why callers
    // also check the list's size where it matters.
    static std::vector<std::string> Order(const DrawList& list, const std::vector<const GameObject*>& objects)
    {
        // Match each command to the object whose screen rectangle it covers.
        std::vector<std::string> names;
        for (const auto& command : list)
            for (const GameObject* object : objects) {
                const Rect world = object->transform().WorldRect();
                // The top edge on screen is yMax in the world, because y points up there and down
                // on screen.
                const Vec2 topLeft = Canvas::WorldToScreen({ world.x, world.yMax() });
                if (std::abs(command.rect.x - topLeft.x) < 1e-3f && std::abs(command.rect.y - topLeft.y) < 1e-3f
                    && std::abs(command.rect.w - world.w) < 1e-3f)
                    names.push_back(object->name());
            }
        return names;
    }
};

} // namespace

TEST_F(UiRendererTest, RectanglesAreInScreenPixelsWithYDown)
{
    Screen::SetSize(1440, 2560); // canvas scale 4/3
    GameObject* box = Named("Box", mCanvasObject, { 300, 600 }, { 150, 90 });
    // With y up, (0, 1) is the upper-left corner, so the box extends right and down from its
    // position. At scale 4/3 that gives x = 720 + 400 = 1120, y = 1280 - 800 = 480, and a size of
    // 200 x 120.
    box->transform().SetPivot({ 0, 1 });
    const DrawList list = UiRenderer::Build();
    ASSERT_EQ(list.size(), 1u);
    const float s = 1440.0f / 1080;
    // Pivot at world (300 s, 600 s): the upper-left corner, on a screen whose centre is 720, 1280.
    EXPECT_NEAR(list[0].rect.x, 720 + 300 * s, 1e-3);
    EXPECT_NEAR(list[0].rect.y, 1280 - 600 * s, 1e-3);
    EXPECT_NEAR(list[0].rect.w, 150 * s, 1e-3);
    EXPECT_NEAR(list[0].rect.h, 90 * s, 1e-3);
    EXPECT_EQ(list[0].pivot, (Vec2 { 0, 0 })) << "the pivot is given from the top-left corner";
    EXPECT_FALSE(list[0].clipped);
}

TEST_F(UiRendererTest, RotationIsClockwiseOnScreen)
{
    Named("Box", mCanvasObject)->transform().SetLocalRotationZ(30);
    const DrawList list = UiRenderer::Build();
    ASSERT_EQ(list.size(), 1u);
    // A positive angle turns counter-clockwise while y points up. Flipping y reverses the sense,
    // so 30 becomes -30.
    EXPECT_FLOAT_EQ(list[0].rotation, -30);
    EXPECT_EQ(list[0].rect, (Rect { 490, 910, 100, 100 })) << "the unrotated rectangle about the pivot";
}

TEST_F(UiRendererTest, OrderIsCanvasesThenSiblingOrderParentsFirst)
{
    GameObject* a = Named("A", mCanvasObject, { -300, 0 });
    // A1 shares its parent's centre but is smaller, so that Order can tell the two rectangles
    // apart.
    GameObject* a1 = Named("A1", a, { 0, 0 }, { 50, 50 });
    GameObject* b = Named("B", mCanvasObject, { 300, 0 });
    GameObject* topObject = GameObject::Create("Top");
    // Top is created before Later but has the higher sorting order, so T must come after L. The
    // other two canvases keep the default order and follow their creation.
    topObject->AddComponent<Canvas>()->SetSortingOrder(5);
    GameObject* t = Named("T", topObject, { 0, 600 });
    GameObject* laterObject = GameObject::Create("Later");
    laterObject->AddComponent<Canvas>();
    GameObject* l = Named("L", laterObject, { 0, -600 });

    const DrawList list = UiRenderer::Build();
    EXPECT_EQ(Order(list, { a, a1, b, t, l }), (std::vector<std::string> { "A", "A1", "B", "L", "T" }))
        << "sorting order first, then top-level order";

    // Only B moves: A1 still follows its parent A, and the other canvases are unaffected.
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(Order(UiRenderer::Build(), { a, a1, b, t, l }), (std::vector<std::string> { "B", "A", "A1", "L", "T" }));
}

TEST_F(UiRendererTest, HiddenObjectsAndDisabledGraphicsEmitNothing)
{
    GameObject* shown = Named("Shown", mCanvasObject);
    GameObject* hidden = Named("Hidden", mCanvasObject);
    // This object is active itself and drops out only because its parent is hidden. UnderFaded
    // below does the same for a parent whose group has alpha 0.
    Named("UnderHidden", hidden);
    hidden->SetActive(false);
    Named("Disabled", mCanvasObject)->GetComponent<Image>()->SetEnabled(false);
    GameObject* offCanvas = GameObject::Create("OffCanvas");
    offCanvas->AddComponent<Canvas>();
    Named("OnOffCanvas", offCanvas);
    offCanvas->SetActive(false);
    GameObject* faded = Named("Faded", mCanvasObject);
    // A group at alpha 0 yields no commands at all, rather than commands with a transparent
    // colour, for its own image and for its children.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0);
    Named("UnderFaded", faded);

    const DrawList list = UiRenderer::Build();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Order(list, { shown }), (std::vector<std::string> { "Shown" }));
}

TEST_F(UiRendererTest, NestedGroupsMultiplyTheirAlpha)
{
    // Outer has no image, so the list holds just Inner at 0 and Label at 1. Both stand under two
    // groups of 0.5, a factor of 0.25: Inner's own alpha of 0.8 becomes 0.2 and the label's 1
    // becomes 0.25.
    GameObject* outer = Box("Outer", mCanvasObject, { 0, 0 }, { 500, 500 }, false);
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = Box("Inner", outer, { 0, 0 }, { 300, 300 });
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    inner->GetComponent<Image>()->SetColor(Color { 1, 0, 0, 0.8f });
    auto* label = Box("Label", inner, { 0, 0 }, { 200, 50 }, false)->AddComponent<Text>();
    label->SetText("a<color=#00FF00>b</color>");
    label->SetRichText(true);

    const DrawList list = UiRenderer::Build();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(list[0].color.r, 1);
    EXPECT_FLOAT_EQ(list[1].color.a, 0.25f);
    // The tag splits the text into the run "a" and the run "b"; the second has its own colour but
    // must still take the group's alpha.
    ASSERT_EQ(list[1].runs.size(), 2u);
    EXPECT_FLOAT_EQ(list[1].runs[1].color.a, 0.25f) << "tagged runs fade with the group";
}

TEST_F(UiRendererTest, MasksClipTheirChildrenToTheIntersection)
{
    GameObject* outer = Box("Outer", mCanvasObject, { 0, 0 }, { 400, 400 });
    outer->AddComponent<Mask>();
    // Inner masks without drawing anything, so the three commands are Outer, Item and Sibling.
    // Vertically inner spans 860..1060 and lies inside outer's 760..1160, so the item's clip keeps
    // inner's full height of 200.
    GameObject* inner = Box("Inner", outer, { 150, 0 }, { 200, 200 }, false);
    inner->AddComponent<Mask>();
    Box("Item", inner, { 0, 0 }, { 1000, 1000 });
    GameObject* sibling = Box("Sibling", outer, { 0, 0 }, { 50, 50 });
    (void)sibling;

    const DrawList list = UiRenderer::Build();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[0].clipped) << "a mask does not clip its own graphic";
    ASSERT_TRUE(list[1].clipped);
    // Outer spans screen x 340..740, inner 590..790: the item is clipped to 590..740.
    EXPECT_EQ(list[1].clip, (Rect { 590, 860, 150, 200 }));
    // Sibling is drawn after Inner's subtree, so its clip also shows that a mask stops applying
    // once its own children are done.
    ASSERT_TRUE(list[2].clipped);
    EXPECT_EQ(list[2].clip, (Rect { 340, 760, 400, 400 })) << "the sibling only has the outer mask";
}

TEST_F(UiRendererTest, ImageCarriesSpriteSliceAndFill)
{
    // The image and the command both refer to this very object by address, so it has to outlive
    // the last Build of the test.
    Sprite sprite;
    sprite.name = "panel";
    sprite.rect = { 0, 0, 64, 32 };
    sprite.border = { 8, 8, 8, 8 };
    auto* image = Box("Panel", mCanvasObject, { 0, 0 }, { 10, 10 })->GetComponent<Image>();
    image->SetSprite(&sprite);
    // Replaces the 10 x 10 size given to Box with the sprite's own 64 x 32.
    image->SetNativeSize();
    image->SetType(Image::Type::Sliced);
    DrawList list = UiRenderer::Build();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].sprite, &sprite);
    EXPECT_EQ(list[0].spriteName, "panel");
    EXPECT_TRUE(list[0].sliced);
    EXPECT_EQ(list[0].rect.w, 64);
    EXPECT_EQ(list[0].rect.h, 32);

    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Vertical);
    image->SetFillOrigin(Image::FillOrigin::End);
    image->SetFillAmount(1.5f);
    list = UiRenderer::Build();
    EXPECT_EQ(list[0].fill, ImageFill::Vertical);
    EXPECT_FLOAT_EQ(list[0].fillAmount, 1) << "clamped";
    EXPECT_TRUE(list[0].fillFromEnd);
    // The sprite still has its border; the type alone decides whether the command is sliced.
    EXPECT_FALSE(list[0].sliced);

    image->SetFillAmount(0);
    EXPECT_TRUE(UiRenderer::Build().empty()) << "an empty fill draws nothing";
}

TEST_F(UiRendererTest, PreserveAspectFitsTheSpriteInsideTheRectangle)
{
    Sprite sprite;
    sprite.name = "wide";
    sprite.rect = { 0, 0, 200, 100 };
    auto* image = Box("Portrait", mCanvasObject, { 0, 0 }, { 100, 100 })->GetComponent<Image>();
    image->SetSprite(&sprite);
    image->SetPreserveAspect(true);
    const DrawList list = UiRenderer::Build();
    ASSERT_EQ(list.size(), 1u);
    // The 200 x 100 sprite is halved to fit the width, giving 100 x 50, and centred in the square:
    // y = 960 - 25 = 935.
    EXPECT_EQ(list[0].rect, (Rect { 490, 935, 100, 50 }));
}

TEST_F(UiRendererTest, EachPictureLearnsTheToneOfTheTextsReadOnIt)
{
    // A dialog: a white title on its panel, a button with a dark label, a menu tab whose white
    // name is a sibling drawn over it, and a bare icon.
    auto named = [](const char* name) {
        Sprite sprite;
        sprite.name = name;
        return sprite;
    };
    const Sprite panelSprite = named("popup frame"), buttonSprite = named("button 01"), tabSprite = named("menu on"),
                 iconSprite = named("icon gem");
    auto withText = [](GameObject* parent, const char* text, Color color, Vec2 pos, Vec2 size) {
        auto* label = Box(std::string("txt") + text, parent, pos, size, false)->AddComponent<Text>();
        label->SetText(text);
        label->SetColor(color);
    };
    GameObject* panel = Box("Panel", mCanvasObject, { 0, 0 }, { 800, 800 });
    panel->GetComponent<Image>()->SetSprite(&panelSprite);
    withText(panel, "Title", Color::White(), { 0, 300 }, { 600, 100 });
    GameObject* button = Box("Button", panel, { 0, -300 }, { 300, 100 });
    button->GetComponent<Image>()->SetSprite(&buttonSprite);
    withText(button, "OK", Color::FromBytes(40, 32, 24), { 0, 0 }, { 300, 100 });
    GameObject* tab = Box("Tab", panel, { -250, 0 }, { 200, 100 });
    tab->GetComponent<Image>()->SetSprite(&tabSprite);
    // Has the same position and size as Tab and is created after it under the same parent, so it
    // is drawn on top. Created earlier, it would lie beneath the tab's picture.
    withText(panel, "Hero", Color::White(), { -250, 0 }, { 200, 100 });
    // Covers x 210..290 and y -40..40 from the panel's centre. The title starts at y 250, the OK
    // label ends at y -250 and Hero ends at x -150, so no text lies over the icon.
    Box("Icon", panel, { 250, 0 }, { 80, 80 })->GetComponent<Image>()->SetSprite(&iconSprite);

    const DrawList list = UiRenderer::Build();
    // None is a valid answer for a picture without text, so a sprite missing from the list must be
    // recorded as a failure here, or the icon's check would pass without it being drawn.
    auto toneOf = [&](const char* name) {
        for (const auto& command : list)
            if (command.spriteName == name)
                return command.textOver;
        ADD_FAILURE() << name << " not drawn";
        return TextTone::None;
    };
    EXPECT_EQ(toneOf("popup frame"), TextTone::Light) << "the title, not the button's label";
    EXPECT_EQ(toneOf("button 01"), TextTone::Dark);
    EXPECT_EQ(toneOf("menu on"), TextTone::Light) << "a sibling's text drawn over it counts";
    EXPECT_EQ(toneOf("icon gem"), TextTone::None);
}

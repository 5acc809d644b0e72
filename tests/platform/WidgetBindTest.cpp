/*
 * Checks how widget fields travel from a JSON template into live components, and from a live
 * widget into its copy. Make turns a root node into objects under the fixture's canvas, and the
 * tests look children up by name and read the fields back. References between widgets are covered
 * as well: they must resolve inside the new tree, whether it came from a template or from a copy.
 * Unusable values are expected to be logged or repaired while the rest of the widget is still
 * built.
 */
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Dropdown.h"
#include "platform/GridLayoutGroup.h"
#include "platform/InputField.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/Ui.h"
#include "UiFixture.h"

using namespace velmora::platform;

namespace {

class WidgetBind : public velmora::testing::UiFixture {
protected:
    // Takes one complete JSON object, the root node, and wraps it in the template envelope, whose
    // closing brace is added here. Parsing, loading and validation are checked with EXPECT, so a
    // faulty template is reported but the code still goes on to Instantiate; callers therefore
    // assert that the result is not null before using it.
    GameObject* Make(const char* rootJson)
    {
        auto parsed = Json::Parse(std::string(R"({"kind":"template","root":)") + rootJson + "}");
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        Template source("WidgetBind", parsed.value);
        EXPECT_TRUE(source.ok()) << source.error();
        const auto faults = ValidateTemplate(source);
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
        return Instantiate(source, &mCanvasObject->transform());
    }
};

} // namespace

TEST_F(WidgetBind, TemplateFieldsReachTheWidgets)
{
    // The reference "Text" is a path from the object that holds the InputField, so it finds that
    // object's own child. Fields left out of the template, such as the label's rich text, keep
    // their defaults.
    GameObject* root = Make(R"({"name":"Panel","rect":{"size":[800,800]},
        "components":[{"type":"CanvasGroup","alpha":0.5},
                      {"type":"GridLayoutGroup","cellSize":[100,50],"constraint":"FixedColumnCount",
                       "constraintCount":2,"paddingTop":4,"childAlignment":"UpperCenter"}],
        "children":[
          {"name":"Ok","components":[{"type":"Image","color":[255,0,0,255],"imageType":"Sliced"}]},
          {"name":"Label","components":[{"type":"Text","text":"<color=red>x</color>","fontSize":30,
              "alignment":"LowerRight"}]},
          {"name":"Name","components":[{"type":"Image"},{"type":"InputField","characterLimit":4,
              "contentType":"Integer","text":"123456","refs":{"textComponent":"Text"}}],
           "children":[{"name":"Text","components":[{"type":"Text"}]}]}
        ]})");
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    auto* image = root->transform().Find("Ok")->gameObject().GetComponent<Image>();
    EXPECT_EQ(image->color(), Color::FromBytes(255, 0, 0));
    EXPECT_EQ(image->type(), Image::Type::Sliced);
    auto* grid = root->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize(), (Vec2 { 100, 50 }));
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount(), 2);
    EXPECT_EQ(grid->childAlignment(), TextAnchor::UpperCenter);
    EXPECT_FLOAT_EQ(grid->padding().top, 4);
    auto* text = root->transform().Find("Label")->gameObject().GetComponent<Text>();
    EXPECT_EQ(text->alignment(), TextAnchor::LowerRight);
    EXPECT_FALSE(text->richText()) << "templates keep rich text off unless they ask";
    auto* field = root->transform().Find("Name")->gameObject().GetComponent<InputField>();
    EXPECT_EQ(field->contentType(), InputField::ContentType::Integer);
    EXPECT_EQ(field->text(), "1234") << "the limit applies to the template's text";
    ASSERT_NE(field->textComponent(), nullptr);
    // The field also writes its shortened text into the Text it refers to, so what is displayed
    // agrees with the value.
    EXPECT_EQ(field->textComponent()->text(), "1234");
}

TEST_F(WidgetBind, TogglesJoinTheirGroupFromTheTemplate)
{
    // The path "/" leads to the template's root, where the ToggleGroup is. A starts on, so tapping
    // B must switch A off through the shared group; the two rectangles, x -250..-50 and 50..250,
    // do not overlap.
    GameObject* root = Make(R"({"name":"Tabs","rect":{"size":[600,100]},
        "components":[{"type":"ToggleGroup"}],
        "children":[
          {"name":"A","rect":{"pos":[-150,0],"size":[200,100]},
           "components":[{"type":"Image"},{"type":"Toggle","isOn":true,"refs":{"group":"/"}}]},
          {"name":"B","rect":{"pos":[150,0],"size":[200,100]},
           "components":[{"type":"Image"},{"type":"Toggle","refs":{"group":"/"}}]}
        ]})");
    ASSERT_NE(root, nullptr);
    auto* a = root->transform().Find("A")->gameObject().GetComponent<Toggle>();
    auto* b = root->transform().Find("B")->gameObject().GetComponent<Toggle>();
    EXPECT_TRUE(ui::Tap(Ref<Toggle>(b)));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
}

TEST_F(WidgetBind, CopyOfALiveWidgetKeepsItsFields)
{
    GameObject* original = Box("Volume", mCanvasObject, { 0, 0 }, { 400, 50 });
    // Fill is a child of the slider's object, so copying that object copies it too, and the copy's
    // reference can move to the new child.
    GameObject* fill = Box("Fill", original, { 0, 0 }, { 0, 0 });
    auto* slider = original->AddComponent<Slider>();
    // The range is set before the value, so that 7 is already within 0 to 10 when it arrives.
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(7);
    slider->SetFillRect(fill);
    slider->SetInteractable(false);
    auto* dropdown = Box("Choice", mCanvasObject, { 0, 300 }, { 400, 80 })->AddComponent<Dropdown>();
    dropdown->SetOptions({ "a", "b", "c" });
    dropdown->SetValue(2);

    auto* sliderCopy = Instantiate(*original, &mCanvasObject->transform())->GetComponent<Slider>();
    ASSERT_NE(sliderCopy, nullptr);
    EXPECT_FLOAT_EQ(sliderCopy->value(), 7);
    EXPECT_TRUE(sliderCopy->wholeNumbers());
    EXPECT_FALSE(sliderCopy->interactable());
    ASSERT_NE(sliderCopy->fillRect(), nullptr);
    EXPECT_NE(sliderCopy->fillRect(), fill) << "the ref points into the copy";
    // The fill's right anchor is the value's share of the range: (7 - 0) / (10 - 0) = 0.7.
    EXPECT_EQ(sliderCopy->fillRect()->transform().anchorMax(), (Vec2 { 0.7f, 1 }));

    auto* dropdownCopy = Instantiate(dropdown->gameObject(), &mCanvasObject->transform())->GetComponent<Dropdown>();
    ASSERT_NE(dropdownCopy, nullptr);
    EXPECT_EQ(dropdownCopy->options(), (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(dropdownCopy->value(), 2);
}

TEST_F(WidgetBind, BadValuesAreLoggedAndRepaired)
{
    // Declared ahead of Make, because the message is logged while the widgets are being built.
    LogCapture log;
    GameObject* root = Make(R"({"name":"Bad","components":[
        {"type":"Slider","minValue":10,"maxValue":0,"value":50},
        {"type":"Dropdown","options":["x",3,"y"],"value":1}]})");
    ASSERT_NE(root, nullptr);
    auto* slider = root->GetComponent<Slider>();
    // The limits arrive reversed, 10 and 0, and are put in order as 0 and 10; the value 50 is then
    // held to the upper limit.
    EXPECT_FLOAT_EQ(slider->minValue(), 0);
    EXPECT_FLOAT_EQ(slider->maxValue(), 10);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // The number 3 is not a string, so it is left out and logged, while the options around it keep
    // their order.
    EXPECT_EQ(root->GetComponent<Dropdown>()->options(), (std::vector<std::string> { "x", "y" }));
    EXPECT_TRUE(log.Contains("not a text"));
}

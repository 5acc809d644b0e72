#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "UiFixture.h"

#include <ostream>
#include <vector>

using namespace velmora::platform;

namespace {

class InputFieldTest : public velmora::testing::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject* object = Box("Name", mCanvasObject, { 0, 0 }, { 600, 100 });
        mField = object->AddComponent<InputField>();
        mLabel = Box("Text", object, { 0, 0 }, { 580, 80 }, false)->AddComponent<Text>();
        mHint = Box("Placeholder", object, { 0, 0 }, { 580, 80 }, false)->AddComponent<Text>();
        mHint->SetText("Enter a name");
        mField->SetTextComponent(mLabel);
        mField->SetPlaceholder(mHint);
        mField->onValueChanged = [this](const std::string& t) { mChanges.push_back(t); };
        mField->onEndEdit = [this](const std::string& t) { mEnded.push_back(t); };
    }

    InputField* mField = nullptr;
    Text* mLabel = nullptr;
    Text* mHint = nullptr;
    std::vector<std::string> mChanges;
    std::vector<std::string> mEnded;
};

} // namespace

TEST_F(InputFieldTest, TapFocusesThenTypedTextBackspaceAndReturn)
{
    Input::QueueText("ignored");
    Frames(1);
    EXPECT_EQ(mField->text(), "") << "an unfocused field takes no text";

    EXPECT_TRUE(ui::Tap(Ref<InputField>(mField)));
    EXPECT_TRUE(mField->isFocused());
    Input::QueueText("Kim");
    Frames(1);
    EXPECT_EQ(mField->text(), "Kim");
    EXPECT_EQ(mLabel->text(), "Kim");
    EXPECT_FALSE(mHint->enabled()) << "the placeholder hides once there is text";

    Input::QueueKeyDown(KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(mField->text(), "Ki");
    Input::QueueKeyUp(KeyCode::Backspace);
    Input::QueueKeyDown(KeyCode::Return);
    Frames(1);
    EXPECT_FALSE(mField->isFocused());
    EXPECT_EQ(mEnded, (std::vector<std::string> { "Ki" }));
    EXPECT_EQ(mChanges, (std::vector<std::string> { "Kim", "Ki" }));

    Input::QueueText("more");
    Frames(1);
    EXPECT_EQ(mField->text(), "Ki") << "after Return the field takes no text";
}

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes)
{
    mField->SetCharacterLimit(3);
    ui::Tap(Ref<InputField>(mField));
    ASSERT_TRUE(ui::Type("가나다라"));
    EXPECT_EQ(mField->text(), "가나다");
    mField->Backspace();
    EXPECT_EQ(mField->text(), "가나") << "a whole character goes";
    mField->SetText("abcdef");
    EXPECT_EQ(mField->text(), "abc");
}

TEST_F(InputFieldTest, TapElsewhereEndsTheEdit)
{
    ui::Tap(Ref<InputField>(mField));
    ui::Type("x");
    ui::TapAt({ 0, 700 });
    EXPECT_FALSE(mField->isFocused());
    EXPECT_EQ(mEnded, (std::vector<std::string> { "x" }));
    EXPECT_FALSE(ui::Type("y")) << "nothing is focused";
}

namespace {

struct ContentCase {
    const char* name;
    InputField::ContentType type;
    const char* typed;
    const char* expected;
};

void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }

class InputFieldContent : public InputFieldTest, public ::testing::WithParamInterface<ContentCase> { };

const ContentCase kContentCases[] = {
    { "StandardTakesAnything", InputField::ContentType::Standard, "a b-1.가", "a b-1.가" },
    { "StandardDropsControlCharacters", InputField::ContentType::Standard, "a\nb\tc", "abc" },
    { "IntegerDigitsAndLeadingMinus", InputField::ContentType::Integer, "-12-3.4x", "-1234" },
    { "DecimalOnePoint", InputField::ContentType::Decimal, "1.2.3", "1.23" },
    { "DecimalMinusOnlyFirst", InputField::ContentType::Decimal, "5-.5", "5.5" },
    { "AlphanumericAsciiOnly", InputField::ContentType::Alphanumeric, "Ab_1 가!", "Ab1" },
};

} // namespace

TEST_P(InputFieldContent, FiltersTypedText)
{
    mField->SetContentType(GetParam().type);
    ui::Tap(Ref<InputField>(mField));
    ui::Type(GetParam().typed);
    EXPECT_EQ(mField->text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(InputField, InputFieldContent, ::testing::ValuesIn(kContentCases),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

TEST_F(InputFieldTest, NotInteractableCannotBeFocused)
{
    mField->SetInteractable(false);
    EXPECT_FALSE(ui::Tap(Ref<InputField>(mField)));
    EXPECT_FALSE(mField->isFocused());
}

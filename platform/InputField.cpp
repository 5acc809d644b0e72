/*
 * Edits the text of a one-line box from the frame's input and keeps the label, placeholder and
 * listeners in step. Update passes typed text to AppendTyped, which splits it into UTF-8
 * characters and asks Accepts about each. Focus is recorded both in mFocused and in the
 * EventSystem, and the activate and deactivate methods update the two together.
 */
#include "platform/InputField.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include "platform/EventSystem.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Text.h"

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(InputField)

void InputField::Bind(Binder& b)
{
    Selectable::Bind(b);
    // Stored without applying the limit or refreshing the label; Awake does both.
    b.Value("text", mText);
    b.Value("characterLimit", mCharacterLimit);
    b.Enum("contentType", mContentType,
        { { "Standard", ContentType::Standard }, { "Integer", ContentType::Integer },
            { "Decimal", ContentType::Decimal }, { "Alphanumeric", ContentType::Alphanumeric } });
    b.Ref("textComponent", mTextComponent);
    b.Ref("placeholder", mPlaceholder);
}

namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte, so a broken
// sequence is still consumed byte by byte and never loops).
size_t SequenceLength(unsigned char lead)
{
    // Tested from the highest range down: 0xE2 gives 3, 0xC3 gives 2, and a continuation byte such
    // as 0xA9 falls through to 1.
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

size_t CharacterCount(std::string_view text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i])))
        ++count;
    return count;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

void InputField::SetText(std::string text, bool notify)
{
    if (mCharacterLimit > 0) {
        size_t i = 0;
        // Steps over whole characters so that none is split: with limit 2, the bytes 61 C3 A9 62
        // are cut after 1 + 2 = 3 bytes.
        for (int n = 0; i < text.size() && n < mCharacterLimit; ++n)
            i += SequenceLength(static_cast<unsigned char>(text[i]));
        // A broken last sequence can carry i past the end, where resize would pad the text with
        // zero bytes.
        text.resize(std::min(i, text.size()));
    }
    if (text == mText)
        return;
    mText = std::move(text);
    Refresh();
    if (notify)
        Changed();
}

void InputField::SetCharacterLimit(int limit)
{
    mCharacterLimit = limit > 0 ? limit : 0;
    // Cuts the present text to the new limit; listeners hear of it only if something was removed.
    SetText(mText);
}

Text* InputField::textComponent() const { return mTextComponent.Get(); }

void InputField::SetTextComponent(Text* text)
{
    mTextComponent = text;
    Refresh();
}

Graphic* InputField::placeholder() const { return mPlaceholder.Get(); }

void InputField::SetPlaceholder(Graphic* placeholder)
{
    mPlaceholder = placeholder;
    Refresh();
}

void InputField::Refresh()
{
    if (Text* label = mTextComponent.Get())
        label->SetText(mText);
    if (Graphic* hint = mPlaceholder.Get())
        hint->SetEnabled(mText.empty());
}

void InputField::Changed()
{
    if (onValueChanged) {
        // Called through a copy, so the handler may replace or clear onValueChanged while it runs.
        auto handler = onValueChanged;
        handler(mText);
    }
}

bool InputField::Accepts(std::string_view c) const
{
    if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x20)
        return false; // one line: no newlines, tabs or other control characters
    switch (mContentType) {
    case ContentType::Standard: return true;
    case ContentType::Alphanumeric:
        return c.size() == 1 && (IsDigit(c[0]) || (c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z'));
    case ContentType::Integer:
        // Typing only adds at the end, so a minus sign can come first only while the text is
        // empty.
        return c.size() == 1 && (IsDigit(c[0]) || (c[0] == '-' && mText.empty()));
    case ContentType::Decimal:
        return c.size() == 1
            && (IsDigit(c[0]) || (c[0] == '-' && mText.empty())
                || (c[0] == '.' && mText.find('.') == std::string::npos));
    }
    return false;
}

void InputField::AppendTyped(std::string_view utf8)
{
    bool changed = false;
    size_t count = CharacterCount(mText);
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view c = utf8.substr(i, length);
        i += length;
        if (mCharacterLimit > 0 && count >= static_cast<size_t>(mCharacterLimit))
            break;
        if (!Accepts(c))
            continue;
        // Appended at once because Accepts judges the next character against mText: typing 1.5.2
        // into an empty Decimal field leaves 1.52.
        mText.append(c);
        ++count;
        changed = true;
    }
    if (changed) {
        Refresh();
        Changed();
    }
}

void InputField::Backspace()
{
    if (mText.empty())
        return;
    // For 61 C3 A9 this starts at A9, steps back to C3 and erases both bytes.
    size_t start = mText.size() - 1;
    // Step back over continuation bytes to the start of the last character.
    while (start > 0 && (static_cast<unsigned char>(mText[start]) & 0xC0) == 0x80)
        --start;
    mText.erase(start);
    Refresh();
    Changed();
}

void InputField::ActivateInputField()
{
    if (mFocused || !IsInteractable())
        return;
    mFocused = true;
    EventSystem::Instance().SetFocused(this);
}

void InputField::DeactivateInputField()
{
    if (!mFocused)
        return;
    // Cleared first, so a nested call during the focus change returns at the guard and onEndEdit
    // runs once for this edit.
    mFocused = false;
    // Focus may already belong to something else, which must keep it.
    if (EventSystem::Instance().focused() == this)
        EventSystem::Instance().SetFocused(nullptr);
    if (onEndEdit) {
        auto handler = onEndEdit;
        handler(mText);
    }
}

void InputField::Awake()
{
    // Sends the template's values through the setter, so a negative limit becomes 0 and a long
    // text is cut. Refresh must follow because SetText returns early when nothing was cut.
    SetCharacterLimit(mCharacterLimit);
    Refresh();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::Update()
{
    if (!mFocused)
        return;
    // Handled before Return, so text typed in the same frame is part of what onEndEdit receives.
    if (!Input::inputString().empty())
        AppendTyped(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace))
        Backspace();
    if (Input::GetKeyDown(KeyCode::Return))
        DeactivateInputField();
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    // Disabling the field in mid-edit gives up the focus and still reports the text through
    // onEndEdit.
    DeactivateInputField();
}

} // namespace velmora::platform

#pragma once

#include "platform/Selectable.h"

#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {

class Graphic;
class Text;

// A one-line text box. A tap focuses it; while focused it takes the frame's typed text
// (Input::inputString), Backspace removes the last character, Return ends the edit, and a
// press anywhere else ends it too. Typed characters the content type refuses, or past the
// character limit, are dropped.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, Integer, Decimal, Alphanumeric };

    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return mText; }
    // Sets the text as given (cut to the limit, by characters); onValueChanged runs when it
    // changed and notify is set.
    void SetText(std::string text, bool notify = true);
    // Characters (not bytes) allowed; 0 for no limit.
    int characterLimit() const { return mCharacterLimit; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return mContentType; }
    void SetContentType(ContentType type) { mContentType = type; }
    // The label showing the text, and the graphic shown while the text is empty.
    Text* textComponent() const;
    void SetTextComponent(Text* text);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return mFocused; }
    void ActivateInputField();
    // Ends the edit: onEndEdit runs with the text.
    void DeactivateInputField();
    // Appends typed UTF-8 text as the keyboard would (filtered, limited).
    void AppendTyped(std::string_view utf8);
    // Removes the last character (a whole UTF-8 sequence).
    void Backspace();

    // Template fields: those of Selectable, "text", "characterLimit", "contentType" (Standard/Integer/Decimal/Alphanumeric), "textComponent", "placeholder".
    void Bind(Binder& b) override;
    void OnPointerClick(const PointerEventData&) override;

protected:
    // Shows the template's text (or the placeholder).
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Accepts(std::string_view character) const;
    void Refresh();
    void Changed();

    std::string mText;
    int mCharacterLimit = 0;
    ContentType mContentType = ContentType::Standard;
    Ref<Text> mTextComponent;
    Ref<Graphic> mPlaceholder;
    bool mFocused = false;
};

} // namespace velmora::platform

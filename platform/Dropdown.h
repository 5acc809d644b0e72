#pragma once

#include "platform/Selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace velmora::platform {

class GameObject;
class Text;

// A choice among option texts. A tap opens a list of items under the dropdown, above
// everything else of its canvas, with a full-canvas blocker behind it; picking an item sets
// the value and closes the list, a tap on the blocker closes it unchanged.
class Dropdown : public Selectable {
public:
    std::function<void(int)> onValueChanged;

    const std::vector<std::string>& options() const { return mOptions; }
    // Replaces the options; the value is clamped to the new range.
    void SetOptions(std::vector<std::string> options);
    int value() const { return mValue; }
    // Clamps to the options; onValueChanged runs when it changed and notify is set.
    void SetValue(int value, bool notify = true);
    // The label that shows the chosen option.
    Text* captionText() const;
    void SetCaptionText(Text* caption);
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    bool isExpanded() const { return static_cast<bool>(mList); }
    // The open list (children "Item <index>", each a button with a "Label" text), or null.
    GameObject* list() const { return mList.Get(); }
    void Show();
    void Hide();

    // Template fields: those of Selectable, "options" (an array of texts), "value", "captionText".
    void Bind(Binder& b) override;
    void OnPointerClick(const PointerEventData&) override;

protected:
    // Shows the value the template chose.
    void Awake() override;
    void OnDisable() override;

private:
    std::vector<std::string> mOptions;
    int mValue = 0;
    Ref<Text> mCaption;
    Ref<GameObject> mList;
    Ref<GameObject> mBlocker;
};

} // namespace velmora::platform

/*
 * Forwards visibility, label text and click actions to bound elements, and builds a tab strip on
 * top of that. Each helper resolves its reference at the call and does nothing when it gets null.
 * In the strip, Show settles the chosen index and runs Set over the tabs, which switches objects
 * through SetActive.
 */
#include "platform/UiGlue.h"

#include <algorithm>
#include <utility>

namespace velmora::platform {

void SetActive(const Ref<GameObject>& ref, bool active)
{
    if (GameObject* object = ref.Get())
        object->SetActive(active);
}

void SetText(const Ref<Text>& ref, std::string text)
{
    if (Text* label = ref.Get())
        label->SetText(std::move(text));
}

void OnClick(const Ref<Button>& ref, std::function<void()> action)
{
    if (Button* button = ref.Get())
        button->onClick = std::move(action);
}

void OnClick(const Ref<GameObject>& ref, std::function<void()> action)
{
    if (GameObject* object = ref.Get())
        if (Button* button = object->GetComponent<Button>())
            button->onClick = std::move(action);
}

// Each button holds its own copy of the action. An unbound entry still uses up its index: with the
// second of three unbound, the others report 0 and 2.
void OnClickEach(const std::vector<Ref<Button>>& refs, const std::function<void(int index)>& action)
{
    for (size_t i = 0; i < refs.size(); ++i)
        OnClick(refs[i], [action, index = static_cast<int>(i)] { action(index); });
}

TabStrip::TabStrip(std::vector<Ref<GameObject>> on, std::vector<Ref<GameObject>> off, std::vector<Ref<GameObject>> panels)
    : mOn(std::move(on))
    , mOff(std::move(off))
    , mPanels(std::move(panels))
{
}

int TabStrip::Count() const
{
    return static_cast<int>(std::max({ mOn.size(), mOff.size(), mPanels.size() }));
}

void TabStrip::Set(int index, bool on)
{
    if (index < 0 || index >= Count())
        return;
    // Count is the longest list's length, so each list needs its own bound check.
    const auto at = static_cast<size_t>(index);
    if (at < mOn.size())
        SetActive(mOn[at], on);
    if (at < mOff.size())
        SetActive(mOff[at], !on);
    if (at < mPanels.size())
        SetActive(mPanels[at], on);
}

void TabStrip::Show(int index)
{
    // With -1 no tab matches below, so the loop turns them all off.
    mCurrent = index >= 0 && index < Count() ? index : -1;
    for (int i = 0; i < Count(); ++i)
        Set(i, i == mCurrent);
}

} // namespace velmora::platform

#pragma once

#include "platform/Selectable.h"

#include <functional>

namespace velmora::platform {

class Graphic;
class ToggleGroup;

// An on/off switch; a tap flips it. In a group, turning one on turns the others off, and a
// group that does not allow switching off keeps the last one on when it is tapped again.
class Toggle : public Selectable {
public:
    std::function<void(bool)> onValueChanged;

    bool isOn() const { return mIsOn; }
    // Sets the state; onValueChanged runs when it changed and notify is set.
    void SetIsOn(bool on, bool notify = true);
    ToggleGroup* group() const;
    // Joins a group (null: leaves it); joining while on turns the group's others off.
    void SetGroup(ToggleGroup* group);
    // The mark shown while on (enabled when on, disabled when off).
    Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);

    // Template fields: those of Selectable, "isOn", "group", "graphic".
    void Bind(Binder& b) override;
    void OnPointerClick(const PointerEventData&) override;

protected:
    // Joins the group named by the template and shows the mark.
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateMark();

    bool mIsOn = false;
    Ref<ToggleGroup> mGroup;
    Ref<Graphic> mGraphic;
};

} // namespace velmora::platform

#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>

namespace velmora::platform {
class Image;
class Slider;
class Text;
}

namespace velmora {

class wgEquipmentInSlot;

// A slot cell with a repair bar: the own hero's gear on the mercenary page. The bar, its fill
// and its text carry no data; their look is the template's.
class wgEquipRepairSlot : public platform::Component {
public:
    // Hands the record to the slot cell (which stores and redraws it), then shows the bar.
    void SetItem(platform::Json json);
    // The cell's button: the button sound, nothing else.
    void OnClickEquipRepairSlot();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgEquipRepairSlot"; }

    platform::Ref<wgEquipmentInSlot> mEquipmentInSlot;
    platform::Ref<platform::Slider> mSlider;
    platform::Ref<platform::Image> imgFill;
    platform::Ref<platform::Text> txtRepair;

protected:
    // Wires the button of the slot.
    void Awake() override;
};

} // namespace velmora

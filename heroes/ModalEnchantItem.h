#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalEnchantItem" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalEnchantItem : public SimpleModal {
public:
    // Keeps the item to enchant.
    void SetItem(platform::Json itemInfo);

    std::string_view TypeName() const override { return "ModalEnchantItem"; }

    platform::Json mItemInfo;
};

} // namespace velmora

#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalCompareItem" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalCompareItem : public SimpleModal {
public:
    // Keeps the item to compare with the equipped one.
    void SetItem(platform::Json itemInfo);

    std::string_view TypeName() const override { return "ModalCompareItem"; }

    platform::Json mItemInfo;
};

} // namespace velmora

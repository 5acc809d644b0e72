#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora {

// The "ModalDungeonReward" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalDungeonReward : public SimpleModal {
public:
    // Keeps the dungeon rewards answer.
    void SetClearData(platform::Json json);

    std::string_view TypeName() const override { return "ModalDungeonReward"; }

    platform::Json mClearData;
};

} // namespace velmora

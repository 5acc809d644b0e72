#pragma once

#include "foundation/SimpleModal.h"
#include "platform/Json.h"

#include <functional>
#include <string_view>

namespace velmora {

// The "ModalWorldMap" dialog as a title and a close button, keeping what it is opened with.
// FIXME: a stand-in until the dialog's own screen is built.
class ModalWorldMap : public SimpleModal {
public:
    // Receives the chosen field's code.
    using WorldMapCallback = std::function<void(int fieldCode)>;

    // Keeps the current field, the cleared fields and the callback that receives the chosen field's code.
    void OpenWorldMap(platform::Json fieldInfo, platform::Json json, WorldMapCallback worldMapCB);

    std::string_view TypeName() const override { return "ModalWorldMap"; }

    platform::Json mFieldInfo;
    platform::Json mClearFields;
    WorldMapCallback mWorldMapCB;
};

} // namespace velmora

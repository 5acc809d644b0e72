#pragma once

#include "foundation/Common.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <string_view>

namespace velmora::platform {
class SkeletonGraphic;
}

namespace velmora {

// The spark of a hit: a plain, critical or blocked strike.
//
// Template fields: "skeletonGraphic".
class ObjFX : public platform::Component {
public:
    // Code 0 hides the spark; any other loads its skeleton, mirrored when bFlip, and plays
    // it once after a short lead-in.
    void SetFXCode(Common::FX_CODE fxCode, bool bFlip);

    // The spark skeleton of a code: plain for any code but critical and block.
    static std::string_view SkeletonPath(Common::FX_CODE fxCode);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ObjFX"; }

    platform::Ref<platform::SkeletonGraphic> skeletonGraphic;
    Common::FX_CODE mFXCode = static_cast<Common::FX_CODE>(0);

private:
    platform::Sequence PlaySpark();
};

} // namespace velmora

/*
 * Animates a loading picture from a frame counter.
 */
#include "foundation/wgLoading.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"

#include <string>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgLoading)

void wgLoading::Bind(platform::Binder& b)
{
    b.Ref("imgLoading", imgLoading);
}

void wgLoading::Update()
{
    if (auto* image = imgLoading.Get())
        image->SetSprite(platform::SpriteRef { "Atlas/atlas_ui", "loading_0" + std::to_string(mIdx / 4 + 1) });
    // At 31 the picture is 31 / 4 + 1 = 8, then the counter wraps to 0.
    mIdx = (mIdx + 1) % kFramesPerTurn;
}

} // namespace velmora

#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string_view>

namespace velmora::platform {
class Image;
}

namespace velmora {

// The spinner of the loading overlay (UI template "wgLoading"): while active it shows the
// UI atlas's "loading_01" to "loading_08", each for four drawn frames, and goes on from
// where it stopped when the overlay is shown again.
class wgLoading : public platform::Component {
public:
    // Frames a turn takes: eight pictures of four frames each.
    static constexpr int kFramesPerTurn = 32;

    // The frame counter, 0 to 31.
    int Index() const { return mIdx; }

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgLoading"; }

    platform::Ref<platform::Image> imgLoading;

protected:
    void Update() override;

private:
    int mIdx = 0;
};

} // namespace velmora

#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <string_view>

namespace velmora {

// Bobs its object around a resting place along a sine wave in scaled game time: per axis,
// resting value + amplitude * sin(time * m_Speed); an axis with amplitude 0 stays at rest.
// The resting place is the local position at Start (mStartPos true) or at the latest
// activation (mStartPos false).
class TweenMove : public platform::Component {
public:
    // Template fields: "m_MoveValue", "m_Speed", "mStartPos".
    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "TweenMove"; }

    platform::Vec3 m_MoveValue { 0, 0, 0 }; // amplitude per axis, local units
    float m_Speed = 5;                      // radians per second of game time
    bool mStartPos = true;
    platform::Vec3 vecStartPos;  // local position when the component started
    platform::Vec3 vecEnablePos; // local position at the latest activation

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

} // namespace velmora

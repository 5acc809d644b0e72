/*
 * Rebuilds the local position each frame from a stored resting point plus a sine offset, so no
 * error adds up from frame to frame.
 */
#include "foundation/TweenMove.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <cmath>

namespace velmora {

VELMORA_REGISTER_COMPONENT(TweenMove)

void TweenMove::Bind(platform::Binder& b)
{
    b.Value("m_MoveValue", m_MoveValue);
    b.Value("m_Speed", m_Speed);
    b.Value("mStartPos", mStartPos);
}

void TweenMove::OnEnable()
{
    vecEnablePos = transform().localPosition();
}

void TweenMove::Start()
{
    vecStartPos = transform().localPosition();
}

void TweenMove::Update()
{
    const platform::Vec3 rest = mStartPos ? vecStartPos : vecEnablePos;
    const float wave = static_cast<float>(std::sin(platform::Time::time() * m_Speed));
    platform::Vec3 position = rest;
    // With rest.x 2, amplitude 0.5 and wave -1, x becomes 1.5.
    if (m_MoveValue.x != 0)
        position.x = rest.x + m_MoveValue.x * wave;
    if (m_MoveValue.y != 0)
        position.y = rest.y + m_MoveValue.y * wave;
    if (m_MoveValue.z != 0)
        position.z = rest.z + m_MoveValue.z * wave;
    // Writes the whole vector, so on an axis with amplitude 0 a move made elsewhere is undone too.
    transform().SetLocalPosition(position);
}

} // namespace velmora

/*
 * Switches a component on and off, starts and ends its sequences and hands it messages by name.
 * Enabling and freeing are reported to Lifecycle, and sequences go to SequenceScheduler with this
 * component as their owner.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Lifecycle.h"
#include "platform/Sequence.h"

namespace velmora::platform {

// The derived parts are already gone here, so a virtual call from ComponentFreed reaches only
// Component's own versions.
Component::~Component() { Lifecycle::ComponentFreed(*this); }

Transform& Component::transform() const { return mGameObject->transform(); }

void Component::SetEnabled(bool enabled)
{
    if (enabled == mEnabled)
        return;
    // Stored before Lifecycle is told, so isActiveAndEnabled() already reflects the new flag
    // there. With no object attached yet, only the flag changes.
    mEnabled = enabled;
    if (mGameObject && !IsMarkedDestroyed())
        Lifecycle::EnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const
{
    return mEnabled && !IsMarkedDestroyed() && mGameObject && mGameObject->activeInHierarchy();
}

void Component::Update() { mWantsUpdate = false; }

SequenceHandle Component::StartSequence(Sequence sequence)
{
    return SequenceScheduler::Start(this, std::move(sequence));
}

void Component::StopAllSequences() { SequenceScheduler::CancelOwnedBy(this); }

void Component::OnMessage(std::string handler, std::function<void(const std::string&)> callback)
{
    for (auto& entry : mMessageHandlers) {
        if (entry.first == handler) {
            entry.second = std::move(callback);
            return;
        }
    }
    mMessageHandlers.emplace_back(std::move(handler), std::move(callback));
}

bool Component::ReceiveMessage(std::string_view handler, const std::string& text)
{
    if (IsMarkedDestroyed())
        return false;
    for (auto& entry : mMessageHandlers) {
        if (entry.first == handler) {
            auto callback = entry.second; // the handler may replace itself
            // No entry is touched after this call, since a handler that registers a new name can
            // reallocate the vector.
            callback(text);
            return true;
        }
    }
    return false;
}

} // namespace velmora::platform

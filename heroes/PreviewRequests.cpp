/*
 * Keeps a tab's preview requests to one selection at a time by counting those out and parking at
 * most one later selection. Ask and Poll reconcile the count with the network's queue before they
 * decide to send, while Take counts an answer down and releases the parked selection at zero.
 */
#include "heroes/PreviewRequests.h"

#include "foundation/net/QRXNetwork.h"

namespace velmora {

PreviewRequests::PreviewRequests(std::string path)
    : mPath(std::move(path))
{
}

void PreviewRequests::ForgetDropped()
{
    if (mOut > 0 && !QRXNetwork::Instance()->IsWaiting(mPath))
        mOut = 0;
}

void PreviewRequests::SendNow(std::string selection, const std::function<void()>& send)
{
    ++mOut;
    mOutSelection = std::move(selection);
    if (send)
        send();
}

void PreviewRequests::Ask(std::string selection, std::function<void()> send)
{
    ForgetDropped();
    if (mOut > 0 && selection != mOutSelection) {
        mHeld = Held { std::move(selection), std::move(send) };
        return;
    }
    mHeld.reset();
    SendNow(std::move(selection), send);
}

PreviewRequests::Answer PreviewRequests::Take(std::string_view shown)
{
    if (mOut == 0)
        return Answer::notMine;
    --mOut;
    if (mHeld) {
        if (mOut == 0) {
            // Moved out and reset before sending, so that mHeld is already empty if the callback
            // asks again.
            Held held = std::move(*mHeld);
            mHeld.reset();
            SendNow(std::move(held.selection), held.send);
        }
        return Answer::stale;
    }
    return mOutSelection == shown ? Answer::current : Answer::stale;
}

void PreviewRequests::Poll()
{
    if (!mHeld)
        return;
    ForgetDropped();
    if (mOut == 0) {
        Held held = std::move(*mHeld);
        mHeld.reset();
        SendNow(std::move(held.selection), held.send);
    }
}

} // namespace velmora

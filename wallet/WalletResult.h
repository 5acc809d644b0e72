#pragma once

#include <coroutine>
#include <string>
#include <utility>

namespace velmora {

// What a wallet operation returns: a text result that is already complete when the
// operation returns. The text is empty when the request was handed to the wallet, or says
// why it was not. The wallet's real outcome comes later, as an event. A timed sequence may
// co_await it; that never suspends.
class WalletResult {
public:
    // The request was handed to the Android side.
    static WalletResult Done() { return WalletResult({}); }
    // The request went nowhere; `failure` says why (never empty).
    static WalletResult Failure(std::string failure)
    {
        return WalletResult(failure.empty() ? std::string("failed") : std::move(failure));
    }

    // Always true: nothing of a wallet operation is left to run when it returns.
    bool IsCompleted() const { return true; }
    // Whether the request was refused or could not be sent.
    bool Failed() const { return !mText.empty(); }
    // Empty on success, else the failure.
    const std::string& Text() const { return mText; }

    // Awaiting never suspends and gives the text.
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) const noexcept { }
    std::string await_resume() const { return mText; }

private:
    explicit WalletResult(std::string text)
        : mText(std::move(text))
    {
    }
    std::string mText;
};

} // namespace velmora

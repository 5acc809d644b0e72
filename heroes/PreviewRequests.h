#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The requests of one path that a tab has out, and for which selection. The server's answers
// name no request and may come out of order, and every tab subscribed to the path hears every
// answer, so a tab keeps to two rules: it acts only on answers to requests it has out, and
// it never has requests out for two different selections. A selection asked for while a
// request for another one is out is held and sent once the answers to that one are in; those
// answers no longer match what the tab shows. Requests for the same selection may overlap.
//
// A request dropped in the network's retry dialog is never answered: once no request of the
// path waits any more, the tab counts none out.
class PreviewRequests {
public:
    // What an answer of the path is to the tab.
    enum class Answer {
        notMine, // the tab has no request out: another tab's answer
        stale, // one of the tab's, for a selection it no longer shows (or one is held)
        current, // one of the tab's, for the selection it shows
    };

    explicit PreviewRequests(std::string path);

    // Asks for `selection` through `send` now, or holds it while a request for another
    // selection is out (a later Ask replaces what is held).
    void Ask(std::string selection, std::function<void()> send);
    // Forgets a held selection: the tab no longer wants it asked for.
    void DropHeld() { mHeld.reset(); }
    // Takes one answer of the path: what it is to the tab whose selection is now `shown`. The
    // last answer of the tab's requests sends a held selection.
    Answer Take(std::string_view shown);
    // Sends a held selection whose requests ahead of it were dropped; called each frame.
    void Poll();

    // Requests of the tab still out.
    int Out() const { return mOut; }
    // Whether a selection waits for the answers ahead of it.
    bool IsHolding() const { return mHeld.has_value(); }

private:
    struct Held {
        std::string selection;
        std::function<void()> send;
    };
    // Counts none out when none of the path waits any more.
    void ForgetDropped();
    void SendNow(std::string selection, const std::function<void()>& send);

    std::string mPath;
    int mOut = 0;
    std::string mOutSelection;
    std::optional<Held> mHeld;
};

} // namespace velmora

#pragma once

#include "foundation/EventManager.h"
#include "foundation/Singleton.h"
#include "platform/Json.h"
#include "platform/Sequence.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora::platform {
struct HttpResponse;
}

namespace velmora {

// The one road from the client to the game server.
//
// `Send` queues a request; once per frame the send routine hands every queued request to the
// HTTP client (in batches of at most five, all in that frame); each answer that is a JSON
// object becomes a ProcessToken, and the next per-frame step publishes it on the event bus
// under the request's path, never from inside the HTTP callback. A request unanswered for
// more than NETWORK_TIMEOUT seconds (real time) is moved to the retry list, one per scan and
// at most one scan a second, and the player is asked whether to send the waiting ones again.
//
// At start-up `CheckServers` downloads the server list, pings every listed server for one
// second and takes the one that answered most; then "/start/network" is raised.
//
// Created on first use (object "_QRXNetwork", kept across scene loads); a duplicate destroys
// its own object. Everything runs on the main thread.
class QRXNetwork : public Singleton<QRXNetwork> {
public:
    static constexpr std::string_view kClassName = "QRXNetwork";

    // Seconds after which a request in flight counts as timed out.
    static constexpr int NETWORK_TIMEOUT = 6;
    // Requests handed over per batch.
    static constexpr int kBatchSize = 5;
    // Ping answers after which a server is no longer pinged in one selection.
    static constexpr int kMaxPingAnswers = 20;
    // Length of one ping window, in real milliseconds.
    static constexpr int kPingWindowMs = 1000;
    // Windows restarted when no server answered before the first listed one is taken anyway.
    static constexpr int kMaxWindowRestarts = 2;

    // Deployment settings. The API host is used until a server is chosen; the fallback when
    // the server list names no usable server. The server list is the file server's
    // (FileServer::ServerListUrl) unless "--server-list URL" says otherwise.
    static constexpr std::string_view kDefaultApiHost = "https://api.velmora.game/api";
    static constexpr std::string_view kFallbackApiHost = "https://api2.velmora.game/api";

    enum class eReqState { Init = 0, Checking = 1, Idle = 2, Requesting = 3 };
    enum class HTTPMethod { GET, POST };

    // One request: its path (also the event name of its answer), body and method.
    struct cRequest {
        std::string cmd;
        platform::Json param;
        HTTPMethod method = HTTPMethod::POST;
        double sendTime = 0; // real seconds since start, stamped at hand-over
        // Given by Send and kept by the player's retry: every copy of one request shares it.
        uint64_t serial = 0;
    };

    // Where a handed-over request goes instead of the HTTP client (benchmarks, tests). It
    // may answer at once or later through ReceiveAnswer.
    using Transport = std::function<void(const cRequest& request)>;

    // The running instance, made on first use.
    static QRXNetwork* instance() { return Instance(); }

    // Starts the send routine (once) and a new server selection: downloads the server list.
    void CheckServers();
    // Shows the loading overlay and queues the request; returns at once and never fails.
    void Send(std::string cmd, platform::Json param, HTTPMethod method = HTTPMethod::POST);
    // The retry dialog's yes: sends every request of the retry list again, in order.
    void NetworkRetry();
    // The retry dialog's no: drops every request of the retry list.
    void NetworkClear();

    // An answer to a request of the path, already parsed. A JSON object is kept for the next
    // per-frame step and the oldest request of that path leaves the requests in flight (or,
    // failing that, the retry list); anything else is logged and dropped. A serial names the
    // request answered: once one answer of it is kept, the copies of it still queued are not
    // sent and any later answer to it is logged and dropped, so its listeners run once.
    void ReceiveAnswer(const std::string& cmd, const platform::Json& answer, uint64_t serial = 0);

    // One usable server of a server list: its API base URL and its place in the list, which
    // the server expects back as the chosen server's index.
    struct ServerListEntry {
        std::string url;
        int index = 0;
    };
    // The usable API base URLs of a server list text (a JSON array of URL texts), in list
    // order: "https://" and a host, or "http://" and a host of this machine (the HTTP client's
    // rule), with no blank or control character. Other elements are logged and skipped;
    // nothing when the text is not a JSON array.
    static std::optional<std::vector<ServerListEntry>> ReadServerList(std::string_view text);

    // Replaces the HTTP client for the game's requests (not for the server list and pings);
    // an empty transport restores it.
    void SetTransport(Transport transport) { mTransport = std::move(transport); }

    // ---- State, for the store and tests ----

    eReqState ReqState() const { return m_req_state; }
    // The API base URL requests go to.
    const std::string& Host() const { return host; }
    // Where the server list is downloaded from.
    const std::string& ServerListUrl() const { return mServerUrl; }
    // One {"url", "seq"} entry per usable element of the last server list.
    const platform::Json& ServerInfos() const { return mServerInfos; }
    // Ping windows restarted because no server answered, over all selections.
    int NumCheck() const { return mNumCheck; }
    // Requests waiting for the send routine, in queue order.
    const std::deque<cRequest>& QueuedRequests() const { return m_request_queue; }
    // Requests handed over and not answered, oldest first.
    const std::list<cRequest>& RequestsInFlight() const { return lstRequest; }
    // Timed-out requests waiting for the player's decision.
    const std::list<cRequest>& RetryList() const { return lstRetry; }
    // Answers received and not yet published.
    size_t PendingAnswers() const { return tokens.size(); }
    // Whether the retry dialog is open.
    bool IsRetryOpen() const { return mRetry; }

protected:
    void SetUp() override;
    void Update() override;

private:
    platform::Sequence SendRoutine();
    void SendQueued();
    void HandOver(const cRequest& request);
    void Queue(cRequest request);
    void PostOverHttp(const cRequest& request);
    void OnHttpAnswer(const std::string& cmd, uint64_t serial, const platform::HttpResponse& response);

    void ScanTimeouts();
    void OpenRetryDialog();
    void PublishAnswers();

    void OnServerList(uint64_t round, const platform::HttpResponse& response);
    void Ping(size_t entry, int seq);
    void OnPingAnswer(uint64_t round, size_t entry, const platform::HttpResponse& response);
    void CheckPingWindow();
    void ChooseServer(size_t entry);

    std::deque<EventManager::ProcessToken> tokens;
    std::string host { kDefaultApiHost };
    platform::Json mServerInfos = platform::Json::Array();
    // The list position of each entry of mServerInfos: unusable elements are skipped, and the
    // server expects the chosen server's place in its own list.
    std::vector<int> mServerListIndex;
    eReqState m_req_state = eReqState::Init;
    double mCheckStartDT = 0;
    int mNumCheck = 0;
    std::deque<cRequest> m_request_queue;
    std::list<cRequest> lstRequest;
    std::list<cRequest> lstRetry;
    double mNetworkCheckTime = 0;
    bool mRetry = false;
    std::string mServerUrl;

    // The requests with copies still out over HTTP (a timed-out one and its retry), by serial,
    // and whether one of their answers was kept already; a record goes with its last copy.
    struct SendRecord {
        int copiesOut = 0;
        bool answered = false;
    };
    std::unordered_map<uint64_t, SendRecord> mSends;
    uint64_t mLastSerial = 0;

    // Counts CheckServers calls, so a list or ping answer of an earlier selection is ignored.
    uint64_t mSelectionRound = 0;
    platform::SequenceHandle mSendRoutine;
    Transport mTransport;
};

} // namespace velmora

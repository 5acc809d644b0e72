#include "foundation/net/QRXNetwork.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/JsonNumber.h"
#include "foundation/PopupManager.h"
#include "foundation/net/FileServer.h"
#include "platform/HttpClient.h"
#include "platform/HttpUrl.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace velmora {

using platform::HttpClient;
using platform::HttpResponse;
using platform::Json;
using platform::Log;
using platform::Ref;
using platform::Time;

namespace {

constexpr std::string_view StartNetworkEvent = "/start/network";

double Now() { return Time::realtimeSinceStartup(); }

// Whole milliseconds between two real times. The clock is a sum of frame steps, so a second
// made of steps can come out a hair short of 1.0; counting milliseconds keeps "one second
// later" one second later.
int64_t ElapsedMs(double from, double to) { return std::llround((to - from) * 1000.0); }

// The request trace of the queue goes through the game's silent hook: the texts are made, but
// a release build must not spend the log on every request. Answers are never traced, since
// the sign-in answers carry the access token.
void Trace(const std::string& text) { Common::Log(text); }

// An API base URL the queue can append paths to: "https://" and a host, or "http://" and a
// loopback host (local play and tests), and no blanks or control characters anywhere. The host
// is read the way the HTTP client reads it and checked by its rule, so the queue never chooses
// a server the client would refuse (nor one that must never receive the access token).
bool IsUsableBaseUrl(std::string_view url)
{
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        return false;
    // libcurl reads "https:///api" as the host "api": a host must be written where it belongs.
    const std::string_view rest = url.substr(url.find("://") + 3);
    if (rest.empty() || std::string_view("/:?#@").find(rest.front()) != std::string_view::npos)
        return false;
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte <= 0x20 || byte == 0x7f;
        }))
        return false;
    const std::optional<platform::HttpUrl::Parts> parts = platform::HttpUrl::Split(url);
    if (!parts || parts->host.empty())
        return false;
    return parts->scheme == "https" || platform::HttpUrl::IsLoopbackHost(parts->host);
}

} // namespace

void QRXNetwork::SetUp()
{
    tokens.clear();
    mNetworkCheckTime = Now();
    mServerUrl = FileServer::ServerListUrl();
    m_req_state = eReqState::Init;
    // The HTTP client keeps the servers' cookies for the whole process; nothing to switch on.
}

void QRXNetwork::CheckServers()
{
    if (!mSendRoutine.IsRunning())
        mSendRoutine = StartSequence(SendRoutine());
    const uint64_t round = ++mSelectionRound;
    Trace("[QRXNetwork::CheckServers] downloading the server list");
    HttpClient::Instance().Get(mServerUrl, [self = Ref<QRXNetwork>(this), round](const HttpResponse& response) {
        if (QRXNetwork* network = self.Get())
            network->OnServerList(round, response);
    });
}

void QRXNetwork::Send(std::string cmd, Json param, HTTPMethod method)
{
    Queue(cRequest { std::move(cmd), std::move(param), method, 0, ++mLastSerial });
}

void QRXNetwork::Queue(cRequest request)
{
    PopupManager::AddLoading();
    Trace("[QRXNetwork::Send] " + request.cmd);
    request.sendTime = 0;
    m_request_queue.push_back(std::move(request));
}

void QRXNetwork::NetworkRetry()
{
    mRetry = false;
    // Taken first: queuing must not change the list under the loop. Each goes out as the same
    // request again, so an answer of its first copy and one of the retry count as one.
    std::list<cRequest> retry;
    retry.swap(lstRetry);
    for (cRequest& request : retry)
        Queue(std::move(request));
}

void QRXNetwork::NetworkClear()
{
    mRetry = false;
    lstRetry.clear();
}

// ---- Sending ----

platform::Sequence QRXNetwork::SendRoutine()
{
    for (;;) {
        SendQueued();
        co_await platform::NextFrame();
    }
}

void QRXNetwork::SendQueued()
{
    while (m_req_state != eReqState::Requesting && !m_request_queue.empty()) {
        const size_t batch = std::min(m_request_queue.size(), static_cast<size_t>(kBatchSize));
        for (size_t i = 0; i < batch; ++i) {
            cRequest request = std::move(m_request_queue.front());
            m_request_queue.pop_front();
            request.sendTime = Now();
            lstRequest.push_back(std::move(request));
            HandOver(lstRequest.back());
        }
    }
}

void QRXNetwork::HandOver(const cRequest& request)
{
    // A request that goes out while the server list or the pings are awaited must not end the
    // selection: the state it interrupted comes back, so "/start/network" still follows.
    const eReqState interrupted = m_req_state;
    m_req_state = eReqState::Requesting;
    // A copy: a transport that answers at once removes the record from the flight list.
    const cRequest record = request;
    if (mTransport)
        mTransport(record);
    else
        PostOverHttp(record);
    m_req_state = interrupted == eReqState::Init || interrupted == eReqState::Checking ? interrupted : eReqState::Idle;
}

void QRXNetwork::PostOverHttp(const cRequest& request)
{
    std::vector<platform::HttpHeader> headers;
    const std::string& token = DataManager::Instance()->authToken;
    if (!token.empty())
        headers.push_back({ "x-access-token", token });
    std::vector<platform::HttpField> fields { { "json", request.param.Dump() } };
    Trace("[QRXNetwork::HandOver] " + request.cmd + " (" + std::to_string(fields[0].value.size()) + " bytes)");
    ++mSends[request.serial].copiesOut;
    HttpClient::Instance().Post(host + request.cmd, std::move(fields), std::move(headers),
        [self = Ref<QRXNetwork>(this), cmd = request.cmd, serial = request.serial](const HttpResponse& response) {
            if (QRXNetwork* network = self.Get())
                network->OnHttpAnswer(cmd, serial, response);
        });
}

void QRXNetwork::OnHttpAnswer(const std::string& cmd, uint64_t serial, const HttpResponse& response)
{
    // No answer, or an empty one: the request stays in flight until the time-out scan.
    if (response.body.empty()) {
        Trace("[QRXNetwork] no answer to " + cmd + ": " + response.error);
    } else if (auto parsed = Json::Parse(response.body); !parsed.Ok()) {
        Log::Warning("[QRXNetwork] the answer to " + cmd + " is not JSON (" + parsed.error + "); not published");
    } else {
        ReceiveAnswer(cmd, parsed.value, serial);
    }
    if (auto record = mSends.find(serial); record != mSends.end() && --record->second.copiesOut <= 0)
        mSends.erase(record);
}

void QRXNetwork::ReceiveAnswer(const std::string& cmd, const Json& answer, uint64_t serial)
{
    if (!answer.IsObject()) {
        Log::Warning("[QRXNetwork] the answer to " + cmd + " is not a JSON object; not published");
        return;
    }
    if (serial != 0) {
        auto record = mSends.find(serial);
        if (record != mSends.end() && record->second.answered) {
            Log::Warning("[QRXNetwork] another answer to " + cmd + " came after the first; dropped, not published twice");
            return;
        }
        if (record != mSends.end())
            record->second.answered = true;
        // A retry still waiting for the send routine is answered already.
        std::erase_if(m_request_queue, [serial](const cRequest& queued) { return queued.serial == serial; });
    }
    tokens.push_back(EventManager::ProcessToken::FromAnswer(cmd, answer));
    const auto sameCmd = [&cmd](const cRequest& request) { return request.cmd == cmd; };
    if (auto found = std::find_if(lstRequest.begin(), lstRequest.end(), sameCmd); found != lstRequest.end()) {
        lstRequest.erase(found);
        return;
    }
    // Answered after all: it is published, so "retry" must not send it once more.
    if (auto late = std::find_if(lstRetry.begin(), lstRetry.end(), sameCmd); late != lstRetry.end())
        lstRetry.erase(late);
}

// ---- Per-frame step ----

void QRXNetwork::Update()
{
    switch (m_req_state) {
    case eReqState::Init: return;
    case eReqState::Checking: CheckPingWindow(); return;
    case eReqState::Idle:
    case eReqState::Requesting:
        ScanTimeouts();
        OpenRetryDialog();
        PublishAnswers();
        return;
    }
}

void QRXNetwork::ScanTimeouts()
{
    const double now = Now();
    if (ElapsedMs(mNetworkCheckTime, now) < 1000)
        return;
    mNetworkCheckTime = now;
    for (auto it = lstRequest.begin(); it != lstRequest.end(); ++it) {
        if (ElapsedMs(it->sendTime, mNetworkCheckTime) > NETWORK_TIMEOUT * 1000) {
            Trace("[QRXNetwork] " + it->cmd + " timed out");
            lstRetry.splice(lstRetry.end(), lstRequest, it);
            return;
        }
    }
}

void QRXNetwork::OpenRetryDialog()
{
    if (lstRetry.empty() || mRetry)
        return;
    mRetry = true;
    const Ref<QRXNetwork> self(this);
    PopupManager::Instance()->AddModalYesNo(nullptr, platform::Localization::Get("networkRetry"),
        platform::Localization::Get("retry"),
        [self] {
            if (QRXNetwork* network = self.Get())
                network->NetworkRetry();
        },
        "",
        [self] {
            if (QRXNetwork* network = self.Get())
                network->NetworkClear();
        });
}

void QRXNetwork::PublishAnswers()
{
    if (tokens.empty())
        return;
    // Taken as a whole: a listener may queue requests, and answers arriving meanwhile wait
    // for the next step.
    std::deque<EventManager::ProcessToken> due;
    due.swap(tokens);
    for (const auto& token : due) {
        PopupManager::CloseLoading();
        if (token.json.Has("remainCrystal")) {
            if (auto count = ReadAnswerInteger(token.json["remainCrystal"]))
                DataManager::Instance()->UpdateCrystal(*count);
            else
                Log::Warning("[QRXNetwork] \"remainCrystal\" of " + token.cmd + " is not a whole number; ignored");
        }
        EventManager::TriggerEvent(token.cmd, token.cmd, token.json);
    }
}

// ---- Server selection ----

void QRXNetwork::OnServerList(uint64_t round, const HttpResponse& response)
{
    if (round != mSelectionRound)
        return;
    mServerInfos = Json::Array();
    mServerListIndex.clear();
    m_req_state = eReqState::Checking;
    mCheckStartDT = Now();

    if (response.body.empty()) {
        Log::Warning("[QRXNetwork] the server list did not arrive (" + response.error + "); using the fallback API host");
        return;
    }
    const std::optional<std::vector<ServerListEntry>> servers = ReadServerList(response.body);
    if (!servers) {
        Log::Warning("[QRXNetwork] the server list is not a JSON array; using the fallback API host");
        return;
    }
    for (const ServerListEntry& server : *servers) {
        Json entry = Json::Object();
        entry.Set("url", server.url);
        entry.Set("seq", 0);
        mServerInfos.Add(entry);
        mServerListIndex.push_back(server.index);
        Ping(mServerInfos.Size() - 1, 0);
    }
}

std::optional<std::vector<QRXNetwork::ServerListEntry>> QRXNetwork::ReadServerList(std::string_view text)
{
    auto parsed = Json::Parse(text);
    if (!parsed.Ok() || !parsed.value.IsArray())
        return std::nullopt;
    std::vector<ServerListEntry> servers;
    const std::vector<Json> elements = parsed.value.Items();
    for (size_t i = 0; i < elements.size(); ++i) {
        // A number would be taken as its decimal text, which is no URL either.
        const std::optional<std::string> url = elements[i].GetString();
        if (!url || !IsUsableBaseUrl(*url)) {
            Log::Warning("[QRXNetwork] server list entry " + std::to_string(i) + " is not an API base URL; skipped");
            continue;
        }
        servers.push_back({ *url, static_cast<int>(i) });
    }
    return servers;
}

void QRXNetwork::Ping(size_t entry, int seq)
{
    Json body = Json::Object();
    body.Set("seq", seq);
    HttpClient::Instance().Post(mServerInfos[entry]["url"].AsString() + "/ping", { { "json", body.Dump() } }, {},
        [self = Ref<QRXNetwork>(this), round = mSelectionRound, entry](const HttpResponse& response) {
            if (QRXNetwork* network = self.Get())
                network->OnPingAnswer(round, entry, response);
        });
}

void QRXNetwork::OnPingAnswer(uint64_t round, size_t entry, const HttpResponse& response)
{
    // Entries of an earlier selection are gone, and its pings must not count for this one.
    if (round != mSelectionRound || entry >= mServerInfos.Size())
        return;
    // Any answer counts, whatever its status or body; no answer at all counts nothing.
    if (response.status == 0)
        return;
    Json server = mServerInfos[entry];
    const int seq = server["seq"].AsInt() + 1;
    server.Set("seq", seq);
    if (seq < kMaxPingAnswers && m_req_state == eReqState::Checking)
        Ping(entry, seq);
}

void QRXNetwork::CheckPingWindow()
{
    const double now = Now();
    if (ElapsedMs(mCheckStartDT, now) < kPingWindowMs)
        return;
    m_req_state = eReqState::Idle;

    DataManager* store = DataManager::Instance();
    if (mServerInfos.Size() == 0) {
        host = std::string(kFallbackApiHost);
        store->mServerIdx = -1;
    } else {
        size_t best = 0;
        for (size_t i = 1; i < mServerInfos.Size(); ++i)
            if (mServerInfos[i]["seq"].AsInt() > mServerInfos[best]["seq"].AsInt())
                best = i;
        const int answers = mServerInfos[best]["seq"].AsInt();
        if (answers == 0) {
            ++mNumCheck;
            if (mNumCheck <= kMaxWindowRestarts) {
                // Pings still under way may count in the new window; none are sent again.
                m_req_state = eReqState::Checking;
                mCheckStartDT = now;
                return;
            }
            best = 0;
        } else {
            store->mPingTime = 1000 / answers;
        }
        ChooseServer(best);
    }
    Trace("[QRXNetwork] server chosen: " + host);
    EventManager::TriggerEvent(StartNetworkEvent, "", {});
}

void QRXNetwork::ChooseServer(size_t entry)
{
    host = mServerInfos[entry]["url"].AsString();
    DataManager::Instance()->mServerIdx = mServerListIndex[entry];
}

} // namespace velmora

#include "platform/HttpClient.h"

#include "platform/Engine.h"
#include "platform/HttpUrl.h"
#include "platform/Log.h"
#include "platform/Texture.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace velmora::platform {

namespace {

constexpr size_t UrlEncodedValueLimit = 256;
constexpr double DefaultTimeoutSeconds = 30.0;

// curl keeps process-wide state that must be set up once before the first handle.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The server counts characters, not bytes, so a UTF-8 value is measured in code points.
size_t CharacterCount(std::string_view text)
{
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A request body handed to libcurl piece by piece, from the start only. libcurl sends a
// request again on a fresh connection when a reused one dies before a byte of answer, and to do
// so it must rewind the body; RefuseRewind turns that into a failed transfer. The server may
// have read and carried out the request already (a purchase), so only the player's retry
// sends it again.
struct BodyReader {
    std::string_view data;
    size_t offset = 0;
};

size_t ReadBody(char* buffer, size_t size, size_t count, void* user)
{
    auto& reader = *static_cast<BodyReader*>(user);
    const size_t length = std::min(size * count, reader.data.size() - reader.offset);
    std::memcpy(buffer, reader.data.data() + reader.offset, length);
    reader.offset += length;
    return length;
}

int RefuseRewind(void*, curl_off_t, int) { return CURL_SEEKFUNC_FAIL; }

} // namespace

struct HttpClient::Impl {
    // One request from the moment it is accepted until its callback has run.
    struct Transfer {
        std::string method;
        std::string url;
        std::optional<HttpUrl::Parts> parts;
        std::vector<HttpField> fields;
        std::vector<HttpHeader> headers;
        HttpDone done;
        HttpResponse response;

        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        curl_mime* mime = nullptr;
        std::string postFields;
        std::vector<BodyReader> bodyReaders; // one per part, sized before libcurl holds their addresses
        size_t answerLimit = 0;
        bool answerTooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        std::string ForLog() const { return parts ? parts->ForLog() : std::string("(malformed URL)"); }

        // Keeps the answer's bytes up to the limit; past it the transfer is stopped.
        static size_t AppendBody(char* data, size_t size, size_t count, void* user)
        {
            auto& transfer = *static_cast<Transfer*>(user);
            const size_t length = size * count;
            if (length > transfer.answerLimit - transfer.response.body.size()) {
                transfer.answerTooLarge = true;
                return CURL_WRITEFUNC_ERROR;
            }
            transfer.response.body.append(data, length);
            return length;
        }

        ~Transfer()
        {
            if (easy)
                curl_easy_cleanup(easy);
            curl_mime_free(mime);
            curl_slist_free_all(headerList);
        }
    };
    using TransferPtr = std::unique_ptr<Transfer>;

    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    // Attached to the share only so the cookie engine can be cleared while no transfer runs.
    CURL* cookieControl = nullptr;

    std::list<TransferPtr> queued;   // accepted, waiting for the next Poll to start them
    std::unordered_map<CURL*, TransferPtr> running;
    std::list<TransferPtr> finished; // completed or refused, waiting for their callback
    std::list<TransferPtr> delivering; // the batch whose callbacks Poll is running now
    bool polling = false;
    long timeoutMs = static_cast<long>(DefaultTimeoutSeconds * 1000);
    size_t answerLimit = HttpClient::kDefaultAnswerLimitBytes;
    std::string caFile;

    Impl()
    {
        InitCurlOnce();
        multi = curl_multi_init();
        share = curl_share_init();
        // Everything runs on the main thread, so the share needs no lock callbacks.
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        cookieControl = curl_easy_init();
        curl_easy_setopt(cookieControl, CURLOPT_SHARE, share);
        curl_easy_setopt(cookieControl, CURLOPT_COOKIEFILE, "");
    }

    ~Impl()
    {
        DropAll();
        curl_easy_cleanup(cookieControl);
        curl_multi_cleanup(multi);
        curl_share_cleanup(share);
    }

    void DropAll()
    {
        for (auto& [easy, transfer] : running)
            curl_multi_remove_handle(multi, easy);
        running.clear();
        queued.clear();
        finished.clear();
        delivering.clear();
    }

    void Refuse(TransferPtr transfer, std::string reason)
    {
        Log::Warning("[Http] " + transfer->method + " " + transfer->ForLog() + " refused: " + reason);
        transfer->response.success = false;
        transfer->response.error = std::move(reason);
        finished.push_back(std::move(transfer));
    }

    // Checks what can be checked before anything goes on the wire; a refusal completes in the next Poll.
    void Accept(TransferPtr transfer)
    {
        transfer->parts = HttpUrl::Split(transfer->url);
        if (!transfer->parts)
            return Refuse(std::move(transfer), "malformed URL");
        const HttpUrl::Parts& parts = *transfer->parts;
        if (parts.scheme != "https" && parts.scheme != "http") {
            // The reason is made before the call: the order in which a call's arguments are
            // evaluated is unspecified, and the move may empty the pointer first.
            std::string reason = "unsupported scheme " + parts.scheme;
            return Refuse(std::move(transfer), std::move(reason));
        }
        if (parts.scheme == "http" && !HttpUrl::IsLoopbackHost(parts.host))
            return Refuse(std::move(transfer), "plain http is allowed only to this machine");
        for (const auto& header : transfer->headers)
            if (header.name.empty() || HasLineBreak(header.name) || HasLineBreak(header.value)
                || header.name.find(':') != std::string::npos)
                return Refuse(std::move(transfer), "invalid header name or value");
        queued.push_back(std::move(transfer));
    }

    // Builds the curl handle; false leaves the reason in the transfer's response.
    bool Prepare(Transfer& transfer)
    {
        CURL* easy = curl_easy_init();
        if (!easy) {
            transfer.response.error = "could not create a transfer";
            return false;
        }
        transfer.easy = easy;
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        transfer.answerLimit = answerLimit;
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        // With curl's OpenSSL build the system store is also reached through the CA path, so a
        // CA file of our own adds to it rather than replacing it.
        if (!caFile.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_SHARE, share);
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");

        for (const auto& header : transfer.headers) {
            // "Name;" is curl's way of sending a header whose value is empty.
            std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        }
        if (transfer.method == "POST") {
            // The answer to a form post is small; waiting for "100 Continue" only costs a round trip.
            transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
            if (!PrepareForm(transfer))
                return false;
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        if (transfer.headerList)
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

        if (curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str()) != CURLE_OK) {
            transfer.response.error = "malformed URL";
            return false;
        }
        return true;
    }

    bool PrepareForm(Transfer& transfer)
    {
        const bool small = std::all_of(transfer.fields.begin(), transfer.fields.end(),
            [](const HttpField& field) { return CharacterCount(field.value) <= UrlEncodedValueLimit; });
        if (small) {
            for (const auto& field : transfer.fields) {
                char* name = curl_easy_escape(transfer.easy, field.name.data(), static_cast<int>(field.name.size()));
                char* value = curl_easy_escape(transfer.easy, field.value.data(), static_cast<int>(field.value.size()));
                if (!name || !value) {
                    curl_free(name);
                    curl_free(value);
                    transfer.response.error = "could not encode the form";
                    return false;
                }
                if (!transfer.postFields.empty())
                    transfer.postFields += '&';
                transfer.postFields.append(name).append("=").append(value);
                curl_free(name);
                curl_free(value);
            }
            transfer.bodyReaders.push_back({ transfer.postFields });
            curl_easy_setopt(transfer.easy, CURLOPT_POST, 1L);
            curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postFields.size()));
            curl_easy_setopt(transfer.easy, CURLOPT_READFUNCTION, &ReadBody);
            curl_easy_setopt(transfer.easy, CURLOPT_READDATA, &transfer.bodyReaders.back());
            curl_easy_setopt(transfer.easy, CURLOPT_SEEKFUNCTION, &RefuseRewind);
            // Without a byte of body there is nothing to rewind, and libcurl would send the
            // request again freely: such a post never takes a reused connection.
            if (transfer.postFields.empty())
                curl_easy_setopt(transfer.easy, CURLOPT_FRESH_CONNECT, 1L);
            return true;
        }
        transfer.mime = curl_mime_init(transfer.easy);
        transfer.bodyReaders.reserve(transfer.fields.size());
        for (const auto& field : transfer.fields) {
            curl_mimepart* part = curl_mime_addpart(transfer.mime);
            transfer.bodyReaders.push_back({ field.value });
            if (!part || curl_mime_name(part, field.name.c_str()) != CURLE_OK
                || curl_mime_data_cb(part, static_cast<curl_off_t>(field.value.size()), &ReadBody, &RefuseRewind,
                       nullptr, &transfer.bodyReaders.back())
                    != CURLE_OK) {
                transfer.response.error = "could not build the form";
                return false;
            }
        }
        curl_easy_setopt(transfer.easy, CURLOPT_MIMEPOST, transfer.mime);
        return true;
    }

    void StartQueued()
    {
        while (!queued.empty()) {
            TransferPtr transfer = std::move(queued.front());
            queued.pop_front();
            if (!Prepare(*transfer)) {
                std::string reason = transfer->response.error;
                Refuse(std::move(transfer), reason);
                continue;
            }
            CURL* easy = transfer->easy;
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
                Refuse(std::move(transfer), "could not start the transfer");
                continue;
            }
            running.emplace(easy, std::move(transfer));
        }
    }

    void Perform()
    {
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto found = running.find(easy);
            if (found == running.end())
                continue;
            TransferPtr transfer = std::move(found->second);
            running.erase(found);
            curl_multi_remove_handle(multi, easy);
            Complete(*transfer, result);
            finished.push_back(std::move(transfer));
        }
    }

    void Complete(Transfer& transfer, CURLcode result)
    {
        HttpResponse& response = transfer.response;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (transfer.answerTooLarge) {
            response.success = false;
            response.error = "the answer is longer than the limit of " + std::to_string(transfer.answerLimit) + " bytes";
            // What arrived is dropped with its memory: a caller must not read a cut answer.
            std::string().swap(response.body);
        } else if (result == CURLE_SEND_FAIL_REWIND) {
            response.success = false;
            response.error = "the connection dropped after the request went out; it is not sent again";
        } else if (result != CURLE_OK) {
            response.success = false;
            response.error = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(result);
        } else if (response.status >= 200 && response.status < 300) {
            response.success = true;
        } else {
            response.success = false;
            response.error = "HTTP " + std::to_string(response.status);
            if (response.status >= 300 && response.status < 400)
                response.error += " (redirects are not followed)";
        }
        if (!response.success)
            Log::Warning("[Http] " + transfer.method + " " + transfer.ForLog() + " failed: " + response.error);
        // The handle is done; freeing it now keeps the count of open handles down while
        // the callback waits for its turn.
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }

    // Runs the callbacks of what finished before this Poll; what they start waits for a later one.
    void Deliver()
    {
        delivering.splice(delivering.end(), finished);
        while (!delivering.empty()) {
            // Taken off the list first so that a CancelAll from inside the callback cannot free it mid-call.
            TransferPtr transfer = std::move(delivering.front());
            delivering.pop_front();
            if (transfer->done)
                transfer->done(transfer->response);
        }
    }
};

HttpClient& HttpClient::Instance()
{
    static HttpClient client;
    // The game's client is polled once per frame, in the engine's network phase.
    static const int hook = Engine::AddHook(FramePhase::Network, [] { client.Poll(); });
    (void)hook;
    return client;
}

HttpClient::HttpClient()
    : mImpl(std::make_unique<Impl>())
{
}

HttpClient::~HttpClient() = default;

void HttpClient::Post(
    std::string url, std::vector<HttpField> fields, std::vector<HttpHeader> headers, HttpDone done, std::string tag)
{
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->method = "POST";
    transfer->url = std::move(url);
    transfer->fields = std::move(fields);
    transfer->headers = std::move(headers);
    transfer->done = std::move(done);
    transfer->response.tag = std::move(tag);
    mImpl->Accept(std::move(transfer));
}

void HttpClient::Get(std::string url, HttpDone done, std::string tag)
{
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->method = "GET";
    transfer->url = std::move(url);
    transfer->done = std::move(done);
    transfer->response.tag = std::move(tag);
    mImpl->Accept(std::move(transfer));
}

void HttpClient::GetTexture(std::string url, HttpTextureDone done, std::string tag)
{
    const HttpUrl::Parts parts = HttpUrl::Split(url).value_or(HttpUrl::Parts {});
    Get(
        std::move(url),
        [parts, done = std::move(done)](const HttpResponse& response) {
            if (!response.success) {
                // The transfer has logged why already.
                if (done)
                    done(nullptr, response);
                return;
            }
            if (!Texture::HasImageSignature(response.body)) {
                HttpResponse refused = response;
                refused.success = false;
                refused.error = response.body.empty() ? "the answer is empty, not a picture"
                                                      : "the answer is not a PNG or JPEG picture";
                Log::Warning("[Http] GET " + parts.host + parts.path + ": " + refused.error + " ("
                    + std::to_string(response.body.size()) + " bytes)");
                if (done)
                    done(nullptr, refused);
                return;
            }
            auto texture = Texture::FromEncoded(response.body, parts.host + parts.path);
            if (done)
                done(std::move(texture), response);
        },
        std::move(tag));
}

void HttpClient::Poll()
{
    Impl& impl = *mImpl;
    if (impl.polling)
        return;
    impl.polling = true;
    impl.StartQueued();
    impl.Perform();
    impl.Deliver();
    // Requests made by the callbacks go out in this same frame; their answers come in a later one.
    impl.StartQueued();
    int stillRunning = 0;
    curl_multi_perform(impl.multi, &stillRunning);
    impl.polling = false;
}

size_t HttpClient::InFlight() const
{
    return mImpl->queued.size() + mImpl->running.size() + mImpl->finished.size() + mImpl->delivering.size();
}

void HttpClient::ClearCookies() { curl_easy_setopt(mImpl->cookieControl, CURLOPT_COOKIELIST, "ALL"); }

void HttpClient::SetTimeoutSeconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 24 * 3600) {
        Log::Warning("[Http] ignored a time-out of " + std::to_string(seconds) + " s");
        return;
    }
    mImpl->timeoutMs = std::max(1L, static_cast<long>(std::lround(seconds * 1000)));
}

void HttpClient::SetCaFile(std::string path) { mImpl->caFile = std::move(path); }

void HttpClient::SetAnswerLimitBytes(size_t bytes)
{
    if (bytes == 0) {
        Log::Warning("[Http] ignored an answer limit of 0 bytes");
        return;
    }
    mImpl->answerLimit = bytes;
}

void HttpClient::CancelAll() { mImpl->DropAll(); }

} // namespace velmora::platform

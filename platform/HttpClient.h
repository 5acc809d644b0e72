#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::platform {

// The outcome of one transfer. A failure is data: success is false and error says why.
struct HttpResponse {
    std::string tag;     // the tag given with the request, handed back untouched
    bool success = false; // the transfer completed and the server answered 2xx
    long status = 0;     // the HTTP status, 0 when no answer arrived
    std::string body;    // the answer's bytes as received (also kept for non-2xx answers)
    std::string error;   // empty on success, otherwise a short reason fit for the log
};

using HttpDone = std::function<void(const HttpResponse&)>;

struct Texture;

// Hands over a downloaded picture, or null with the response that says why there is none.
using HttpTextureDone = std::function<void(std::shared_ptr<Texture>, const HttpResponse&)>;

// One form field of a POST.
struct HttpField {
    std::string name;
    std::string value;
};

// One extra request header of a POST.
struct HttpHeader {
    std::string name;
    std::string value;
};

// The game's HTTP(S) client. It runs on the main thread: the frame loop calls Poll() once per
// frame, Poll() never blocks, and every completion callback runs inside Poll(). Transfers share
// one cookie engine. Plain http is allowed only towards loopback hosts; everything else must be
// https with a verified certificate. Redirects are never followed. A POST reaches the server at
// most once per call: libcurl never sends it again by itself, even when a kept-alive
// connection drops after the request went out.
class HttpClient {
public:
    // The process-wide client the game uses (cookies shared by all its transfers).
    static HttpClient& Instance();

    // A separate client with its own cookies and settings; the game itself uses Instance().
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a POST of the form fields with the extra headers; done runs inside a later Poll().
    // Fields are sent URL-encoded when every value is at most 256 characters, otherwise as
    // multipart form data.
    void Post(std::string url, std::vector<HttpField> fields, std::vector<HttpHeader> headers, HttpDone done,
        std::string tag = {});
    // Starts a GET whose body is handed back as raw bytes (images too); done runs inside a later Poll().
    void Get(std::string url, HttpDone done, std::string tag = {});
    // Starts a GET of a picture; done runs inside a later Poll() with a texture holding the
    // encoded bytes when the server answered 2xx with a PNG or JPEG body. Otherwise done gets
    // null and the response (a body that is no picture turns success false, logged with the
    // URL's host and path). Nothing is decoded here: the painter does that when it first
    // shows the texture.
    void GetTexture(std::string url, HttpTextureDone done, std::string tag = {});

    // Drives the transfers without blocking and runs the callbacks of those that finished.
    // Calling it from inside a callback does nothing.
    void Poll();
    // Transfers started and not yet called back.
    size_t InFlight() const;

    // Forgets every cookie (logout).
    void ClearCookies();
    // Time limit of each later transfer, from its start to its last byte (default 30 s).
    void SetTimeoutSeconds(double seconds);
    // A PEM file of certificates trusted in addition to the system store; empty drops it.
    void SetCaFile(std::string path);
    // Longest answer body of each later transfer: a longer one is stopped where it passes the
    // limit and fails with an empty body, so a wrong or hostile answer cannot fill the memory.
    static constexpr size_t kDefaultAnswerLimitBytes = 8 * 1024 * 1024;
    void SetAnswerLimitBytes(size_t bytes);
    // Drops every transfer, started or queued, without calling anyone back (shutdown).
    void CancelAll();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace velmora::platform

#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// A stand-in for the game server on 127.0.0.1, answering real HTTP (or HTTPS) from a background
// thread. Tests tell it what to answer per path and how to misbehave, then read back what it
// received. Every member may be called from any thread.
class LoopbackServer {
public:
    enum class Scheme { Http, Https };

    // What the server saw of one request.
    struct Request {
        std::string method;
        std::string path;
        std::string json;        // the decoded "json" form field, URL-encoded or multipart; empty when absent
        std::string accessToken; // the "x-access-token" header, empty when absent
        std::string cookie;      // the Cookie header, empty when absent
        std::string contentType; // the Content-Type header, empty when absent
        int clientPort = 0;      // the client's end of the connection: requests on one connection share it
    };

    // Turns a recorded request into the JSON text of the answer.
    using Handler = std::function<std::string(const Request&)>;

    enum class Answer {
        Normal,    // the handler's answer
        Close,     // the connection is closed without a byte of answer
        Hang,      // no answer until the server shuts down (the client gives up first)
        Malformed, // text that is not JSON
        Replay,    // the previous answer given on this path again (the handler is not asked)
        Redirect,  // a 302 to location
    };

    // How the next requests to one path are answered.
    struct Behaviour {
        Answer answer = Answer::Normal;
        std::chrono::milliseconds delay { 0 }; // waited before answering, whatever the answer
        std::string location {};               // the Redirect target, a URL or a path
        int times = 0;                         // how many requests it applies to; 0 = all until replaced
    };

    // A request body above this is refused before it is read, with a JSON refusal.
    static constexpr size_t kMaxRequestBytes = 1024 * 1024;

    // Starts listening on 127.0.0.1 at the port (0 = a free one the system picks). For https a
    // self-signed certificate for 127.0.0.1 is made in a temporary folder removed by the destructor.
    explicit LoopbackServer(Scheme scheme = Scheme::Http, int port = 0);
    // Stops the server, releasing any request it holds back.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Whether the server is accepting connections (false when the port could not be bound).
    bool Listening() const;
    // "http://127.0.0.1:PORT" (or https).
    std::string Url() const;
    int Port() const;
    // The PEM certificate of the https variant, empty for http.
    std::string CertificateFile() const;

    // Answers requests to the exact path with the handler (GET or POST).
    void On(std::string path, Handler handler);
    // Answers paths with no handler of their own.
    void SetDefault(Handler handler);
    // Answers paths with no handler of their own with fixed JSON text.
    void SetDefaultAnswer(std::string json);
    // Changes how the path is answered from the next request on.
    void Script(std::string path, Behaviour behaviour);
    // Adds a Set-Cookie header with the text to every answer on the path; empty stops it.
    void SetCookie(std::string path, std::string setCookie);

    // The list served at /public/servers_live_v1.json (default: this server's own URL).
    void SetServerList(std::vector<std::string> urls);
    // Serves the bytes at /tmp/<name>.
    void SetFile(std::string name, std::string bytes);
    // Gives the bytes of /tmp/<name> for names without a file of their own; nothing is a 404.
    using FileSource = std::function<std::optional<std::string>(std::string_view name)>;
    void SetFileSource(FileSource source);

    // Every request received so far, oldest first.
    std::vector<Request> Requests() const;
    // The requests received so far on one path.
    std::vector<Request> RequestsTo(std::string_view path) const;
    void ClearRequests();
    // Time spent inside the request handlers so far, deliberate delays included.
    std::chrono::nanoseconds HandlingTime() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace velmora::test

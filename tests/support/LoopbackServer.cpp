/*
 * Runs an httplib server on a background thread and lets a test decide, path by path, how it
 * answers. A request that reaches Impl::Handle is recorded, matched with the behaviour scripted
 * for its path, delayed if asked, and then answered normally through Answer or misanswered on
 * purpose. The public setters and getters share Impl's state with the connection threads under one
 * mutex, which is released while a path's handler runs. On destruction the stopping flag must be
 * raised and waiters woken before the server is stopped, since held-back requests would otherwise
 * keep their threads from being joined.
 */
#include "support/LoopbackServer.h"

#include "platform/Log.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

extern char** environ;

namespace velmora::test {

using platform::Log;

namespace {

constexpr const char* ServerListPath = "/public/servers_live_v1.json";
constexpr const char* FilePrefix = "/tmp/";
constexpr const char* JsonType = "application/json";

// The packaged library listens with a backlog of 5, far too short for a client that opens
// hundreds of connections in one go; listening again on the same socket only widens the queue.
template <class Base>
class WideBacklogServer : public Base {
public:
    using Base::Base;
    // Needs a socket that is already bound, so the constructor calls it after binding and before
    // the accept loop starts.
    void WidenBacklog() { ::listen(this->svr_sock_.load(), SOMAXCONN); }
};

// A thread per connection, so that a connection the client keeps alive (or a request held back
// on purpose) never keeps another connection waiting for a worker.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override
    {
        std::lock_guard lock(mMutex);
        // Finished threads are joined on each new connection, so the list does not grow with every
        // connection ever made.
        Reap();
        // Shared between the thread and its Worker entry, because the entry may move when the
        // vector grows or is compacted.
        auto done = std::make_shared<std::atomic<bool>>(false);
        mWorkers.push_back({ std::thread([fn = std::move(fn), done] {
            fn();
            // Set as the last step, so a join after seeing it waits only for the thread to return.
            done->store(true);
        }),
            done });
    }

    void shutdown() override
    {
        std::vector<Worker> workers;
        {
            // The list is swapped out under the lock and joined outside it, so the mutex is not
            // held while long connections finish.
            std::lock_guard lock(mMutex);
            workers.swap(mWorkers);
        }
        for (auto& worker : workers)
            worker.thread.join();
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void Reap()
    {
        // The caller holds mMutex. A worker must be joined before it is erased, since destroying a
        // joinable std::thread terminates the process.
        std::erase_if(mWorkers, [](Worker& worker) {
            if (!worker.done->load())
                return false;
            worker.thread.join();
            return true;
        });
    }

    std::mutex mMutex;
    std::vector<Worker> mWorkers;
};

// The port in host byte order; -1 for other address families, which matches no real port.
int PortOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// httplib gives a handler no access to its socket, so the connection is found by its two ports.
bool ShutDownConnection(int localPort, int remotePort)
{
    std::error_code error;
    // Looks at each open descriptor of this process. Plain files fail getsockname and the
    // listening socket fails getpeername, so only connected sockets get as far as the port
    // comparison.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        sockaddr_storage local {};
        sockaddr_storage peer {};
        socklen_t localSize = sizeof(local);
        socklen_t peerSize = sizeof(peer);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0
            || getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
            continue;
        // The order of the ports matters when the client lives in the same process: with the
        // server on 8080 and the client on 50000, the server's end is local 8080, peer 50000, and
        // the client's end is the reverse. The socket is shut down but not closed, because httplib
        // still owns the descriptor and closes it itself.
        if (PortOf(local) == localPort && PortOf(peer) == remotePort) {
            ::shutdown(fd, SHUT_RDWR);
            return true;
        }
    }
    return false;
}

// Looks the program up in PATH, waits for it, and is true only for a normal exit with status 0.
// The arguments are taken by value because argv needs writable strings.
bool RunQuietly(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// By the bytes' own signature first: a source may serve a PNG under any picture name.
std::string ContentTypeOf(const std::string& name, std::string_view bytes)
{
    if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
        return "image/png";
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return "image/jpeg";
    const auto dot = name.rfind('.');
    // Only the part after the last dot counts: "a.b.png" gives "png". A name without a dot gives
    // an empty extension and ends as application/octet-stream.
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (extension == "png")
        return "image/png";
    if (extension == "jpg" || extension == "jpeg")
        return "image/jpeg";
    if (extension == "json")
        return JsonType;
    return "application/octet-stream";
}

} // namespace

// State shared by the public object and the connection threads. The mutex guards the members
// declared after it; scheme, port and certificateFolder are settled before the listening thread
// starts and only read from then on.
struct LoopbackServer::Impl {
    Scheme scheme = Scheme::Http;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool listening = false;
    std::filesystem::path certificateFolder;

    mutable std::mutex mutex;
    std::condition_variable released; // wakes held-back requests when the server stops
    bool stopping = false;
    std::map<std::string, Handler, std::less<>> handlers;
    Handler fallback = [](const Request&) { return std::string(R"({"result":false,"message":"unknown request"})"); };
    std::map<std::string, Behaviour, std::less<>> behaviours;
    std::map<std::string, std::string, std::less<>> cookies;
    std::map<std::string, std::string, std::less<>> lastAnswers;
    std::map<std::string, std::string, std::less<>> files;
    FileSource fileSource;
    // Unset and empty differ: unset serves this server's own URL, an empty list serves [].
    std::optional<std::vector<std::string>> serverList;
    std::vector<Request> requests;
    std::chrono::nanoseconds handlingTime { 0 };

    std::string BaseUrl() const
    {
        return std::string(scheme == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
    }

    bool MakeCertificate()
    {
        std::error_code error;
        // mkdtemp overwrites the X characters in place, hence the writable, null-terminated copy.
        const auto pattern = (std::filesystem::temp_directory_path(error) / "velmora-tls-XXXXXX").string();
        std::vector<char> folder(pattern.begin(), pattern.end());
        folder.push_back('\0');
        if (!mkdtemp(folder.data()))
            return false;
        // Stored before openssl runs, so the destructor removes the folder even when making the
        // certificate fails.
        certificateFolder = folder.data();
        return RunQuietly({ "openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
            "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
            "-keyout", (certificateFolder / "key.pem").string(), "-out", (certificateFolder / "cert.pem").string() });
    }

    static Request Record(const httplib::Request& req)
    {
        Request record;
        record.method = req.method;
        record.path = req.path;
        // A multipart part named "json" wins over a form or query parameter of the same name.
        if (req.has_file("json"))
            record.json = req.get_file_value("json").content;
        else if (req.has_param("json"))
            record.json = req.get_param_value("json");
        record.accessToken = req.get_header_value("x-access-token");
        record.cookie = req.get_header_value("Cookie");
        record.contentType = req.get_header_value("Content-Type");
        record.clientPort = req.remote_port;
        return record;
    }

    // Waits for the time or the server's end, whichever comes first; false when the server is stopping.
    bool Wait(std::optional<std::chrono::milliseconds> limit)
    {
        // The caller must not hold the mutex. It is released during the wait, so other requests
        // and the setters carry on.
        std::unique_lock lock(mutex);
        if (!limit) {
            released.wait(lock, [this] { return stopping; });
            return false;
        }
        return !released.wait_for(lock, *limit, [this] { return stopping; });
    }

    Behaviour TakeBehaviour(const std::string& path)
    {
        std::lock_guard lock(mutex);
        auto found = behaviours.find(path);
        if (found == behaviours.end())
            return {};
        // Copied before the count goes down, because the erase destroys the stored entry. With
        // times = 2 the first request leaves 1, the second leaves 0 and erases the entry, and the
        // third gets the default behaviour. A times of 0 is never counted down.
        Behaviour behaviour = found->second;
        if (found->second.times > 0 && --found->second.times == 0)
            behaviours.erase(found);
        return behaviour;
    }

    // The normal answer: the built-in routes first, then the path's handler or the fallback.
    void Answer(const Request& record, httplib::Response& res)
    {
        std::unique_lock lock(mutex);
        if (record.path == ServerListPath) {
            res.set_content(nlohmann::json(serverList.value_or(std::vector<std::string> { BaseUrl() })).dump(), JsonType);
            return;
        }
        if (record.path.starts_with(FilePrefix)) {
            const std::string name = record.path.substr(std::string_view(FilePrefix).size());
            // A file set by name wins over the source. The source is called with the mutex held,
            // so it must not call back into this server.
            std::optional<std::string> bytes;
            if (auto found = files.find(name); found != files.end())
                bytes = found->second;
            else if (fileSource)
                bytes = fileSource(name);
            if (!bytes) {
                res.status = 404;
                return;
            }
            // Worked out before the bytes are moved into the response.
            const std::string type = ContentTypeOf(name, *bytes);
            res.set_content(std::move(*bytes), type);
            return;
        }
        auto found = handlers.find(record.path);
        Handler handler = found == handlers.end() ? fallback : found->second;
        // The handler was copied under the lock and runs without it, so it may call this server's
        // own methods, and a slow one does not hold up other requests.
        lock.unlock();
        std::string body;
        try {
            body = handler(record);
        } catch (const std::exception& error) {
            // The client gets a 500 and the previous answer stays the one to replay.
            Log::Error(std::string("[LoopbackServer] handler for ") + record.path + " threw: " + error.what());
            res.status = 500;
            return;
        }
        res.set_content(body, JsonType);
        lock.lock();
        // Only handler and fallback answers are remembered. The built-in routes return earlier, so
        // Replay on them gives the normal answer.
        lastAnswers[record.path] = body;
    }

    void Handle(const httplib::Request& req, httplib::Response& res)
    {
        const auto start = std::chrono::steady_clock::now();
        const Request record = Record(req);
        {
            // Recorded before any delay, so a test can already see a request that is still being
            // held back.
            std::lock_guard lock(mutex);
            requests.push_back(record);
        }
        const Behaviour behaviour = TakeBehaviour(record.path);
        // False only when the server began stopping during the delay; the request then gets a 503
        // whatever was scripted.
        bool proceed = behaviour.delay.count() <= 0 || Wait(behaviour.delay);
        {
            std::lock_guard lock(mutex);
            // Looked up after the delay, so a cookie set meanwhile still counts, and added before
            // the status is chosen, so error answers carry it too.
            if (auto cookie = cookies.find(record.path); cookie != cookies.end())
                res.set_header("Set-Cookie", cookie->second);
        }
        if (!proceed) {
            res.status = 503;
        } else {
            switch (behaviour.answer) {
            case Answer::Normal: Answer(record, res); break;
            case Answer::Close:
                // With the socket shut down, the response httplib writes afterwards goes nowhere;
                // the status only fills in the unsent answer.
                if (!ShutDownConnection(req.local_port, req.remote_port))
                    Log::Warning("[LoopbackServer] could not find the connection to close for " + record.path);
                res.status = 500;
                break;
            case Answer::Hang:
                Wait(std::nullopt);
                res.status = 503;
                break;
            // The text breaks off inside the array, so a JSON parser has to reject it.
            case Answer::Malformed: res.set_content(R"({"result":true,"data":[1,2)", JsonType); break;
            case Answer::Replay: {
                std::unique_lock lock(mutex);
                auto found = lastAnswers.find(record.path);
                if (found != lastAnswers.end()) {
                    res.set_content(found->second, JsonType);
                } else {
                    // Answer takes the same non-recursive mutex, so it must be released first.
                    lock.unlock();
                    Answer(record, res);
                }
                break;
            }
            case Answer::Redirect: res.set_redirect(behaviour.location, 302); break;
            }
        }
        // Summed over all connections, so requests handled side by side can add up to more than
        // the time that passed.
        std::lock_guard lock(mutex);
        handlingTime += std::chrono::steady_clock::now() - start;
    }
};

LoopbackServer::LoopbackServer(Scheme scheme, int port)
    : mImpl(std::make_unique<Impl>())
{
    // A peer that hangs up mid-answer must cost a failed write, not the whole test process.
    static std::once_flag ignorePipe;
    // The signal setting belongs to the whole process, so one call serves every instance.
    std::call_once(ignorePipe, [] { std::signal(SIGPIPE, SIG_IGN); });

    Impl& impl = *mImpl;
    impl.scheme = scheme;
    if (scheme == Scheme::Https) {
        // A failed set-up step logs and returns instead of throwing. The object stays usable, with
        // Listening false and Port 0.
        if (!impl.MakeCertificate()) {
            Log::Error("[LoopbackServer] could not make a self-signed certificate with openssl");
            return;
        }
        const auto cert = (impl.certificateFolder / "cert.pem").string();
        const auto key = (impl.certificateFolder / "key.pem").string();
        impl.server = std::make_unique<WideBacklogServer<httplib::SSLServer>>(cert.c_str(), key.c_str());
    } else {
        impl.server = std::make_unique<WideBacklogServer<httplib::Server>>();
    }
    auto& server = *impl.server;
    if (!server.is_valid()) {
        Log::Error("[LoopbackServer] the server could not be set up");
        return;
    }
    // httplib takes ownership of the queue.
    server.new_task_queue = [] { return new ThreadPerConnection; };
    server.set_keep_alive_max_count(1000);
    // Idle connections are let go soon so that stopping the server never waits long for them.
    server.set_keep_alive_timeout(1);
    server.set_tcp_nodelay(true);
    // A client sending more than any request needs gets a refusal it can read, not an answer
    // read into memory whole.
    server.set_payload_max_length(kMaxRequestBytes);
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // Other error statuses, such as the 404 for an unknown file, pass through unchanged.
        if (res.status != 413)
            return httplib::Server::HandlerResponse::Unhandled;
        res.set_content(R"({"result":false,"message":"the request is too large"})", JsonType);
        return httplib::Server::HandlerResponse::Handled;
    }));
    // Capturing impl by reference holds because it lives on the heap and the destructor joins the
    // server thread before it is freed.
    auto handle = [&impl](const httplib::Request& req, httplib::Response& res) { impl.Handle(req, res); };
    server.Get(".*", handle);
    server.Post(".*", handle);

    if (port == 0) {
        impl.port = server.bind_to_any_port("127.0.0.1");
    } else if (server.bind_to_port("127.0.0.1", port)) {
        impl.port = port;
    }
    // A failed bind to any port gives a negative number, and a failed bind to a given port leaves
    // 0; both end up as 0.
    if (impl.port <= 0) {
        impl.port = 0;
        Log::Error("[LoopbackServer] could not listen on 127.0.0.1 port " + std::to_string(port));
        return;
    }
    // The cast has to name the type built above; the scheme decides both.
    if (scheme == Scheme::Https)
        static_cast<WideBacklogServer<httplib::SSLServer>&>(server).WidenBacklog();
    else
        static_cast<WideBacklogServer<httplib::Server>&>(server).WidenBacklog();
    // Binding came first, so the port is already known and the system queues early connections
    // until the loop accepts them.
    impl.thread = std::thread([&server] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Returns once the accept loop runs, so a test can connect right after construction. The
    // deadline keeps a loop that never starts from blocking forever.
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl.listening = server.is_running();
}

LoopbackServer::~LoopbackServer()
{
    Impl& impl = *mImpl;
    {
        // Changed under the mutex so that a request between checking the flag and going to sleep
        // cannot miss the wake-up.
        std::lock_guard lock(impl.mutex);
        impl.stopping = true;
    }
    impl.released.notify_all();
    // Null when the certificate could not be made.
    if (impl.server)
        impl.server->stop();
    if (impl.thread.joinable())
        impl.thread.join();
    if (!impl.certificateFolder.empty()) {
        std::error_code error;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(impl.certificateFolder, error);
    }
}

bool LoopbackServer::Listening() const { return mImpl->listening; }
std::string LoopbackServer::Url() const { return mImpl->BaseUrl(); }
int LoopbackServer::Port() const { return mImpl->port; }

std::string LoopbackServer::CertificateFile() const
{
    // A path, valid only while this object lives, since the folder goes with it.
    return mImpl->certificateFolder.empty() ? std::string() : (mImpl->certificateFolder / "cert.pem").string();
}

void LoopbackServer::On(std::string path, Handler handler)
{
    std::lock_guard lock(mImpl->mutex);
    // Replaces an earlier handler; a request already running keeps the copy it took.
    mImpl->handlers[std::move(path)] = std::move(handler);
}

void LoopbackServer::SetDefault(Handler handler)
{
    std::lock_guard lock(mImpl->mutex);
    mImpl->fallback = std::move(handler);
}

void LoopbackServer::SetDefaultAnswer(std::string json)
{
    SetDefault([json = std::move(json)](const Request&) { return json; });
}

void LoopbackServer::Script(std::string path, Behaviour behaviour)
{
    std::lock_guard lock(mImpl->mutex);
    // Replaces any earlier behaviour for the path, including what was left of its count.
    mImpl->behaviours[std::move(path)] = std::move(behaviour);
}

void LoopbackServer::SetCookie(std::string path, std::string setCookie)
{
    std::lock_guard lock(mImpl->mutex);
    if (setCookie.empty())
        mImpl->cookies.erase(path);
    else
        mImpl->cookies[std::move(path)] = std::move(setCookie);
}

void LoopbackServer::SetServerList(std::vector<std::string> urls)
{
    std::lock_guard lock(mImpl->mutex);
    mImpl->serverList = std::move(urls);
}

void LoopbackServer::SetFile(std::string name, std::string bytes)
{
    std::lock_guard lock(mImpl->mutex);
    mImpl->files[std::move(name)] = std::move(bytes);
}

void LoopbackServer::SetFileSource(FileSource source)
{
    std::lock_guard lock(mImpl->mutex);
    mImpl->fileSource = std::move(source);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const
{
    std::lock_guard lock(mImpl->mutex);
    // A copy taken under the lock, so the caller's list does not change as more requests arrive.
    return mImpl->requests;
}

std::vector<LoopbackServer::Request> LoopbackServer::RequestsTo(std::string_view path) const
{
    std::lock_guard lock(mImpl->mutex);
    std::vector<Request> matching;
    for (const auto& request : mImpl->requests)
        if (request.path == path)
            matching.push_back(request);
    return matching;
}

void LoopbackServer::ClearRequests()
{
    std::lock_guard lock(mImpl->mutex);
    // Answers kept for Replay and the handling time are left as they are.
    mImpl->requests.clear();
}

std::chrono::nanoseconds LoopbackServer::HandlingTime() const
{
    std::lock_guard lock(mImpl->mutex);
    // A request is counted when its handling ends, so one still held back is not included yet.
    return mImpl->handlingTime;
}

} // namespace velmora::test

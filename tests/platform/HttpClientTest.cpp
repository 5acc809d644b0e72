/*
 * Exercises the HTTP client against a real server on the loopback interface, so that form
 * encoding, cookies, connection reuse, time-outs, size limits and TLS pass through the actual
 * network stack. Answers are delivered by callbacks from Poll: the fixture's Post and Get start a
 * transfer, poll until the callback has filled an optional, and return that response. Tests set up
 * the server's behaviour before sending, then read the requests it recorded to see what went over
 * the wire. Requests the client refuses take the same route through Poll, but without reaching the
 * network.
 */
#include "platform/HttpClient.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <thread>

namespace vp = velmora::platform;
using velmora::test::LoopbackServer;
using namespace std::chrono_literals;

namespace {

// Each test gets its own server and client. The client is declared last so it goes first,
// closing its kept-alive connections before the server stops.
class HttpClient : public ::testing::Test {
protected:
    LoopbackServer server;
    vp::HttpClient client;

    // Polls the way the frame loop does until the condition holds; the cap only stops a broken
    // test from hanging and is far beyond any expected wait.
    bool PollUntil(const std::function<bool()>& condition)
    {
        const auto cap = std::chrono::steady_clock::now() + 60s;
        // The condition is tested before the clock and before Poll, so a result that is already
        // there returns true without another Poll.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > cap)
                return false;
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Running into the cap is recorded as a test failure but does not throw: the caller gets a
    // default response and its own checks carry on.
    vp::HttpResponse Wait(std::optional<vp::HttpResponse>& slot)
    {
        EXPECT_TRUE(PollUntil([&] { return slot.has_value(); }));
        return slot.value_or(vp::HttpResponse {});
    }

    // Sends and waits in one call, so tests that need several requests under way at once use
    // client.Post directly.
    vp::HttpResponse Post(const std::string& url, std::vector<vp::HttpField> fields = {},
        std::vector<vp::HttpHeader> headers = {})
    {
        std::optional<vp::HttpResponse> result;
        client.Post(url, std::move(fields), std::move(headers), [&](const vp::HttpResponse& r) { result = r; });
        return Wait(result);
    }

    vp::HttpResponse Get(const std::string& url)
    {
        std::optional<vp::HttpResponse> result;
        client.Get(url, [&](const vp::HttpResponse& r) { result = r; });
        return Wait(result);
    }

    std::string Url(const std::string& path) const { return server.Url() + path; }
};

// The label serves as the test's name suffix, which googletest wants unique and made of letters,
// digits and underscores. Printing just the label keeps values thousands of characters long out of
// the test output.
struct FormCase {
    const char* label;
    std::string value;
    const char* expectedType;
    friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.label; }
};

class HttpClientForm : public HttpClient, public ::testing::WithParamInterface<FormCase> {
};

TEST_P(HttpClientForm, EncodingFollowsTheLongestValueAndTheServerDecodesTheSameText)
{
    const FormCase& form = GetParam();
    const auto response = Post(Url("/form"), { { "json", form.value }, { "lang", "en" } });
    ASSERT_TRUE(response.success) << response.error;
    const auto requests = server.RequestsTo("/form");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].json, form.value);
    // Only the start is compared, because a multipart content type goes on with the boundary that
    // separates its parts.
    EXPECT_TRUE(requests[0].contentType.starts_with(form.expectedType)) << requests[0].contentType;
}

constexpr const char* UrlEncoded = "application/x-www-form-urlencoded";
constexpr const char* Multipart = "multipart/form-data";

// A value of up to 256 characters goes out URL-encoded and one of 257 as multipart. The reserved
// characters would split or change the field if they were not escaped, so the decoded text has to
// match the original exactly.
INSTANTIATE_TEST_SUITE_P(HttpClient, HttpClientForm,
    ::testing::Values(FormCase { "Empty", "", UrlEncoded },
        FormCase { "ReservedCharacters", R"({"a":"x&y=z+1 %20?#"})", UrlEncoded },
        FormCase { "Exactly256", std::string(256, 'a'), UrlEncoded },
        FormCase { "Just257", std::string(257, 'a'), Multipart },
        // 256 two-byte characters are 512 bytes: the limit counts characters.
        FormCase { "Utf8Characters256", [] {
                      std::string text;
                      for (int i = 0; i < 256; ++i)
                          text += "\xC3\xA9";
                      // Counted in bytes, these 512 would be over the limit and the form would
                      // switch to multipart.
                      return text;
                  }(),
            UrlEncoded },
        FormCase { "LongJson", R"({"deck":")" + std::string(5000, 'q') + R"(","n":1})", Multipart }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HttpClient, AccessTokenHeaderIsSentOnlyWithTheRequestThatGivesIt)
{
    ASSERT_TRUE(Post(Url("/with"), { { "json", "{}" } }, { { "x-access-token", "token-one" } }).success);
    ASSERT_TRUE(Post(Url("/without"), { { "json", "{}" } }).success);
    // The 300 characters make this form multipart, so the header is checked with both encodings.
    // The request before it shows that the first token was not kept on the client.
    ASSERT_TRUE(Post(Url("/with"), { { "json", std::string(300, 'x') } }, { { "x-access-token", "token-two" } }).success);

    const auto with = server.RequestsTo("/with");
    const auto without = server.RequestsTo("/without");
    ASSERT_EQ(with.size(), 2u);
    ASSERT_EQ(without.size(), 1u);
    EXPECT_EQ(with[0].accessToken, "token-one");
    EXPECT_EQ(with[1].accessToken, "token-two");
    EXPECT_EQ(without[0].accessToken, "");
}

TEST_F(HttpClient, CookiesComeBackOnLaterTransfersUntilCleared)
{
    server.SetCookie("/auth/login", "sid=abc123; Path=/");
    ASSERT_TRUE(Post(Url("/auth/login")).success);
    ASSERT_TRUE(Post(Url("/user/info")).success);
    ASSERT_TRUE(Get(Url("/public/servers_live_v1.json")).success);

    // The cookie has by now gone out with a POST and with a GET. After clearing, the same path is
    // asked again, so the two records for /user/info show before and after.
    client.ClearCookies();
    ASSERT_TRUE(Post(Url("/user/info")).success);

    const auto info = server.RequestsTo("/user/info");
    ASSERT_EQ(info.size(), 2u);
    // Only the name and value come back; the Path attribute is an instruction to the client and is
    // not part of the Cookie header.
    EXPECT_EQ(info[0].cookie, "sid=abc123");
    EXPECT_EQ(info[1].cookie, "");
    const auto list = server.RequestsTo("/public/servers_live_v1.json");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].cookie, "sid=abc123");
}

TEST_F(HttpClient, SeparateClientsKeepSeparateCookies)
{
    server.SetCookie("/auth/login", "sid=first");
    ASSERT_TRUE(Post(Url("/auth/login")).success);

    vp::HttpClient other;
    std::optional<vp::HttpResponse> result;
    other.Post(Url("/user/info"), {}, {}, [&](const vp::HttpResponse& r) { result = r; });
    // PollUntil drives the fixture's own client, so the second client needs a loop of its own.
    const auto cap = std::chrono::steady_clock::now() + 60s;
    while (!result && std::chrono::steady_clock::now() < cap) {
        other.Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(result && result->success);
    EXPECT_EQ(server.RequestsTo("/user/info").at(0).cookie, "");
}

struct MissingAnswerCase {
    const char* label;
    LoopbackServer::Behaviour behaviour;
    friend void PrintTo(const MissingAnswerCase& c, std::ostream* os) { *os << c.label; }
};

class HttpClientMissingAnswer : public HttpClient, public ::testing::WithParamInterface<MissingAnswerCase> {
};

// Whether the server stays silent, answers too late or hangs up, the caller sees the same thing:
// an ordinary response with success false, status 0 because no HTTP answer came, and an error
// text. The transfer must also have left the in-flight count.
TEST_P(HttpClientMissingAnswer, IsAFailureAndNotAnException)
{
    // Short enough to keep the test quick, and well below the 5 s after which the late case would
    // answer.
    client.SetTimeoutSeconds(0.3);
    server.Script("/slow", GetParam().behaviour);
    vp::LogCapture log;
    const auto response = Post(Url("/slow"), { { "json", R"({"seq":1})" } });
    EXPECT_FALSE(response.success);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
    EXPECT_TRUE(log.Contains("/slow"));
    EXPECT_EQ(client.InFlight(), 0u);
}

INSTANTIATE_TEST_SUITE_P(HttpClient, HttpClientMissingAnswer,
    ::testing::Values(MissingAnswerCase { "NeverAnswered", { .answer = LoopbackServer::Answer::Hang } },
        MissingAnswerCase { "AnsweredAfterTheTimeOut", { .delay = 5s } },
        MissingAnswerCase { "ConnectionClosed", { .answer = LoopbackServer::Answer::Close } }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HttpClient, RetryAfterADroppedConnectionSucceeds)
{
    // The closing applies to one request only, after which the handler set below answers. The
    // first Post must therefore fail by itself: had the client repeated it unasked, it would have
    // come back as a success.
    server.Script("/battle/start", { .answer = LoopbackServer::Answer::Close, .times = 1 });
    server.On("/battle/start", [](const LoopbackServer::Request&) { return std::string(R"({"result":true})"); });
    EXPECT_FALSE(Post(Url("/battle/start")).success);
    const auto retry = Post(Url("/battle/start"));
    EXPECT_TRUE(retry.success) << retry.error;
    EXPECT_EQ(retry.body, R"({"result":true})");
}

TEST_F(HttpClient, PostsShareAKeptAliveConnection)
{
    // The middle request carries 300 characters and so is multipart, which shows that a change of
    // encoding does not cost a new connection.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Post(Url("/user/info"), { { "json", std::string(i == 1 ? 300 : 10, 'x') } }).success);
    const auto requests = server.RequestsTo("/user/info");
    ASSERT_EQ(requests.size(), 3u);
    // The same client port on the server's side means the same TCP connection, since a new
    // connection would come from a port of its own.
    EXPECT_EQ(requests[1].clientPort, requests[0].clientPort);
    EXPECT_EQ(requests[2].clientPort, requests[0].clientPort);
}

// The form's shape is what varies, because each one gives the transfer a different kind of body to
// send.
struct DroppedAfterSendCase {
    const char* label;
    std::vector<vp::HttpField> fields;
    friend void PrintTo(const DroppedAfterSendCase& c, std::ostream* os) { *os << c.label; }
};

class HttpClientDroppedAfterSend : public HttpClient, public ::testing::WithParamInterface<DroppedAfterSendCase> {
};

// A purchase whose connection drops after the server has read it may have been carried out:
// it must not reach the server a second time unless the player asks for it. libcurl sends a
// request again on a fresh connection when a reused one dies without a byte of answer.
TEST_P(HttpClientDroppedAfterSend, ReachesTheServerOnceEvenOnAReusedConnection)
{
    // Opens the connection that the purchase will then reuse. Without this request the purchase
    // would go out on a fresh connection and the case described above would not arise.
    ASSERT_TRUE(Post(Url("/user/info"), { { "json", "{}" } }).success);
    // Only the first purchase is dropped. A hidden second send would be answered, turning the
    // failure into a success and the count of one into two.
    server.Script("/shop/buyCP", { .answer = LoopbackServer::Answer::Close, .times = 1 });
    vp::LogCapture log;
    const auto dropped = Post(Url("/shop/buyCP"), GetParam().fields);
    EXPECT_FALSE(dropped.success);
    EXPECT_EQ(dropped.status, 0);
    EXPECT_EQ(server.RequestsTo("/shop/buyCP").size(), 1u);
    EXPECT_EQ(log.Count("/shop/buyCP failed"), 1);

    // The player's retry is a new send, which goes through.
    const auto retried = Post(Url("/shop/buyCP"), GetParam().fields);
    EXPECT_TRUE(retried.success) << retried.error;
    EXPECT_EQ(server.RequestsTo("/shop/buyCP").size(), 2u);
}

// A short field goes URL-encoded, 300 characters go as multipart, and the last case has no fields
// at all.
INSTANTIATE_TEST_SUITE_P(HttpClient, HttpClientDroppedAfterSend,
    ::testing::Values(DroppedAfterSendCase { "UrlEncoded", { { "json", R"({"productId":"cp_100"})" } } },
        DroppedAfterSendCase { "Multipart", { { "json", std::string(300, 'p') }, { "lang", "en" } } },
        DroppedAfterSendCase { "EmptyForm", {} }),
    [](const auto& info) { return std::string(info.param.label); });

// Sizes are in bytes and describe one answer, which the test fetches once by POST and once by GET.
struct AnswerLimitCase {
    const char* label;
    size_t limit; // 0 keeps the default
    size_t answer;
    bool kept;
    friend void PrintTo(const AnswerLimitCase& c, std::ostream* os) { *os << c.label; }
};

class HttpClientAnswerLimit : public HttpClient, public ::testing::WithParamInterface<AnswerLimitCase> {
};

TEST_P(HttpClientAnswerLimit, LongerAnswerIsAFailureWithoutItsBody)
{
    const AnswerLimitCase& c = GetParam();
    if (c.limit > 0)
        client.SetAnswerLimitBytes(c.limit);
    server.On("/mail/list", [&c](const LoopbackServer::Request&) { return std::string(c.answer, 'm'); });
    // Files set on the server are fetched under /tmp/, as the GET below does.
    server.SetFile("banner_en.png", std::string(c.answer, 'p'));
    vp::LogCapture log;
    const auto post = Post(Url("/mail/list"));
    const auto get = Get(Url("/tmp/banner_en.png"));
    for (const auto& response : { post, get }) {
        // An answer over the limit is not cut short and handed over: it fails and its body is
        // empty.
        EXPECT_EQ(response.success, c.kept) << response.error;
        EXPECT_EQ(response.body.size(), c.kept ? c.answer : 0u);
    }
    // With no limit set the log line has to name the client's default, so the expected text is
    // built from the same constant.
    const size_t limit = c.limit > 0 ? c.limit : vp::HttpClient::kDefaultAnswerLimitBytes;
    // Two lines for an answer that is too long, one from the POST and one from the GET.
    EXPECT_EQ(log.Count("longer than the limit of " + std::to_string(limit) + " bytes"), c.kept ? 0 : 2);
}

// The limit itself is still allowed: 65536 bytes pass a limit of 65536 and 65537 do not. The far
// larger answer is 3 MiB against 1 KiB, and the last two cases test the default from both sides.
INSTANTIATE_TEST_SUITE_P(HttpClient, HttpClientAnswerLimit,
    ::testing::Values(AnswerLimitCase { "AtTheLimit", 65536, 65536, true },
        AnswerLimitCase { "OneByteOver", 65536, 65537, false },
        AnswerLimitCase { "FarOver", 1024, 3 * 1024 * 1024, false },
        AnswerLimitCase { "WithinTheDefault", 0, 1024 * 1024, true },
        AnswerLimitCase { "PastTheDefault", 0, vp::HttpClient::kDefaultAnswerLimitBytes + 1, false }),
    [](const auto& info) { return std::string(info.param.label); });

// A redirect counts as a failure with its own status, here 302, and the decision is left to the
// caller. Had the client followed it, the server would have recorded a request to /new.
TEST_F(HttpClient, RedirectIsHandedBackUnfollowed)
{
    server.Script("/old", { .answer = LoopbackServer::Answer::Redirect, .location = Url("/new") });
    const auto response = Post(Url("/old"), { { "json", "{}" } });
    EXPECT_FALSE(response.success);
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(server.RequestsTo("/old").size(), 1u);
    EXPECT_TRUE(server.RequestsTo("/new").empty());
}

TEST_F(HttpClient, ErrorStatusIsAFailureThatKeepsTheBody)
{
    // No file of that name was set, so the server answers 404. Unlike a transfer that got no
    // answer, the response carries the real status, and the error text repeats it.
    const auto response = Get(Url("/tmp/missing.png"));
    EXPECT_FALSE(response.success);
    EXPECT_EQ(response.status, 404);
    EXPECT_NE(response.error.find("404"), std::string::npos);
}

TEST_F(HttpClient, GetHandsBackTheRawBytes)
{
    // The length is given because the data holds zero bytes. Built from the pointer alone, the
    // string would end at the first of them, after 8 of its 19 bytes.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00\x7f", 19);
    server.SetFile("event_banner_12.png", bytes);
    const auto response = Get(Url("/tmp/event_banner_12.png"));
    ASSERT_TRUE(response.success) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, bytes);
}

TEST_F(HttpClient, TagComesBackWithTheResponse)
{
    std::optional<vp::HttpResponse> ok;
    std::optional<vp::HttpResponse> refused;
    client.Post(Url("/a"), {}, {}, [&](const vp::HttpResponse& r) { ok = r; }, "first");
    // Plain HTTP to a named host is refused, so this checks that a request which never reaches the
    // network still brings its tag back.
    client.Get("http://example.com/b", [&](const vp::HttpResponse& r) { refused = r; }, "second");
    EXPECT_EQ(Wait(ok).tag, "first");
    EXPECT_EQ(Wait(refused).tag, "second");
}

struct RefusedUrlCase {
    const char* label;
    std::string url;
    friend void PrintTo(const RefusedUrlCase& c, std::ostream* os) { *os << c.label; }
};

// Runs the refusal test once for each address, whatever the reason it is turned down for.
class HttpClientRefusedUrl : public HttpClient, public ::testing::WithParamInterface<RefusedUrlCase> {
};

// None of these may reach the network: each completes in the very next Poll, which a real
// connection attempt (a DNS look-up, a connect to an unroutable address) could not.
TEST_P(HttpClientRefusedUrl, CompletesInTheNextPollAsAFailure)
{
    vp::LogCapture log;
    std::optional<vp::HttpResponse> result;
    int calls = 0;
    // The field and the header both contain the word secret, and the first case has it in its
    // query too, so a single search of the log covers all three.
    client.Post(GetParam().url, { { "json", "field-secret" } }, { { "x-access-token", "header-secret" } },
        [&](const vp::HttpResponse& r) {
            result = r;
            ++calls;
        });
    // The refusal must not be delivered from inside Post. A caller can rely on Post returning
    // first, and until the next Poll the request counts as in flight like any other.
    EXPECT_FALSE(result.has_value()) << "called back before Poll";
    EXPECT_EQ(client.InFlight(), 1u);
    client.Poll();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result->success);
    EXPECT_EQ(result->status, 0);
    EXPECT_FALSE(result->error.empty());
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_FALSE(log.Contains("secret"));
    // Another Poll would reveal a refusal that was left in the queue and delivered twice.
    client.Poll();
    EXPECT_EQ(calls, 1);
}

// The look-alike name begins with the loopback address but is a different host, so comparing only
// the start of the name would let it through. The ftp case does point at loopback and fails on its
// scheme alone.
INSTANTIATE_TEST_SUITE_P(HttpClient, HttpClientRefusedUrl,
    ::testing::Values(RefusedUrlCase { "PlainHttpToANamedHost", "http://example.com/api?query-secret=1" },
        RefusedUrlCase { "PlainHttpToAPrivateAddress", "http://10.0.0.1/api" },
        RefusedUrlCase { "PlainHttpToAnUnroutableAddress", "http://192.0.2.1:8080/api" },
        RefusedUrlCase { "PlainHttpToALookAlikeName", "http://127.0.0.1.example.com/api" },
        RefusedUrlCase { "PlainHttpToAnotherIpv6Address", "http://[2001:db8::1]/api" },
        RefusedUrlCase { "OtherScheme", "ftp://127.0.0.1/file" },
        RefusedUrlCase { "FileScheme", "file:///nowhere/at/all" },
        RefusedUrlCase { "Malformed", "http://exa mple.com:port/x" },
        RefusedUrlCase { "NotAUrl", "just some words" },
        RefusedUrlCase { "Empty", "" }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HttpClient, HeaderWithALineBreakIsRefused)
{
    // Sent as it stands, the value would end its own line and add a second header to the request.
    // The whole request is turned down, so the server records nothing.
    const auto response = Post(Url("/h"), {}, { { "x-access-token", "abc\r\nX-Evil: 1" } });
    EXPECT_FALSE(response.success);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClient, PlainHttpToLoopbackNamesIsAllowed)
{
    const std::string port = std::to_string(server.Port());
    // Written the ways libcurl reads as 127.0.0.1, which is where it connects.
    const std::string hosts[] = { "127.0.0.1", "localhost", "LocalHost", "127.000.000.001", "127.1" };
    for (const std::string& host : hosts) {
        const auto response = Post("http://" + host + ":" + port + "/ping");
        EXPECT_TRUE(response.success) << host << ": " << response.error;
    }
    // One request per spelling shows that each of them ended up at this server, beyond merely
    // being accepted.
    EXPECT_EQ(server.RequestsTo("/ping").size(), std::size(hosts));
}

TEST_F(HttpClient, FailureLogShowsHostPortAndPathButNoQueryFieldOrHeader)
{
    server.Script("/gacha/draw", { .answer = LoopbackServer::Answer::Close });
    vp::LogCapture log;
    // The query, the field and the header each contain the word secret, so none of them may appear
    // in the log, while the address up to the path must.
    const auto response = Post(Url("/gacha/draw?sig=query-secret"), { { "json", R"({"key":"field-secret"})" } },
        { { "x-access-token", "header-secret" } });
    EXPECT_FALSE(response.success);
    EXPECT_TRUE(log.Contains("POST http://127.0.0.1:" + std::to_string(server.Port()) + "/gacha/draw failed"));
    EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(HttpClient, RefusedConnectionIsLoggedWithItsPort)
{
    // A port nobody listens on any more: the one a server had a moment ago.
    int port = 0;
    {
        // The inner scope ends this server before the request is made, and the port number is kept
        // outside it. Connecting there is then refused straight away instead of running into the
        // time-out.
        LoopbackServer gone;
        ASSERT_TRUE(gone.Listening());
        port = gone.Port();
    }
    vp::LogCapture log;
    const auto response = Post("http://127.0.0.1:" + std::to_string(port) + "/ping", { { "json", R"({"seq":0})" } });
    EXPECT_FALSE(response.success);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(log.Count("[Http] POST http://127.0.0.1:" + std::to_string(port) + "/ping failed"), 1);
}

TEST_F(HttpClient, SelfSignedCertificateIsRefusedUnlessTrusted)
{
    LoopbackServer tls(LoopbackServer::Scheme::Https);
    ASSERT_TRUE(tls.Listening());
    // The certificate is not vouched for by anyone the client knows, so the TLS handshake fails.
    // No HTTP request is sent, which is why the status is 0 and the server has nothing on record.
    const auto refused = Post(tls.Url() + "/auth/login", { { "json", "{}" } });
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.status, 0);
    EXPECT_TRUE(tls.Requests().empty());

    // Naming the server's own certificate as the authority is enough to accept it. The same client
    // is used again, so the setting has to take effect for later transfers.
    client.SetCaFile(tls.CertificateFile());
    const auto trusted = Post(tls.Url() + "/auth/login", { { "json", "{}" } });
    EXPECT_TRUE(trusted.success) << trusted.error;
    EXPECT_EQ(tls.RequestsTo("/auth/login").size(), 1u);
}

// Starts 300 requests before the first Poll, then lets the callbacks count what went wrong.
// Counters rather than checks inside the callback give one clear number per fault instead of
// hundreds of messages.
TEST_F(HttpClient, HundredsOfConcurrentTransfersCompleteOnTheCallerThreadInsidePoll)
{
    constexpr int Count = 300;
    server.On("/echo", [](const LoopbackServer::Request& request) { return request.json; });
    const auto mainThread = std::this_thread::get_id();
    // True only while this test is inside Poll, so a callback made from Post or between two polls
    // is counted as outside.
    bool insidePoll = false;
    int outsidePoll = 0;
    int otherThread = 0;
    int failed = 0;
    int wrongBody = 0;
    // A set takes each tag once, so reaching 300 entries shows that each request was answered and
    // that one answer delivered twice cannot hide a missing one.
    std::set<std::string> tags;
    for (int i = 0; i < Count; ++i) {
        // Gives each request a body of its own, such as {"seq":17}, which the server echoes. The
        // callback takes a copy of it, as this string is gone when the loop moves on, and an
        // answer handed to the wrong callback shows up as a mismatch.
        const std::string json = R"({"seq":)" + std::to_string(i) + "}";
        client.Post(
            Url("/echo"), { { "json", json } }, {},
            [&, json](const vp::HttpResponse& r) {
                outsidePoll += insidePoll ? 0 : 1;
                otherThread += std::this_thread::get_id() == mainThread ? 0 : 1;
                failed += r.success ? 0 : 1;
                wrongBody += r.body == json ? 0 : 1;
                tags.insert(r.tag);
            },
            std::to_string(i));
    }
    // Checked before any Poll: starting the requests must neither finish nor drop one of them.
    EXPECT_EQ(client.InFlight(), static_cast<size_t>(Count));
    const auto cap = std::chrono::steady_clock::now() + 60s;
    while (client.InFlight() > 0 && std::chrono::steady_clock::now() < cap) {
        insidePoll = true;
        client.Poll();
        insidePoll = false;
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(tags.size(), static_cast<size_t>(Count));
    EXPECT_EQ(outsidePoll, 0);
    EXPECT_EQ(otherThread, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(wrongBody, 0);
    EXPECT_EQ(server.RequestsTo("/echo").size(), static_cast<size_t>(Count));
}

TEST_F(HttpClient, CallbackThatPostsAgainDoesNotRecurse)
{
    int depth = 0;
    int maxDepth = 0;
    int chained = 0;
    int refused = 0;
    // Kept in a std::function so that the callback can name itself when it posts again. The depth
    // goes up on entry and down on exit, and would reach 2 if one callback ran inside another.
    std::function<void(const vp::HttpResponse&)> chain = [&](const vp::HttpResponse& r) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        EXPECT_TRUE(r.success) << r.error;
        // The first and second answers each post again and add one refused request, while the
        // third stops the chain. That makes three posts and two refusals in all.
        if (++chained < 3) {
            client.Post(Url("/chain"), {}, {}, chain);
            // A refused request needs no network, so a Poll that recursed would deliver it here at once.
            client.Get("http://example.com/", [&](const vp::HttpResponse&) {
                ++depth;
                maxDepth = std::max(maxDepth, depth);
                ++refused;
                --depth;
            });
            // Calling Poll from within a callback is allowed, but it must not deliver anything
            // here; the waiting refusal has to come from a later Poll.
            client.Poll();
        }
        --depth;
    };
    client.Post(Url("/chain"), {}, {}, chain);
    // Waiting for the chain alone could stop too early, so the in-flight count must be zero as
    // well before the totals are compared.
    ASSERT_TRUE(PollUntil([&] { return chained == 3 && client.InFlight() == 0; }));
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(server.RequestsTo("/chain").size(), 3u);
}

TEST_F(HttpClient, CancelAllDropsEveryTransferWithoutCallingBack)
{
    server.Script("/hold", { .answer = LoopbackServer::Answer::Hang });
    int calls = 0;
    auto count = [&](const vp::HttpResponse&) { ++calls; };
    client.Post(Url("/hold"), {}, {}, count);
    // Makes sure the first request has really reached the server. The next two are not polled at
    // all, so cancelling meets one transfer under way, one not yet sent and one refusal awaiting
    // delivery.
    ASSERT_TRUE(PollUntil([&] { return !server.RequestsTo("/hold").empty(); }));
    client.Post(Url("/queued"), {}, {}, count);
    client.Get("http://example.com/refused", count);
    EXPECT_EQ(client.InFlight(), 3u);

    client.CancelAll();
    EXPECT_EQ(client.InFlight(), 0u);
    // Gives a callback that survived the cancelling, or a request still on its way out, some
    // twenty milliseconds to show itself.
    for (int i = 0; i < 20; ++i) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(server.RequestsTo("/queued").empty());
}

TEST_F(HttpClient, CancelAllFromACallbackDropsTheRestOfTheBatch)
{
    int calls = 0;
    // Refused addresses are used because all three are ready for the same Poll. The first callback
    // cancels the other two while that batch is being handed out, so the count stops at 1 instead
    // of 3.
    for (int i = 0; i < 3; ++i)
        client.Get("http://example.com/" + std::to_string(i), [&](const vp::HttpResponse&) {
            ++calls;
            client.CancelAll();
        });
    client.Poll();
    // Would deliver what was only put off by the cancelling and not dropped.
    client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.InFlight(), 0u);
}

// Zero and negative values are both turned down, each with its own log line, and leave the
// time-out in force as it was.
TEST_F(HttpClient, InvalidTimeOutIsIgnoredWithALogLine)
{
    vp::LogCapture log;
    client.SetTimeoutSeconds(-1);
    client.SetTimeoutSeconds(0);
    EXPECT_EQ(log.Count("time-out"), 2);
    // The default still applies: a short delay is well inside it.
    server.Script("/slow", { .delay = 200ms });
    EXPECT_TRUE(Post(Url("/slow")).success);
}


// A valid 2 x 1 PNG (a red and a blue pixel), as the file server would hold a banner.
const std::string kTinyPng("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                           "\x00\x01\x08\x02\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c"
                           "\x63\xf8\xcf\x00\x04\xff\x01\x07\x00\x01\xff\xe2\x23\x9e\x59\x00\x00\x00\x00\x49\x45"
                           "\x4e\x44\xae\x42\x60\x82",
    70);

// The test takes the success flag and the presence of a texture from the same field, as the two
// must agree. The log fragment is read only in the failing cases, so nullptr is fine for the
// others.
struct PictureCase {
    const char* label;
    // Being optional, it keeps a file that does not exist apart from one that is empty: the first
    // gives 404, the second a 200 without content.
    std::optional<std::string> served; // the file's bytes; nothing answers 404
    bool picture;                       // a texture is handed over
    long status;
    const char* logged;                 // a fragment of the failure's log line, or nullptr
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.label; }
};

class HttpClientPicture : public HttpClient, public ::testing::WithParamInterface<PictureCase> {
};

// A transfer can succeed and still hold no picture: a web page sent with status 200 becomes a
// failure that keeps its 200. The callback runs once either way, with a null texture when it
// failed.
TEST_P(HttpClientPicture, HandsOverATextureOnlyForAPictureBody)
{
    const PictureCase& c = GetParam();
    if (c.served)
        server.SetFile("banner_en.png", *c.served);
    vp::LogCapture log;
    std::optional<vp::HttpResponse> result;
    std::shared_ptr<vp::Texture> texture;
    int calls = 0;
    // The query is there to be left out: neither the texture's path nor the log may show it.
    client.GetTexture(Url("/tmp/banner_en.png?v=7"), [&](std::shared_ptr<vp::Texture> t, const vp::HttpResponse& r) {
        ++calls;
        texture = std::move(t);
        result = r;
    });
    const vp::HttpResponse response = Wait(result);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.success, c.picture) << response.error;
    // Has to stop the test when it does not hold, because the branch below dereferences the
    // texture.
    ASSERT_EQ(texture != nullptr, c.picture);
    if (c.picture) {
        ASSERT_NE(texture->encoded, nullptr);
        // The texture keeps the file's bytes just as they were served, so decoding can wait until
        // something paints it.
        EXPECT_EQ(*texture->encoded, *c.served);
        EXPECT_TRUE(texture->file.empty());
        EXPECT_EQ(texture->width, 0) << "nothing is decoded without a painter";
        // The path is made of host and path, without the scheme, the port or the query.
        EXPECT_EQ(texture->path, "127.0.0.1/tmp/banner_en.png");
        EXPECT_TRUE(log.Lines().empty());
    } else {
        EXPECT_FALSE(response.error.empty());
        EXPECT_TRUE(log.Contains(c.logged)) << "the failure names the picture";
        EXPECT_FALSE(log.Contains("v=7")) << "the query stays out of the log";
    }
}

// The short case holds only 5 of the 8 bytes of a PNG signature, so a body that merely starts like
// one is not enough. The empty body gets a message of its own, apart from the one for wrong
// content.
INSTANTIATE_TEST_SUITE_P(HttpClient, HttpClientPicture,
    ::testing::Values(PictureCase { "png", kTinyPng, true, 200, nullptr },
        // Only the signature is looked at: the painter reports a picture that does not decode.
        PictureCase { "jpegSignature", std::string("\xFF\xD8\xFF\xE0 rest of a jpeg", 19), true, 200, nullptr },
        PictureCase { "missing", std::nullopt, false, 404, "/tmp/banner_en.png" },
        PictureCase { "htmlPage", std::string("<html><body>Not here</body></html>"), false, 200,
            "/tmp/banner_en.png: the answer is not a PNG or JPEG picture" },
        PictureCase { "emptyBody", std::string(), false, 200, "/tmp/banner_en.png: the answer is empty" },
        PictureCase { "cutSignature", kTinyPng.substr(0, 5), false, 200, "not a PNG or JPEG picture" }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HttpClient, PictureCallbackMayBeEmpty)
{
    // A screen that closed before its banner arrived leaves no callback; nothing breaks.
    server.SetFile("banner_en.png", kTinyPng);
    // This file is no picture, so together with the valid one above it takes both outcomes,
    // success and failure, to the point where the callback would be called.
    server.SetFile("other_en.png", "text");
    client.GetTexture(Url("/tmp/banner_en.png"), nullptr);
    client.GetTexture(Url("/tmp/other_en.png"), {});
    EXPECT_TRUE(PollUntil([&] { return client.InFlight() == 0; }));
}

} // namespace

// Uses the shared instance without the fixture and never calls Poll itself, so the callback can
// only come from stepping the engine. It must run on the thread that does the stepping.
TEST(HttpClientInstance, TheGamesClientIsPolledByTheFrameLoop)
{
    LoopbackServer server;
    std::optional<vp::HttpResponse> result;
    const auto caller = std::this_thread::get_id();
    std::thread::id calledOn;
    vp::HttpClient::Instance().Post(server.Url() + "/frame", { { "json", "{}" } }, {}, [&](const vp::HttpResponse& r) {
        calledOn = std::this_thread::get_id();
        result = r;
    });
    const auto cap = std::chrono::steady_clock::now() + 60s;
    while (!result && std::chrono::steady_clock::now() < cap) {
        vp::Engine::Step(1.0 / 60);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(calledOn, caller);
    vp::HttpClient::Instance().CancelAll();
}

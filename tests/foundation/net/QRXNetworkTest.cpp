/*
 * Exercises server selection, sending, time-outs, retries and publishing against real HTTP servers
 * on the loopback interface. A request goes from Send into a queue, is handed over in the next
 * frame and stays in flight until an answer releases it or it grows too old and moves to the retry
 * list. Answers wait in a queue of their own and become events in a later frame. Tests drive both
 * sides: they step the engine clock by hand and script how the server answers. Those that send to
 * the fixture's server first complete a selection, since requests have no such target before it.
 */
#include "foundation/net/QRXNetwork.h"

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/ModalYesNo.h"
#include "foundation/PopupFixture.h"
#include "foundation/PopupManager.h"
#include "platform/Button.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

using platform::Engine;
using platform::HttpClient;
using platform::Json;
using test::LoopbackServer;
using State = QRXNetwork::eReqState;
using namespace std::chrono_literals;

constexpr const char* ServerListPath = "/public/servers_live_v1.json";

// A parse error fails the test but still returns a value, so the caller runs on; it is meant for
// texts written in the tests themselves.
Json Parse(std::string_view text)
{
    auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
    return parsed.value;
}

// Makes a server answer its first `limit` pings and then drop every later one without a byte
// of answer, so the client counts exactly `limit` answers whatever the machine's speed.
// A negative limit answers every ping.
void AnswerPings(LoopbackServer& server, int limit)
{
    // Zero needs its own branch, because the handler below answers the ping that reaches the limit
    // and so would let one answer through.
    if (limit == 0) {
        server.Script("/ping", { .answer = LoopbackServer::Answer::Close });
        return;
    }
    // The handler outlives this call, so the counter is shared with it, and it is atomic because
    // requests may be served on another thread.
    auto answered = std::make_shared<std::atomic<int>>(0);
    server.On("/ping", [&server, limit, answered](const LoopbackServer::Request&) {
        // The ping that reaches the limit is still answered. With limit 5 the fifth request brings
        // the counter to 5, scripts the dropped connection for those that follow, and returns its
        // own result.
        if (limit > 0 && ++*answered >= limit)
            server.Script("/ping", { .answer = LoopbackServer::Answer::Close });
        return std::string(R"({"result":true})");
    });
}

// Each test has a fresh engine with the game's resources and a popup root (for the loading
// overlay and the retry dialog), and its own loopback game server, which also serves the
// server list. Time only moves when a test says so: waiting for the network runs frames of
// zero length, so no time-out or ping window ends by accident on a slow machine.
class QRXNetworkTest : public testing::PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        ASSERT_TRUE(server.Listening());
        // The HTTP client is a singleton shared by all tests. A transfer left open by an earlier
        // one would keep InFlight above zero and spoil the waits and counts here.
        HttpClient::Instance().CancelAll();
        UseServerList(server.Url() + ServerListPath);
        // Fetched after the base set-up, because the data manager belongs to the engine state that
        // was just created.
        store = DataManager::Instance();
        Listen("/start/network");
    }
    void TearDown() override
    {
        // Transfers are cancelled before the engine goes, so no callback can arrive for a
        // component that is being torn down. The answer limit and the command line are
        // process-wide and are restored for the next test.
        HttpClient::Instance().CancelAll();
        HttpClient::Instance().SetAnswerLimitBytes(HttpClient::kDefaultAnswerLimitBytes);
        platform::CommandLine::Set(std::vector<std::string> {});
        PopupFixture::TearDown();
    }

    static void UseServerList(const std::string& url)
    {
        // The first element stands in the place of the program name, so the option is found where
        // a real command line would have it.
        platform::CommandLine::Set(std::vector<std::string> { "online_tests", "--server-list", url });
    }

    static QRXNetwork* Net() { return QRXNetwork::Instance(); }

    // Runs zero-length frames until the condition holds; the cap only stops a broken test.
    static bool PumpUntil(const std::function<bool()>& condition) { return PopupFixture::PumpUntil(condition, 0); }
    static bool PumpUntilQuiet()
    {
        // Counts all transfers of the client. A request scripted to hang never finishes, so tests
        // with one must wait for their own condition instead of this.
        return PumpUntil([] { return HttpClient::Instance().InFlight() == 0; });
    }

    // A whole selection: the list, every ping chain to its end, then one second of real time.
    void SelectServer()
    {
        Net()->CheckServers();
        // The assertions leave this helper alone and not the calling test, so callers check the
        // resulting state themselves.
        ASSERT_TRUE(PumpUntilQuiet());
        ASSERT_EQ(Net()->ReqState(), State::Checking);
        // Waiting ran on zero-length frames and used up none of the ping window, so this one step
        // covers it exactly.
        Engine::Step(1.0);

    }
    // Selection of the fixture's own server, after which requests go to it.
    void Ready()
    {
        SelectServer();
        ASSERT_EQ(Net()->ReqState(), State::Idle);
        ASSERT_EQ(Net()->Host(), server.Url());
        // The selection itself has left list and ping requests on the server and a
        // "/start/network" event in the record. Both are dropped so that tests count from zero.
        server.ClearRequests();
        heard.clear();
    }

    struct Heard {
        std::string name;
        std::string cmd;
        Json json;
        Json crystal; // the stored crystal count when the listener ran
    };
    // Appends to one shared record in the order in which events are raised, so a test can check
    // the order between different events as well as their number.
    void Listen(const std::string& name)
    {
        EventManager::StartListening(name, EventManager::Listener("test " + name, [this, name](const std::string& cmd, const Json& json) {
            // The crystal count is cloned at this moment; a shared value would show later changes
            // and could not prove that it was updated before the event.
            heard.push_back({ name, cmd, json, store->UserInfo["crystal"].Clone() });
        }));
    }
    int HeardCount(std::string_view name) const
    {
        int count = 0;
        for (const auto& h : heard)
            count += h.name == name ? 1 : 0;
        return count;
    }

    LoopbackServer server;
    DataManager* store = nullptr;
    std::vector<Heard> heard;
};

// ---- Server selection ----

struct SelectionCase {
    const char* label;
    std::vector<int> answers; // pings each listed server answers; negative = all of them
    // Position in the list of answers, and therefore also the expected server index.
    int chosen;
    // The window of 1000 ms divided by the winner's answers, without the fraction: 9 answers give
    // 111, 7 give 142, 20 give 50 and 1 gives 1000.
    double pingTime;
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.label; }
};

// The plain fixture is used with TEST_F, so the parameter is mixed in through a separate interface
// instead of being added to the base.
class QRXNetworkSelection : public QRXNetworkTest, public ::testing::WithParamInterface<SelectionCase> {
};

TEST_P(QRXNetworkSelection, ServerWithMostAnswersInTheWindowIsChosen)
{
    const SelectionCase& c = GetParam();
    // Held by pointer because the ping handlers keep a reference to their server, which must not
    // move when the vector grows.
    std::vector<std::unique_ptr<LoopbackServer>> servers;
    std::vector<std::string> urls;
    for (int limit : c.answers) {
        servers.push_back(std::make_unique<LoopbackServer>());
        ASSERT_TRUE(servers.back()->Listening());
        AnswerPings(*servers.back(), limit);
        urls.push_back(servers.back()->Url());
    }
    server.SetServerList(urls);

    SelectServer();

    EXPECT_EQ(Net()->ReqState(), State::Idle);
    EXPECT_EQ(Net()->Host(), urls[c.chosen]);
    EXPECT_EQ(store->mServerIdx, c.chosen);
    EXPECT_EQ(store->mPingTime, c.pingTime);
    ASSERT_EQ(HeardCount("/start/network"), 1);
    EXPECT_EQ(heard[0].cmd, "");
    EXPECT_FALSE(heard[0].json.IsValid());
    for (size_t i = 0; i < servers.size(); ++i) {
        SCOPED_TRACE(i);
        // A server that answers without limit is still counted up to 20 and no further.
        const int counted = c.answers[i] < 0 || c.answers[i] >= 20 ? 20 : c.answers[i];
        EXPECT_EQ(Net()->ServerInfos()[i]["seq"].AsInt(), counted);
        EXPECT_EQ(Net()->ServerInfos()[i]["url"].AsString(), urls[i]);
        // Each ping carries the answers counted so far, none follows a dropped one, and the
        // dropped one reaches the server once.
        const auto pings = servers[i]->RequestsTo("/ping");
        // With 9 answers the pings are numbered 0 to 9, ten requests of which the tenth was
        // dropped. With 20 answers they are numbered 0 to 19 and no further one is sent. A silent
        // server receives just number 0.
        const int last = counted < 20 ? counted : 19;
        ASSERT_EQ(pings.size(), static_cast<size_t>(last + 1));
        for (size_t k = 0; k < pings.size(); ++k)
            EXPECT_EQ(pings[k].json, R"({"seq":)" + std::to_string(k) + "}");
    }
    servers.clear();
}

// The first case holds a tie as well: the servers at positions 1 and 2 both reach 9 answers and
// the earlier one wins, although neither is first in the list.
INSTANTIATE_TEST_SUITE_P(QRXNetwork, QRXNetworkSelection,
    ::testing::Values(SelectionCase { "FiveNineNine", { 5, 9, 9 }, 1, 111 },
        SelectionCase { "TieGoesToTheFirstListed", { 7, 7 }, 0, 142 },
        SelectionCase { "TwentyAnswersAtMost", { -1, 19 }, 0, 50 },
        SelectionCase { "OneAnswerBeatsASilentServer", { 0, 1 }, 1, 1000 }),
    [](const auto& info) { return std::string(info.param.label); });

struct UnusableListCase {
    const char* label;
    std::string text;
    LoopbackServer::Answer answer;
    int skipped; // warnings naming a skipped entry
};

TEST_F(QRXNetworkTest, ListWithoutAUsableServerTakesTheFallbackHost)
{
    // The cases fail at different stages: no entries, entries refused one by one, a document that
    // is no array, a body that is no JSON, and no answer at all. Only the second kind logs a line
    // per entry, hence 8 and 6 for lists of that length and 0 elsewhere.
    const UnusableListCase cases[] = {
        { "Empty", "[]", LoopbackServer::Answer::Normal, 0 },
        { "NoUsableEntry",
            R"(["ftp://127.0.0.1/api",5,{"url":"http://127.0.0.1"},"","http://","https:///api","http://127.0.0.1/a b",null])",
            LoopbackServer::Answer::Normal, 8 },
        // The HTTP client talks plain http to this machine alone, so these could never answer.
        { "PlainHttpToAnotherMachine",
            R"(["http://example.com/api","http://10.0.0.1:8080/api","http://127.0.0.1.example.com/api","http://128.0.0.1/api","http://[::2]/api","http://LOCALHOST.example.com"])",
            LoopbackServer::Answer::Normal, 6 },
        { "NotAnArray", R"({"servers":[]})", LoopbackServer::Answer::Normal, 0 },
        { "NotJson", "", LoopbackServer::Answer::Malformed, 0 },
        { "NoAnswer", "", LoopbackServer::Answer::Close, 0 },
    };
    // One list location whose content each case replaces.
    auto text = std::make_shared<std::string>();
    server.On("/list", [text](const LoopbackServer::Request&) { return *text; });
    UseServerList(server.Url() + "/list");
    // A recognisable value that no selection here would compute, so an unwanted write to the ping
    // time shows up.
    store->mPingTime = 77;
    int selections = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        *text = c.text;
        // Limited to one use, so the scripted behaviour is consumed by this case's single list
        // request and does not affect the next case.
        server.Script("/list", { .answer = c.answer, .times = 1 });
        platform::LogCapture log;

        SelectServer();
        ++selections;

        EXPECT_EQ(Net()->ReqState(), State::Idle);
        EXPECT_EQ(Net()->Host(), QRXNetwork::kFallbackApiHost);
        EXPECT_EQ(store->mServerIdx, -1);
        EXPECT_EQ(store->mPingTime, 77);
        // The record is not cleared between cases, so the expected count grows by one with each
        // selection.
        EXPECT_EQ(HeardCount("/start/network"), selections);
        EXPECT_EQ(Net()->ServerInfos().Size(), 0u);
        EXPECT_EQ(log.Count("is not an API base URL; skipped"), c.skipped);
        EXPECT_EQ(server.RequestsTo("/ping").size(), 0u);
    }
}

TEST_F(QRXNetworkTest, SkippedEntryKeepsTheListPositionsOfTheOthers)
{
    for (const char* skipped : { "not a server", "http://example.com/api", "https://" }) {
        SCOPED_TRACE(skipped);
        server.SetServerList({ skipped, server.Url() });
        SelectServer();
        EXPECT_EQ(Net()->Host(), server.Url());
        // The index refers to the published list, where the usable server is second, while
        // ServerInfos holds just that server at position 0. The two must not be mixed up when a
        // skipped entry precedes it.
        EXPECT_EQ(store->mServerIdx, 1);
        EXPECT_EQ(store->mPingTime, 50);
        EXPECT_EQ(Net()->ServerInfos().Size(), 1u);
    }
}

TEST_F(QRXNetworkTest, LoopbackServerIsKeptHoweverItsAddressIsWritten)
{
    // The spellings the HTTP client connects to this machine with: the queue takes them all.
    const std::string port = std::to_string(server.Port());
    const std::vector<std::string> urls { "http://127.000.000.001:" + port, "http://127.1:" + port,
        "http://LocalHost:" + port, "http://[::ffff:127.0.0.1]:" + port };
    server.SetServerList(urls);
    platform::LogCapture log;
    SelectServer();
    EXPECT_EQ(log.Count("is not an API base URL; skipped"), 0);
    ASSERT_EQ(Net()->ServerInfos().Size(), urls.size());
    EXPECT_EQ(Net()->ServerInfos()[0]["seq"].AsInt(), 20);
    EXPECT_EQ(Net()->Host(), urls[0]);
}

TEST_F(QRXNetworkTest, SilentServerIsTakenAfterThreeWindowsWithItsPingTimeUnchanged)
{
    LoopbackServer silent;
    AnswerPings(silent, 0);
    server.SetServerList({ silent.Url() });
    store->mPingTime = 77;

    // The first window ends without any answer, so the check starts over and is counted instead of
    // settling on a server.
    SelectServer();
    EXPECT_EQ(Net()->ReqState(), State::Checking);
    EXPECT_EQ(Net()->NumCheck(), 1);
    Engine::Step(1.0);
    EXPECT_EQ(Net()->ReqState(), State::Checking);
    EXPECT_EQ(Net()->NumCheck(), 2);
    EXPECT_EQ(HeardCount("/start/network"), 0);
    // The third window is split into halves to show that it too lasts a full second before the
    // silent server is accepted.
    Engine::Step(0.5);
    EXPECT_EQ(HeardCount("/start/network"), 0);
    Engine::Step(0.5);
    EXPECT_EQ(Net()->ReqState(), State::Idle);
    EXPECT_EQ(HeardCount("/start/network"), 1);
    EXPECT_EQ(Net()->Host(), silent.Url());
    EXPECT_EQ(store->mServerIdx, 0);
    EXPECT_EQ(store->mPingTime, 77);
    // No ping is sent again in the later windows.
    EXPECT_EQ(silent.RequestsTo("/ping").size(), 1u);

    // The restarts are used up: the next selection takes the first server after one window.
    SelectServer();
    EXPECT_EQ(Net()->ReqState(), State::Idle);
    EXPECT_EQ(HeardCount("/start/network"), 2);
    // The counter is not reset by a new selection: three windows were counted before and this one
    // makes four.
    EXPECT_EQ(Net()->NumCheck(), 4);
}

TEST_F(QRXNetworkTest, PingAnswerOfAnEarlierSelectionCountsNothing)
{
    LoopbackServer slow;
    LoopbackServer silent;
    // The delay is real time, long enough for the second selection to begin while this ping is
    // unanswered.
    slow.Script("/ping", { .delay = 500ms, .times = 1 });
    AnswerPings(silent, 0);
    server.SetServerList({ slow.Url() });
    Net()->CheckServers();
    ASSERT_TRUE(PumpUntil([] { return Net()->ReqState() == State::Checking; }));

    // A second selection starts while the first one's ping is still under way.
    server.SetServerList({ silent.Url() });
    Net()->CheckServers();
    // Waits until the new list has replaced the old one; before that, position 0 still describes
    // the slow server.
    ASSERT_TRUE(PumpUntil([&] { return Net()->ServerInfos()[0]["url"].AsString() == silent.Url(); }));
    ASSERT_TRUE(PumpUntilQuiet());

    EXPECT_EQ(slow.RequestsTo("/ping").size(), 1u);
    // Had the late answer been credited to the server now at position 0, its count would be 1 and
    // a ping with number 1 would have followed.
    EXPECT_EQ(Net()->ServerInfos()[0]["seq"].AsInt(), 0);
    const auto pings = silent.RequestsTo("/ping");
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].json, R"({"seq":0})");
}

TEST_F(QRXNetworkTest, RequestHandedOverDuringSelectionLeavesTheSelectionRunning)
{
    // Until a server is chosen requests go to the built-in host; this transport answers them
    // at once instead.
    std::vector<State> statesAtHandOver;
    // Replaces the HTTP hand-over. The answer comes back from inside the hand-over, so the
    // component must cope with ReceiveAnswer while it is still working through its queue.
    Net()->SetTransport([&](const QRXNetwork::cRequest& request) {
        statesAtHandOver.push_back(Net()->ReqState());
        Net()->ReceiveAnswer(request.cmd, Parse(R"({"result":true})"));
    });
    // Holding back the list keeps the state at Init for the first request; the second is sent
    // after the list has arrived, in Checking. Both states have to be restored after the brief
    // Requesting.
    server.Script(ServerListPath, { .delay = 300ms, .times = 1 });
    Listen("/hero/get");
    Net()->CheckServers();
    Net()->Send("/hero/get", Parse(R"({"heroId":"h1"})"));
    Engine::Step(0);
    EXPECT_EQ(Net()->ReqState(), State::Init);

    ASSERT_TRUE(PumpUntilQuiet());
    EXPECT_EQ(Net()->ReqState(), State::Checking);
    Net()->Send("/hero/get", Parse(R"({"heroId":"h2"})"));
    Engine::Step(0);
    EXPECT_EQ(Net()->ReqState(), State::Checking);
    ASSERT_EQ(statesAtHandOver.size(), 2u);
    EXPECT_EQ(statesAtHandOver[0], State::Requesting);
    // Answers wait while the selection runs.
    EXPECT_EQ(HeardCount("/hero/get"), 0);
    EXPECT_EQ(Net()->PendingAnswers(), 2u);

    Engine::Step(1.0);
    EXPECT_EQ(HeardCount("/start/network"), 1);
    EXPECT_EQ(Net()->Host(), server.Url());
    // The step that ends the selection raises the start event alone; the two waiting answers are
    // published in the frame after it.
    EXPECT_EQ(HeardCount("/hero/get"), 0);
    Engine::Step(0);
    EXPECT_EQ(HeardCount("/hero/get"), 2);
}

TEST_F(QRXNetworkTest, ServerListLocationComesFromTheCommandLineOrTheBuiltInOne)
{
    EXPECT_EQ(Net()->ServerListUrl(), server.Url() + ServerListPath);
    Engine::Reset();
    platform::CommandLine::Set(std::vector<std::string> { "online_tests" });
    EXPECT_EQ(Net()->ServerListUrl(), "https://files.velmora.game/public/servers_live_v1.json");
    EXPECT_EQ(Net()->Host(), QRXNetwork::kDefaultApiHost);
}

TEST_F(QRXNetworkTest, SecondComponentDestroysItselfAndTheFirstStays)
{
    QRXNetwork* first = Net();
    auto* other = platform::GameObject::Create("_QRXNetwork");
    other->AddComponent<QRXNetwork>();
    // The second component notices the first one in this frame. Looking up the object by name then
    // shows that the game object itself has gone, not only the component on it.
    Engine::Step(0);
    EXPECT_EQ(Net(), first);
    EXPECT_EQ(platform::GameObject::Find("_QRXNetwork"), &first->gameObject());
}

// ---- Sending ----

TEST_F(QRXNetworkTest, EveryQueuedRequestGoesOutInTheNextFrameWithItsBody)
{
    Ready();
    for (int i = 0; i < 12; ++i) {
        // Separate paths let each request be matched with its own answer, since twelve parallel
        // transfers may finish in any order.
        Listen("/q/" + std::to_string(i));
        Net()->Send("/q/" + std::to_string(i), Parse(R"({"n":)" + std::to_string(i) + "}"));
    }
    // Send only queues; the hand-over belongs to the frame step.
    EXPECT_EQ(Net()->QueuedRequests().size(), 12u);
    EXPECT_TRUE(Net()->RequestsInFlight().empty());
    Engine::Step(0);
    EXPECT_TRUE(Net()->QueuedRequests().empty());
    ASSERT_TRUE(PumpUntil([&] { return heard.size() == 12; }));
    EXPECT_TRUE(Net()->RequestsInFlight().empty());
    for (int i = 0; i < 12; ++i) {
        const std::string path = "/q/" + std::to_string(i);
        SCOPED_TRACE(path);
        const auto received = server.RequestsTo(path);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].method, "POST");
        EXPECT_EQ(received[0].json, R"({"n":)" + std::to_string(i) + "}");
        EXPECT_EQ(HeardCount(path), 1);
    }
}

TEST_F(QRXNetworkTest, HandOverKeepsQueueOrderAndFinishesInOneFrame)
{
    Ready();
    std::vector<std::string> handed;
    std::vector<int64_t> frames;
    // Watches the order directly, which a server could not show reliably for parallel connections.
    // It never answers, so all 13 requests are still in flight at the end.
    Net()->SetTransport([&](const QRXNetwork::cRequest& request) {
        handed.push_back(request.param["n"].AsString());
        frames.push_back(platform::Time::frameCount());
        EXPECT_EQ(Net()->ReqState(), State::Requesting);
    });
    for (int i = 0; i < 13; ++i)
        Net()->Send("/q", Parse(R"({"n":)" + std::to_string(i) + "}"));
    Engine::Step(0);
    ASSERT_EQ(handed.size(), 13u);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(handed[i], std::to_string(i));
    EXPECT_EQ(frames.front(), frames.back());
    EXPECT_EQ(Net()->ReqState(), State::Idle);
    EXPECT_EQ(Net()->RequestsInFlight().size(), 13u);
}

TEST_F(QRXNetworkTest, BodyTravelsUrlEncodedUpTo256CharactersAndAsMultipartBeyond)
{
    Ready();
    struct Case {
        const char* path;
        size_t padding; // {"s":""} is 8 characters
        const char* type;
    };
    // 248 + 8 makes exactly 256 characters, the last length sent url-encoded; one more character
    // switches to multipart.
    const Case cases[] = { { "/len/256", 248, "application/x-www-form-urlencoded" }, { "/len/257", 249, "multipart/form-data" } };
    for (const auto& c : cases) {
        Json body = Json::Object();
        body.Set("s", std::string(c.padding, 'x'));
        Net()->Send(c.path, body);
    }
    Engine::Step(0);
    ASSERT_TRUE(PumpUntilQuiet());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto received = server.RequestsTo(c.path);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].json.size(), 8 + c.padding);
        // Only the beginning is compared, because a multipart type continues with its boundary.
        EXPECT_TRUE(received[0].contentType.starts_with(c.type)) << received[0].contentType;
    }
}

TEST_F(QRXNetworkTest, AccessTokenHeaderIsSentOnlyWhileATokenIsHeld)
{
    Ready();
    platform::LogCapture log;
    const std::string token = "tok-Z8f3kQ-secret";
    store->authToken = "";
    Net()->Send("/without", Json::Object());
    // Each request is handed over in a frame of its own, before the token in the store changes for
    // the next one.
    Engine::Step(0);
    store->authToken = token;
    Net()->Send("/with", Json::Object());
    Engine::Step(0);
    ASSERT_TRUE(PumpUntilQuiet());
    // One more frame publishes the answers, so that anything logged on that path is also in the
    // capture.
    Engine::Step(0);

    const auto without = server.RequestsTo("/without");
    const auto with = server.RequestsTo("/with");
    ASSERT_EQ(without.size(), 1u);
    ASSERT_EQ(with.size(), 1u);
    EXPECT_EQ(without[0].accessToken, "");
    EXPECT_EQ(with[0].accessToken, token);
    EXPECT_FALSE(log.Contains(token));
}

TEST_F(QRXNetworkTest, SignInAnswerWithATokenNeverReachesTheLog)
{
    Ready();
    server.On("/auth/login", [](const LoopbackServer::Request&) {
        // The unusable crystal value provokes a warning about this very answer. That gives the log
        // a line in which the body, and the token with it, might have been quoted.
        return std::string(R"({"result":true,"token":"tok-Q1w2e3-secret","remainCrystal":"many"})");
    });
    platform::LogCapture log;
    Listen("/auth/login");
    Net()->Send("/auth/login", Json::Object());
    Engine::Step(0);
    ASSERT_TRUE(PumpUntil([&] { return HeardCount("/auth/login") == 1; }));
    EXPECT_FALSE(log.Contains("tok-Q1w2e3-secret"));
    EXPECT_TRUE(log.Contains("\"remainCrystal\" of /auth/login"));
}

// ---- Time-outs and retries ----

TEST_F(QRXNetworkTest, TimedOutRequestsMoveOnePerSecondAndTheDialogOpensOnce)
{
    Ready();
    for (const char* path : { "/slow/1", "/slow/2", "/slow/3" }) {
        server.Script(path, { .answer = LoopbackServer::Answer::Hang });
        Net()->Send(path, Json::Object());
    }
    Engine::Step(0);
    ASSERT_EQ(Net()->RequestsInFlight().size(), 3u);
    PopupManager* popups = PopupManager::Instance();
    // Taken as a baseline, so the test holds whatever number of dialogs was opened before.
    const int dialogsBefore = popups->ModalCount();

    // Six seconds old is not yet too old.
    for (int second = 1; second <= 6; ++second)
        Engine::Step(1.0);
    EXPECT_TRUE(Net()->RetryList().empty());
    EXPECT_FALSE(Net()->IsRetryOpen());

    // In the seventh second all three are overdue, yet one moves: the sizes go 1, 2, 3 while those
    // in flight go 2, 1, 0. The dialog opened for the first stays up and serves the others.
    for (size_t moved = 1; moved <= 3; ++moved) {
        Engine::Step(1.0);
        SCOPED_TRACE(moved);
        EXPECT_EQ(Net()->RetryList().size(), moved);
        EXPECT_EQ(Net()->RequestsInFlight().size(), 3 - moved);
        EXPECT_TRUE(Net()->IsRetryOpen());
        EXPECT_EQ(popups->ModalCount(), dialogsBefore + 1);
    }
    // Oldest first.
    EXPECT_EQ(Net()->RetryList().front().cmd, "/slow/1");
    EXPECT_EQ(Net()->RetryList().back().cmd, "/slow/3");
}

TEST_F(QRXNetworkTest, ScanRunsAtMostOnceASecond)
{
    Ready();
    for (const char* path : { "/slow/1", "/slow/2" }) {
        server.Script(path, { .answer = LoopbackServer::Answer::Hang });
        Net()->Send(path, Json::Object());
    }
    Engine::Step(0);
    // One large step makes both requests overdue at once, and still the scan takes a single one.
    Engine::Step(7.0);
    EXPECT_EQ(Net()->RetryList().size(), 1u);
    // Both are overdue, but frames within the same second move nothing more.
    for (int i = 0; i < 3; ++i)
        Engine::Step(0.25);
    EXPECT_EQ(Net()->RetryList().size(), 1u);
    // The fourth quarter completes the second since the last scan. Quarters are exact in binary,
    // so no rounding delays it.
    Engine::Step(0.25);
    EXPECT_EQ(Net()->RetryList().size(), 2u);
}

// A sped-up battle (3) or a paused game (0) runs scaled time apart from real time: neither
// may move the time-out or the ping window.
TEST_F(QRXNetworkTest, TimeOutAndPingWindowRunInRealTimeWhateverTheTimeScale)
{
    for (const float scale : { 3.0f, 0.0f }) {
        SCOPED_TRACE(scale);
        platform::Time::SetTimeScale(scale);
        Net()->CheckServers();
        // The hung request of the round before stays open, so wait for the pings alone.
        ASSERT_TRUE(PumpUntil([] {
            return Net()->ReqState() == State::Checking && Net()->ServerInfos()[0]["seq"].AsInt() == 20;
        }));
        Engine::Step(0.5);
        EXPECT_EQ(Net()->ReqState(), State::Checking);
        Engine::Step(0.5);
        EXPECT_EQ(Net()->ReqState(), State::Idle);

        // A path for each scale keeps the two rounds apart, since the scripted hang and the
        // recorded requests stay with the server.
        const std::string path = "/slow/" + std::to_string(static_cast<int>(scale));
        server.Script(path, { .answer = LoopbackServer::Answer::Hang });
        Net()->Send(path, Json::Object());
        Engine::Step(0);
        for (int second = 1; second <= 6; ++second)
            Engine::Step(1.0);
        EXPECT_TRUE(Net()->RetryList().empty());
        Engine::Step(1.0);
        ASSERT_EQ(Net()->RetryList().size(), 1u);
        EXPECT_EQ(Net()->RetryList().front().cmd, path);
        // Empties the retry list and closes the question, so the second round starts from the same
        // state as the first.
        Net()->NetworkClear();
    }
}

TEST_F(QRXNetworkTest, EverySendShowsTheOverlayAndEveryPublishedAnswerHidesIt)
{
    Ready();
    server.Script("/slow", { .answer = LoopbackServer::Answer::Hang });
    Listen("/fast");
    ASSERT_FALSE(PopupManager::IsLoadingShown());
    Net()->Send("/slow", Json::Object());
    EXPECT_TRUE(PopupManager::IsLoadingShown());
    Net()->Send("/fast", Json::Object());
    Engine::Step(0);

    // Not counted: the first answer hides it while the other request is still in flight.
    ASSERT_TRUE(PumpUntil([&] { return HeardCount("/fast") == 1; }));
    EXPECT_FALSE(PopupManager::IsLoadingShown());
    ASSERT_EQ(Net()->RequestsInFlight().size(), 1u);

    // The time-out brings the question, and "retry" shows the overlay again for what it sends.
    Engine::Step(7.0);
    ASSERT_EQ(Net()->RetryList().size(), 1u);
    // Hidden by hand first, so an overlay seen after the retry can come from nothing but the retry
    // itself.
    PopupManager::CloseLoading(false);
    Net()->NetworkRetry();
    EXPECT_TRUE(PopupManager::IsLoadingShown());
}

TEST_F(QRXNetworkTest, RetrySendsTheWaitingRequestsAgain)
{
    Ready();
    Listen("/slow");
    // Only the first copy hangs; the second, sent by the retry, gets the server's ordinary answer.
    server.Script("/slow", { .answer = LoopbackServer::Answer::Hang, .times = 1 });
    Net()->Send("/slow", Parse(R"({"heroId":"h1"})"));
    Engine::Step(0);
    Engine::Step(7.0);
    ASSERT_EQ(Net()->RetryList().size(), 1u);

    Net()->NetworkRetry();
    EXPECT_FALSE(Net()->IsRetryOpen());
    EXPECT_TRUE(Net()->RetryList().empty());
    ASSERT_EQ(Net()->QueuedRequests().size(), 1u);
    // Retrying moves the requests back into the queue, and it takes another frame to send them.
    Engine::Step(0);
    ASSERT_TRUE(PumpUntil([&] { return HeardCount("/slow") == 1 && server.RequestsTo("/slow").size() == 2; }));
    const auto received = server.RequestsTo("/slow");
    EXPECT_EQ(received[1].json, received[0].json);
}

TEST_F(QRXNetworkTest, CancelDropsTheWaitingRequestsAndALaterTimeOutAsksAgain)
{
    Ready();
    server.Script("/slow", { .answer = LoopbackServer::Answer::Hang });
    Net()->Send("/slow", Json::Object());
    Engine::Step(0);
    Engine::Step(7.0);
    ASSERT_EQ(Net()->RetryList().size(), 1u);
    PopupManager* popups = PopupManager::Instance();
    // Read while the first dialog is already counted, so one more than this at the end means
    // exactly one new dialog.
    const int dialogs = popups->ModalCount();

    Net()->NetworkClear();
    EXPECT_FALSE(Net()->IsRetryOpen());
    EXPECT_TRUE(Net()->RetryList().empty());
    // Runs on long enough for several scans, to show that a dropped request does not come back.
    for (int i = 0; i < 5; ++i)
        Engine::Step(1.0);
    EXPECT_TRUE(Net()->QueuedRequests().empty());
    EXPECT_TRUE(Net()->RequestsInFlight().empty());
    ASSERT_TRUE(PumpUntil([&] { return server.RequestsTo("/slow").size() == 1; }));
    // Only the hung transfer is still open.
    EXPECT_EQ(HttpClient::Instance().InFlight(), 1u);

    Net()->Send("/slow", Json::Object());
    Engine::Step(0);
    Engine::Step(7.0);
    EXPECT_TRUE(Net()->IsRetryOpen());
    EXPECT_EQ(popups->ModalCount(), dialogs + 1);
}

TEST_F(QRXNetworkTest, LateAnswerIsPublishedAndLeavesTheRetryList)
{
    Ready();
    Listen("/late");
    // The delay is real time while the frames below jump seven engine seconds at once, so the
    // request times out well before its answer arrives.
    server.Script("/late", { .delay = 1000ms, .times = 1 });
    Net()->Send("/late", Json::Object());
    Engine::Step(0);
    Engine::Step(7.0);
    ASSERT_EQ(Net()->RetryList().size(), 1u);
    ASSERT_EQ(HeardCount("/late"), 0);

    ASSERT_TRUE(PumpUntil([&] { return HeardCount("/late") == 1; }));
    EXPECT_TRUE(Net()->RetryList().empty());
    // Called after the late answer has emptied the list, so there must be nothing left to send a
    // second time.
    Net()->NetworkRetry();
    EXPECT_TRUE(Net()->QueuedRequests().empty());
    Engine::Step(0);
    EXPECT_EQ(server.RequestsTo("/late").size(), 1u);
}

TEST_F(QRXNetworkTest, AnswerPastTheSizeLimitIsAFailedRequestThatTheRetryDialogOffers)
{
    Ready();
    Listen("/mail/list");
    HttpClient::Instance().SetAnswerLimitBytes(1024);
    server.On("/mail/list", [](const LoopbackServer::Request&) {
        // Well over 4096 bytes against a limit of 1024, in otherwise valid JSON: the size alone
        // makes the request fail.
        return R"({"result":true,"pad":")" + std::string(4096, 'x') + R"("})";
    });
    platform::LogCapture log;
    Net()->Send("/mail/list", Json::Object());
    Engine::Step(0);
    ASSERT_TRUE(PumpUntilQuiet());
    Engine::Step(0);
    EXPECT_EQ(HeardCount("/mail/list"), 0);
    EXPECT_EQ(log.Count("longer than the limit of 1024 bytes"), 1);

    // The oversized answer released nothing, so the request has aged in flight and takes the same
    // road as one that was never answered.
    Engine::Step(7.0);
    EXPECT_EQ(Net()->RetryList().size(), 1u);
    EXPECT_TRUE(Net()->IsRetryOpen());
}

TEST_F(QRXNetworkTest, LateAnswerAndTheRetrysAnswerArePublishedOnce)
{
    Ready();
    Listen("/chest/open");
    // The first copy is answered a second late, after the player has sent it again.
    server.Script("/chest/open", { .delay = 1000ms, .times = 1 });
    server.On("/chest/open", [](const LoopbackServer::Request&) { return std::string(R"({"result":true,"stone":1})"); });
    Net()->Send("/chest/open", Json::Object());
    Engine::Step(0);
    Engine::Step(7.0);
    ASSERT_EQ(Net()->RetryList().size(), 1u);
    Net()->NetworkRetry();
    Engine::Step(0);
    platform::LogCapture log;
    // Both copies must have reached the server before waiting for quiet, otherwise the check could
    // run with only one answer delivered.
    ASSERT_TRUE(PumpUntil([&] { return server.RequestsTo("/chest/open").size() == 2; }));
    ASSERT_TRUE(PumpUntilQuiet());
    Engine::Step(0);

    EXPECT_EQ(HeardCount("/chest/open"), 1);
    // The duplicate is recognised and dropped with one log line, whichever copy is answered first.
    // Publishing both would apply the same reward twice.
    EXPECT_EQ(log.Count("another answer to /chest/open came after the first"), 1);
    EXPECT_TRUE(Net()->RequestsInFlight().empty());
    EXPECT_TRUE(Net()->RetryList().empty());
    EXPECT_EQ(Net()->PendingAnswers(), 0u);
}

TEST_F(QRXNetworkTest, RetryStillQueuedWhenTheFirstAnswerArrivesIsNotSent)
{
    Ready();
    Listen("/chest/open");
    std::vector<QRXNetwork::cRequest> sent;
    // Keeps copies and answers nothing, so the test decides when an answer arrives and can quote
    // the serial of the original.
    Net()->SetTransport([&](const QRXNetwork::cRequest& request) { sent.push_back(request); });
    Net()->Send("/chest/open", Json::Object());
    Engine::Step(0);
    Engine::Step(7.0);
    ASSERT_EQ(Net()->RetryList().size(), 1u);
    Net()->NetworkRetry();
    ASSERT_EQ(Net()->QueuedRequests().size(), 1u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Net()->QueuedRequests().front().serial, sent[0].serial) << "a retry is the same request";

    // The serial ties the answer to the request although it now waits in the queue again. It has
    // to be removed there, or the server would carry out the operation a second time.
    Net()->ReceiveAnswer("/chest/open", Parse(R"({"result":true})"), sent[0].serial);
    EXPECT_TRUE(Net()->QueuedRequests().empty());
    Engine::Step(0);
    Engine::Step(0);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(HeardCount("/chest/open"), 1);
}

TEST_F(QRXNetworkTest, FirstAnswerOfAPathReleasesTheOldestRequestOfThatPath)
{
    Ready();
    Listen("/same");
    Net()->SetTransport([](const QRXNetwork::cRequest&) {});
    Net()->Send("/same", Parse(R"({"n":1})"));
    Net()->Send("/same", Parse(R"({"n":2})"));
    Net()->Send("/other", Parse(R"({"n":3})"));
    Engine::Step(0);
    ASSERT_EQ(Net()->RequestsInFlight().size(), 3u);

    // The answer belongs to the younger request, but the older one is released.
    Net()->ReceiveAnswer("/same", Parse(R"({"result":true,"n":2})"));
    ASSERT_EQ(Net()->RequestsInFlight().size(), 2u);
    EXPECT_EQ(Net()->RequestsInFlight().front().param["n"].AsInt(), 2);
    // A path that matches no request releases nothing.
    Net()->ReceiveAnswer("/unknown", Parse(R"({"result":true})"));
    EXPECT_EQ(Net()->RequestsInFlight().size(), 2u);
    Engine::Step(0);
    EXPECT_EQ(HeardCount("/same"), 1);
}

TEST_F(QRXNetworkTest, RetryDialogAsksInThePlayersLanguageAndItsButtonsRetryOrCancel)
{
    Ready();
    server.Script("/slow", { .answer = LoopbackServer::Answer::Hang, .times = 1 });
    Net()->Send("/slow", Parse(R"({"n":1})"));
    Engine::Step(0);
    Engine::Step(7.0);
    // Gives the new dialog a frame to come up before its texts and buttons are used.
    Frames(1);
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    // Compared with the localized texts by key, so the check does not depend on the language in
    // use.
    EXPECT_EQ(question->txtInfo->text(), platform::Localization::Get("networkRetry"));
    EXPECT_EQ(question->txtYes->text(), platform::Localization::Get("retry"));
    EXPECT_EQ(question->txtNo->text(), platform::Localization::Get("cancel"));

    // Yes: the waiting request goes out again and is answered.
    Listen("/slow");
    EXPECT_TRUE(platform::ui::Tap(question->btnYes));
    Frames(1);
    ASSERT_TRUE(PumpUntil([&] { return HeardCount("/slow") == 1 && server.RequestsTo("/slow").size() == 2; }));
    EXPECT_EQ(platform::FindObjectOfType<ModalYesNo>(), nullptr);

    // No: the waiting request is dropped.
    server.Script("/slow", { .answer = LoopbackServer::Answer::Hang, .times = 1 });
    Net()->Send("/slow", Parse(R"({"n":2})"));
    Engine::Step(0);
    Engine::Step(7.0);
    Frames(1);
    question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(platform::ui::Tap(question->btnNo));
    Frames(1);
    EXPECT_TRUE(Net()->RetryList().empty());
    EXPECT_FALSE(Net()->IsRetryOpen());
    EXPECT_TRUE(Net()->QueuedRequests().empty());
    EXPECT_TRUE(Net()->RequestsInFlight().empty());
    ASSERT_TRUE(PumpUntil([&] { return server.RequestsTo("/slow").size() == 3; }));
    // The two hung transfers, and nothing sent again.
    EXPECT_EQ(HttpClient::Instance().InFlight(), 2u);
}

// ---- Publishing ----

TEST_F(QRXNetworkTest, AnswerIsPublishedInTheNextFrameStepNeverInsideTheCallback)
{
    Ready();
    Listen("/hero/get");
    server.On("/hero/get", [](const LoopbackServer::Request&) { return std::string(R"({"result":true,"hero":{"level":40}})"); });
    Net()->Send("/hero/get", Parse(R"({"heroId":"h1"})"));
    Engine::Step(0);

    // Only the transport runs: the callback has queued the answer and published nothing.
    const auto cap = std::chrono::steady_clock::now() + 30s;
    // No engine frames run here, so engine time stands still and the cap has to use the wall
    // clock.
    while (Net()->PendingAnswers() == 0 && std::chrono::steady_clock::now() < cap) {
        HttpClient::Instance().Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(Net()->PendingAnswers(), 1u);
    EXPECT_EQ(HeardCount("/hero/get"), 0);
    // The request is released on receipt, not on publication, so it can no longer time out while
    // its answer waits.
    EXPECT_TRUE(Net()->RequestsInFlight().empty());

    Engine::Step(0);
    ASSERT_EQ(HeardCount("/hero/get"), 1);
    EXPECT_EQ(heard.back().cmd, "/hero/get");
    EXPECT_EQ(heard.back().json["hero"]["level"].AsInt(), 40);
    EXPECT_EQ(Net()->PendingAnswers(), 0u);
    Engine::Step(0);
    EXPECT_EQ(HeardCount("/hero/get"), 1);
}

TEST_F(QRXNetworkTest, RemainCrystalIsAppliedBeforeTheAnswersOwnEvent)
{
    struct Case {
        const char* label;
        const char* answer;
        int64_t crystal; // the stored count when the answer's event is raised
        bool refreshed;  // "/ui/refresh/crystal" raised before it
    };
    // Fractions are cut towards zero, so 12.9 gives 12 and -3.7 gives -3, and a count is taken
    // even with "result" false. From "Absent" on, the expected -3 is what "Negative" left in the
    // store, so the order of the cases matters.
    const Case cases[] = {
        { "Text", R"({"result":true,"remainCrystal":"12"})", 12, true },
        { "Number", R"({"result":true,"remainCrystal":40})", 40, true },
        { "Fraction", R"({"result":true,"remainCrystal":12.9})", 12, true },
        { "Negative", R"({"result":false,"remainCrystal":-3.7})", -3, true },
        { "Absent", R"({"result":true})", -3, false },
        { "Word", R"({"result":true,"remainCrystal":"lots"})", -3, false },
        { "Boolean", R"({"result":true,"remainCrystal":true})", -3, false },
        { "Null", R"({"result":true,"remainCrystal":null})", -3, false },
    };
    Ready();
    ASSERT_TRUE(store->UserInfo.IsObject());
    Listen("/ui/refresh/crystal");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = std::string("/crystal/") + c.label;
        server.On(path, [text = std::string(c.answer)](const LoopbackServer::Request&) { return text; });
        Listen(path);
        // Leaves this case's events alone in the record, so its first entry is the refresh, if
        // there is one, and its last the answer's own event.
        heard.clear();
        platform::LogCapture log;
        Net()->Send(path, Json::Object());
        Engine::Step(0);
        ASSERT_TRUE(PumpUntil([&] { return HeardCount(path) == 1; }));
        ASSERT_EQ(heard.size(), c.refreshed ? 2u : 1u);
        if (c.refreshed) {
            EXPECT_EQ(heard[0].name, "/ui/refresh/crystal");
        }
        EXPECT_EQ(heard.back().name, path);
        EXPECT_EQ(heard.back().crystal.AsLong(), c.crystal);
        // True when the key is present but could not be used. A missing key is normal and must not
        // be logged.
        const bool malformed = !c.refreshed && std::string_view(c.answer).find("remainCrystal") != std::string_view::npos;
        EXPECT_EQ(log.Contains("\"remainCrystal\" of " + path), malformed);
    }
}

TEST_F(QRXNetworkTest, AnswerThatIsNotAJsonObjectIsNeverPublished)
{
    struct Case {
        const char* label;
        const char* body;
        LoopbackServer::Answer answer;
        // Whether a log line about the answer is expected. An empty body and a dropped connection
        // are not reported as a bad answer.
        bool warned;
    };
    const Case cases[] = {
        { "Array", "[1,2]", LoopbackServer::Answer::Normal, true },
        { "Text", R"("result")", LoopbackServer::Answer::Normal, true },
        { "Number", "42", LoopbackServer::Answer::Normal, true },
        { "Null", "null", LoopbackServer::Answer::Normal, true },
        { "Malformed", "", LoopbackServer::Answer::Malformed, true },
        { "Empty", "", LoopbackServer::Answer::Normal, false },
        { "NoAnswer", "", LoopbackServer::Answer::Close, false },
    };
    Ready();
    platform::LogCapture log;
    for (const auto& c : cases) {
        const std::string path = std::string("/bad/") + c.label;
        server.On(path, [text = std::string(c.body)](const LoopbackServer::Request&) { return text; });
        server.Script(path, { .answer = c.answer });
        Listen(path);
        Net()->Send(path, Json::Object());
    }
    Engine::Step(0);
    ASSERT_TRUE(PumpUntilQuiet());
    // Two further frames give a wrongly queued answer the chance to be published before the record
    // is checked.
    Engine::Step(0);
    Engine::Step(0);

    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Net()->PendingAnswers(), 0u);
    // They stay in flight, for the time-out scan and the retry dialog.
    EXPECT_EQ(Net()->RequestsInFlight().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(log.Contains(std::string("answer to /bad/") + c.label), c.warned);
    }
}

} // namespace
} // namespace velmora

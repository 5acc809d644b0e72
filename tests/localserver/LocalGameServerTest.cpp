// The model behind real HTTP: in process on the loopback server, as the end-to-end tests run
// it, and as the program a player runs.
#include "LocalGameFixture.h"

#include "support/LocalGameRequests.h"
#include "support/LocalServerProcess.h"
#include "support/LoopbackServer.h"
#include "support/ServeLocalGame.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

using nlohmann::json;
using test::LocalServerProcess;
using test::LoopbackServer;
using testing::LocalGameFixture;

// The two-hundred-request test signs in GUEST_11 to GUEST_1199, none of which equals this name, so
// the number of accounts it should leave can be worked out.
constexpr const char* kGuest = "GUEST_000001";

// "http://127.0.0.1:PORT" -> the port.
int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

// A POST as the client sends it: the body in the form field "json", the token in its header.
httplib::Result Post(int port, const std::string& path, const std::string& body, const std::string& token = "")
{
    // A client of its own for each call, so threads that post at the same time share no
    // connection.
    httplib::Client client("127.0.0.1", port);
    // After ten seconds without an answer the result is empty, so a stuck server fails a test
    // instead of hanging it.
    client.set_read_timeout(10);
    httplib::Headers headers;
    // An empty token sends no header at all, which is how a client asks before it has signed in.
    if (!token.empty())
        headers.emplace("x-access-token", token);
    return client.Post(path.c_str(), headers, httplib::Params { { "json", body } });
}

// A failed connection gives null and a body that is not JSON gives a discarded value. Neither is
// an object, so is_object() catches both, while value() throws on them.
json Answer(const httplib::Result& result)
{
    if (!result)
        return json();
    return json::parse(result->body, nullptr, false);
}

std::string SignInOver(int port, const std::string& userName)
{
    // A refused sign-in has no token member and gives an empty string, which callers check.
    return Answer(Post(port, "/auth/login", test::LoginBody(userName).dump())).value("token", std::string());
}

class LocalGameServer : public LocalGameFixture {
protected:
    // The base goes first because it makes the model that the server is then given.
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        ASSERT_TRUE(server.Listening());
        test::ServeLocalGame(server, *game);
    }

    // As a member of the derived class it is destroyed before the base's game, so the model
    // outlives the server that calls it.
    LoopbackServer server;
};

TEST_F(LocalGameServer, TwoHundredRequestsAtOnceAreAllAnswered)
{
    const std::string token = SignInWithHero(kGuest);
    constexpr int kRequests = 200;
    // Sized before the threads start: each one writes only its own element, so the vector needs no
    // lock.
    std::vector<json> answers(kRequests);
    std::vector<std::thread> threads;
    // The index is captured by value, as the loop goes on changing it while the threads run.
    for (int i = 0; i < kRequests; ++i)
        threads.emplace_back([&, i] {
            // Half read one player's inventory, half sign new players in: both kinds meet in the model.
            const std::string newPlayer = test::LoginBody("GUEST_1" + std::to_string(i)).dump();
            answers[static_cast<size_t>(i)] = i % 2 == 0 ? Answer(Post(server.Port(), "/inventory/get", "{}", token))
                                                         : Answer(Post(server.Port(), "/auth/login", newPlayer));
        });
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < kRequests; ++i) {
        ASSERT_TRUE(answers[static_cast<size_t>(i)].is_object()) << i;
        EXPECT_EQ(answers[static_cast<size_t>(i)].value("result", false), true) << i << ": " << answers[static_cast<size_t>(i)].dump();
    }
    // One account for kGuest and one for each odd i from 1 to 199, so 101. A sign-in lost between
    // two threads would leave fewer in the saved state.
    EXPECT_EQ(json::parse(StateText())["accounts"].size(), 1u + kRequests / 2);
}

TEST_F(LocalGameServer, BannerPicturesArePlaceholderPngsForAnyPictureName)
{
    httplib::Client client("127.0.0.1", server.Port());
    // The picture's name does not matter and its extension does not choose the type: the .jpg is
    // answered with a PNG as well. A .txt name or no name at all gets 404.
    for (const char* name : { "/tmp/welcome_en.png", "/tmp/spring_zh-cn.png", "/tmp/any.jpg" }) {
        const auto result = client.Get(name);
        ASSERT_TRUE(result) << name;
        EXPECT_EQ(result->status, 200) << name;
        EXPECT_EQ(result->get_header_value("Content-Type"), "image/png") << name;
        // The eight-byte PNG signature. It holds no zero byte, so the literal is compared in full.
        EXPECT_TRUE(result->body.starts_with("\x89PNG\r\n\x1a\n")) << name;
    }
    for (const char* name : { "/tmp/welcome_en.txt", "/tmp/" }) {
        const auto result = client.Get(name);
        ASSERT_TRUE(result) << name;
        EXPECT_EQ(result->status, 404) << name;
    }
}

TEST_F(LocalGameServer, ABodyBeyondWhatTheServerReadsGetsARefusalItCanRead)
{
    // The padding alone is as long as the limit, and the JSON around it adds ten bytes, so the
    // body is too large whatever the limit is set to.
    const std::string huge = "{\"pad\":\"" + std::string(LoopbackServer::kMaxRequestBytes, 'x') + "\"}";
    httplib::Client client("127.0.0.1", server.Port());
    httplib::MultipartFormDataItems form { { "json", huge, "", "" } };
    const auto result = client.Post("/auth/login", form);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
    EXPECT_EQ(Answer(result)["result"], false);
    // No request before this one was accepted either, so the state file has no text yet.
    EXPECT_TRUE(StateText().empty()) << "nothing was accepted";
}

// ---- The program ----

class LocalServerProgram : public LocalGameFixture {
protected:
    // A skip in SetUp also keeps the test body from running. The base still makes an in-process
    // model on the same state file; these tests leave it idle and talk to the program only.
    void SetUp() override
    {
        if (!LocalServerProcess::Exists())
            GTEST_SKIP() << "velmora-localserver is not built beside this test program";
        LocalGameFixture::SetUp();
    }
    // The state path always comes first and stays the same within a test, which lets a second run
    // find what the first one saved.
    std::vector<std::string> Arguments(std::vector<std::string> more = {}) const
    {
        std::vector<std::string> arguments { "--state", StateFile().string() };
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
    std::string LogFile() const { return (folder.Path() / "server.log").string(); }
};

TEST_F(LocalServerProgram, KeepsItsPlayersAcrossARestartUnlessStartedFresh)
{
    {
        LocalServerProcess first(Arguments(), LogFile());
        // PortOf needs a url with a port: for an empty one rfind gives npos, adding 1 wraps to 0,
        // and stoi throws on the empty text. The check therefore comes first and ends the test.
        ASSERT_FALSE(first.Url().empty());
        const int port = PortOf(first.Url());
        const std::string token = SignInOver(port, kGuest);
        ASSERT_FALSE(token.empty());
        const json hero = Answer(Post(port, "/hero/create", R"({"heroName":"Aria","classCode":200})", token));
        ASSERT_EQ(hero.value("result", false), true) << hero.dump();
        EXPECT_EQ(first.Stop(), 0) << "SIGTERM ends it cleanly";
    }
    {
        LocalServerProcess second(Arguments(), LogFile());
        ASSERT_FALSE(second.Url().empty());
        const int port = PortOf(second.Url());
        const json login = Answer(Post(port, "/auth/login", LoginBody(kGuest).dump()));
        // The hero was made with class 200 in the first run, so the second can only have it from
        // the state file.
        EXPECT_EQ(login["user"]["hero"]["classCode"], 200) << login.dump();
    }
    LocalServerProcess fresh(Arguments({ "--fresh" }), LogFile());
    ASSERT_FALSE(fresh.Url().empty());
    EXPECT_FALSE(Answer(Post(PortOf(fresh.Url()), "/auth/login", LoginBody(kGuest).dump()))["user"].contains("hero"));
    const std::string log = tests::TempFolder::Read(LogFile());
    // The count is one because the second sign-in of kGuest found its account and made no new one.
    EXPECT_NE(log.find("state in " + StateFile().string() + ": 1 accounts"), std::string::npos) << log;
    EXPECT_NE(log.find("starting fresh"), std::string::npos) << log;
}

TEST_F(LocalServerProgram, ACorruptStateFileIsSetAsideAndTheServerStillStarts)
{
    // Written after SetUp, when the in-process model has already started, so the program is the
    // one that meets the broken file.
    folder.Write("state/localserver.json", "{ not json");
    LocalServerProcess server(Arguments(), LogFile());
    ASSERT_FALSE(server.Url().empty());
    EXPECT_EQ(Answer(Post(PortOf(server.Url()), "/auth/login", LoginBody(kGuest).dump()))["result"], true);
    EXPECT_NE(tests::TempFolder::Read(LogFile()).find("is unreadable (it is not JSON); kept as"), std::string::npos);
}

TEST_F(LocalServerProgram, TheSameSeedHandsOutTheSameTokens)
{
    std::vector<std::string> tokens;
    for (int run = 0; run < 2; ++run) {
        // With --fresh the account saved by the first run plays no part in the second, and the
        // seed alone decides the draws.
        LocalServerProcess server(Arguments({ "--fresh", "--seed", "42" }));
        ASSERT_FALSE(server.Url().empty());
        tokens.push_back(SignInOver(PortOf(server.Url()), kGuest));
    }
    // Two failed sign-ins would give two equal empty tokens, so equality alone proves nothing.
    EXPECT_FALSE(tokens[0].empty());
    EXPECT_EQ(tokens[0], tokens[1]);
}

TEST_F(LocalServerProgram, TheLeagueWaitHoldsTheNextLeagueBack)
{
    LocalServerProcess server(Arguments({ "--fresh", "--league-wait", "3600" }));
    ASSERT_FALSE(server.Url().empty());
    const int port = PortOf(server.Url());
    const std::string token = SignInOver(port, kGuest);
    ASSERT_EQ(Answer(Post(port, "/hero/create", R"({"heroName":"Aria","classCode":100})", token)).value("result", false), true);
    const json info = Answer(Post(port, "/dungeon/info", "{}", token));
    // During the wait the answer names only the league to come, and entering the dungeon is
    // refused.
    EXPECT_FALSE(info.contains("dungeonLeague")) << info.dump();
    EXPECT_TRUE(info["nextLeague"]["startDate"].is_string()) << info.dump();
    EXPECT_EQ(Answer(Post(port, "/dungeon/enter", "{}", token))["result"], false);
}

TEST_F(LocalServerProgram, OptionsAreCheckedAndExplained)
{
    struct OptionCase {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    };
    // The ranges are tried one step outside: 0 and 66 for levels 1 to 65, and 604801 for a wait of
    // up to 604800 seconds, which is 7 x 86400, a week. "80x" shows that a number followed by
    // other characters is refused whole.
    const OptionCase cases[] = {
        { { "--help" }, 0, "--state FILE" },
        { { "--port", "0" }, 2, "--port needs a number from 1 to 65535" },
        { { "--port", "80x" }, 2, "--port needs a number" },
        { { "--seed", "-1" }, 2, "--seed needs a number" },
        { { "--state" }, 2, "--state needs a path" },
        { { "--hero-level", "0" }, 2, "--hero-level needs a level from 1 to 65" },
        { { "--hero-level", "66" }, 2, "--hero-level needs a level from 1 to 65" },
        { { "--help" }, 0, "--hero-level N" },
        { { "--league-wait", "-5" }, 2, "--league-wait needs a number of seconds from 0 to 604800" },
        { { "--league-wait", "604801" }, 2, "--league-wait needs a number of seconds" },
        { { "--help" }, 0, "--league-wait N" },
        { { "--frames", "3" }, 2, "unknown option --frames" },
    };
    for (const auto& c : cases) {
        const auto run = test::RunLocalServer(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[0];
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        // The usage text comes with a refusal as well as with --help.
        EXPECT_NE(run.output.find("usage: velmora-localserver"), std::string::npos) << run.output;
    }
}

} // namespace
} // namespace velmora

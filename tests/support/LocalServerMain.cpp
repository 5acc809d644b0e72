// velmora-localserver [--port N] [--fixtures DIR]
// The loopback game-server stand-in for local play: it answers each path from the fixture file
// named after it (the path without its leading slash, every other "/" turned into "_", plus
// ".json"), falls back to default.json, answers /ping itself and lists its own URL as the only
// game server. It prints its URL and runs until SIGINT or SIGTERM.
//
// Signing in and creating a hero keep a little state for the rest of the run, so that the
// road to the lobby works as on the real server: "/auth/login" answers from auth_login.json
// with the caller's name and wallet, a fresh access token and the clock, plus the hero the
// user created earlier in this run; "/hero/create" (for the token of a signed-in user without
// a hero) answers from hero_create.json with the name and class asked for.
#include "platform/Log.h"
#include "support/LoopbackServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <pthread.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>

using velmora::platform::Log;
using velmora::test::LoopbackServer;

namespace {

constexpr const char* BuiltInDefault = R"({"result":false,"message":"unknown request"})";

// The fixtures live beside this source file unless a folder is given.
std::filesystem::path DefaultFixtureFolder() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

std::string FixtureName(std::string path)
{
    if (!path.empty() && path.front() == '/')
        path.erase(0, 1);
    for (char& c : path)
        if (c == '/')
            c = '_';
    return path + ".json";
}

std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture for the path, else default.json, else the built-in answer. A fixture that is not
// JSON is reported and replaced, so a typo shows up in the log instead of as a puzzling client error.
std::string AnswerFromFixtures(const std::filesystem::path& folder, const LoopbackServer::Request& request)
{
    for (const std::string& name : { FixtureName(request.path), std::string("default.json") }) {
        const auto text = ReadFile(folder / name);
        if (!text)
            continue;
        if (!nlohmann::json::accept(*text)) {
            Log::Error("[LocalServer] fixture " + name + " is not valid JSON");
            return R"({"result":false,"message":"invalid fixture"})";
        }
        Log::Info("[LocalServer] " + request.method + " " + request.path + " -> " + name);
        return *text;
    }
    Log::Info("[LocalServer] " + request.method + " " + request.path + " -> built-in default");
    return BuiltInDefault;
}

std::string Refusal(std::string_view message)
{
    return nlohmann::json { { "result", false }, { "message", message } }.dump();
}

// A fixture read as a JSON object; nothing (logged) when it is missing or not an object.
std::optional<nlohmann::json> LoadFixture(const std::filesystem::path& folder, const std::string& name)
{
    const auto text = ReadFile(folder / name);
    if (!text) {
        Log::Error("[LocalServer] fixture " + name + " is missing");
        return std::nullopt;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        Log::Error("[LocalServer] fixture " + name + " is not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

// The request's "json" field as an object; an empty object for anything else.
nlohmann::json Body(const LoopbackServer::Request& request)
{
    auto parsed = nlohmann::json::parse(request.json, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

std::string TextMember(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The server's clock as the game reads it: "YYYY-MM-DDTHH:MM:SS.mmmZ", UTC.
std::string NowText()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[40];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, static_cast<int>(millis));
    return withMillis;
}

// Who signed in with which access token, and the hero each user made, for this run only.
// Requests arrive on the server's threads, hence the lock.
class Accounts {
public:
    // A new access token for the user.
    std::string SignIn(const std::string& userName)
    {
        std::lock_guard lock(mMutex);
        std::uniform_int_distribution<int> digit(0, 15);
        std::string token;
        for (int i = 0; i < 32; ++i)
            token.push_back("0123456789abcdef"[digit(mRandom)]);
        mUsers[token] = userName;
        return token;
    }
    std::optional<std::string> UserOf(const std::string& token) const
    {
        std::lock_guard lock(mMutex);
        const auto found = mUsers.find(token);
        return found == mUsers.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<nlohmann::json> HeroOf(const std::string& userName) const
    {
        std::lock_guard lock(mMutex);
        const auto found = mHeroes.find(userName);
        return found == mHeroes.end() ? std::nullopt : std::optional(found->second);
    }
    // False when the user has a hero already.
    bool AddHero(const std::string& userName, nlohmann::json hero)
    {
        std::lock_guard lock(mMutex);
        return mHeroes.emplace(userName, std::move(hero)).second;
    }

private:
    mutable std::mutex mMutex;
    std::mt19937 mRandom { std::random_device {}() };
    std::map<std::string, std::string> mUsers;
    std::map<std::string, nlohmann::json> mHeroes;
};

std::string Login(const std::filesystem::path& folder, Accounts& accounts, const LoopbackServer::Request& request)
{
    const nlohmann::json sent = Body(request);
    const std::string userName = TextMember(sent, "userName");
    if (userName.empty())
        return Refusal("no user name");
    auto answer = LoadFixture(folder, "auth_login.json");
    if (!answer)
        return Refusal("invalid fixture");
    nlohmann::json& user = (*answer)["user"];
    if (!user.is_object())
        user = nlohmann::json::object();
    user["userName"] = userName;
    const std::string wallet = TextMember(sent, "wallet");
    user["wallet"] = wallet.empty() ? std::string("GUEST") : wallet;
    const auto hero = accounts.HeroOf(userName);
    if (hero)
        user["hero"] = *hero;
    else
        user.erase("hero");
    (*answer)["token"] = accounts.SignIn(userName);
    (*answer)["dbTime"] = NowText();
    Log::Info(std::string("[LocalServer] POST /auth/login -> auth_login.json, ") + (hero ? "with its hero" : "no hero yet"));
    return answer->dump();
}

std::string CreateHero(const std::filesystem::path& folder, Accounts& accounts, const LoopbackServer::Request& request)
{
    const auto user = accounts.UserOf(request.accessToken);
    if (!user)
        return Refusal("not signed in");
    const nlohmann::json sent = Body(request);
    const std::string heroName = TextMember(sent, "heroName");
    const auto classCode = sent.find("classCode");
    if (heroName.empty() || classCode == sent.end() || !classCode->is_number_integer())
        return Refusal("a hero needs a name and a class");
    const int code = classCode->get<int>();
    if (code != 100 && code != 200 && code != 300)
        return Refusal("not a first class");
    auto answer = LoadFixture(folder, "hero_create.json");
    if (!answer)
        return Refusal("invalid fixture");
    nlohmann::json& hero = (*answer)["hero"];
    if (!hero.is_object())
        hero = nlohmann::json::object();
    hero["name"] = heroName;
    hero["classCode"] = code;
    if (!accounts.AddHero(*user, hero))
        return Refusal("this user has a hero already");
    (*answer)["token"] = request.accessToken;
    Log::Info("[LocalServer] POST /hero/create -> hero_create.json");
    return answer->dump();
}

std::string Ping(const LoopbackServer::Request& request)
{
    nlohmann::json answer = { { "result", true }, { "seq", nullptr } };
    const auto sent = nlohmann::json::parse(request.json, nullptr, false);
    if (sent.is_object() && sent.contains("seq"))
        answer["seq"] = sent["seq"];
    return answer.dump();
}

int Usage()
{
    std::cerr << "usage: velmora-localserver [--port N] [--fixtures DIR]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    std::filesystem::path fixtures = DefaultFixtureFolder();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 1 || value > 65535)
                return Usage();
            port = static_cast<int>(value);
        } else if (argument == "--fixtures" && i + 1 < argc) {
            fixtures = argv[++i];
        } else {
            return Usage();
        }
    }
    if (!std::filesystem::is_directory(fixtures))
        Log::Warning("[LocalServer] no fixture folder at " + fixtures.string() + "; every path gets the built-in answer");

    // Blocked before the server starts its threads, so only sigwait below ever sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    LoopbackServer server(LoopbackServer::Scheme::Http, port);
    if (!server.Listening())
        return 1;
    server.SetDefault([fixtures](const LoopbackServer::Request& request) { return AnswerFromFixtures(fixtures, request); });
    server.On("/ping", &Ping);
    auto accounts = std::make_shared<Accounts>();
    server.On("/auth/login", [fixtures, accounts](const LoopbackServer::Request& request) {
        return Login(fixtures, *accounts, request);
    });
    server.On("/hero/create", [fixtures, accounts](const LoopbackServer::Request& request) {
        return CreateHero(fixtures, *accounts, request);
    });

    std::cout << server.Url() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    Log::Info("[LocalServer] stopping");
    return 0;
}

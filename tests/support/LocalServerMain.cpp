// velmora-localserver [--port N] [--fixtures DIR]
// The loopback game-server stand-in for local play: it answers each path from the fixture file
// named after it (the path without its leading slash, every other "/" turned into "_", plus
// ".json"), falls back to default.json, answers /ping itself and lists its own URL as the only
// game server. It prints its URL and runs until SIGINT or SIGTERM.
#include "platform/Log.h"
#include "support/LoopbackServer.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <pthread.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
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

    std::cout << server.Url() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    Log::Info("[LocalServer] stopping");
    return 0;
}

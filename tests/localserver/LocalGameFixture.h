#pragma once

#include "localserver/LocalGame.h"
#include "platform/TempFolder.h"
#include "support/LocalGameRequests.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::testing {

// One model on the repository's fixtures, its state in a file of the test's own, its clock
// stopped at a known time that the test moves, a fixed seed, and its log lines kept.
class LocalGameFixture : public ::testing::Test {
protected:
    using LocalGame = localserver::LocalGame;

    static constexpr const char* kWalletKey = test::kStandInWalletKey;

    void SetUp() override { Start(); }

    LocalGame::Options Options()
    {
        LocalGame::Options options;
        options.fixtures = fixtures;
        options.stateFile = StateFile();
        options.seed = 7;
        options.clock = [this] { return now; };
        options.log = [this](platform::LogLevel level, std::string_view line) {
            lines.push_back({ level, std::string(line) });
        };
        options.heroLevel = heroLevel;
        options.leagueWait = leagueWait;
        return options;
    }
    // A new model on the same state file, as after a restart of the server.
    void Start(bool fresh = false)
    {
        game.reset();
        LocalGame::Options options = Options();
        options.fresh = fresh;
        game = std::make_unique<LocalGame>(std::move(options));
    }
    // Starts afresh on a copy of the fixtures in which `edit` changed the seed files named.
    void StartOnEditedSeed(std::initializer_list<std::pair<const char*, std::function<void(nlohmann::json&)>>> edits)
    {
        std::filesystem::copy(fixtures, editedSeed.Path(), std::filesystem::copy_options::recursive);
        for (const auto& [name, edit] : edits) {
            nlohmann::json file = nlohmann::json::parse(tests::TempFolder::Read(fixtures / "seed" / name));
            edit(file);
            editedSeed.Write(std::string("seed/") + name, file.dump());
        }
        fixtures = editedSeed.Path();
        Start(true);
    }
    // The edit of "account.json" that leaves new accounts room for no item at all.
    static void NoInventoryRoom(nlohmann::json& account)
    {
        account["user"]["numInventory"] = 0;
        account["numInventory"] = 0;
    }
    std::filesystem::path StateFile() const { return folder.Path() / "state" / "localserver.json"; }
    std::string StateText() const { return tests::TempFolder::Read(StateFile()); }

    // The parsed answer of a POST with the body and token.
    nlohmann::json Ask(std::string_view path, const nlohmann::json& body = nlohmann::json::object(), std::string_view token = "")
    {
        const nlohmann::json answer = test::AskLocalGame(*game, path, body, token);
        EXPECT_TRUE(answer.is_object()) << path;
        return answer;
    }
    nlohmann::json AskText(std::string_view path, std::string body, std::string_view token = "")
    {
        const std::string text = game->Handle({ "POST", std::string(path), std::move(body), std::string(token) });
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << path << " answered " << text;
        return parsed;
    }

    static nlohmann::json LoginBody(const std::string& userName, const std::string& wallet = "GUEST")
    {
        return test::LoginBody(userName, wallet);
    }
    // Signs the user in (making the account on first use); the access token.
    std::string SignIn(const std::string& userName, const std::string& wallet = "GUEST")
    {
        const std::string token = test::SignInOnLocalGame(*game, userName, wallet);
        EXPECT_FALSE(token.empty()) << userName << " could not sign in";
        return token;
    }
    // Signs the user in and creates the hero; the access token. The first hero of a test is
    // "Aria", the later ones "Aria2", "Aria3" and so on, as no two heroes share a name.
    std::string SignInWithHero(const std::string& userName, const std::string& wallet = "GUEST")
    {
        const std::string token = SignIn(userName, wallet);
        const std::string heroName = ++heroesMade == 1 ? "Aria" : "Aria" + std::to_string(heroesMade);
        const nlohmann::json answer = Ask("/hero/create", { { "heroName", heroName }, { "classCode", 100 } }, token);
        EXPECT_EQ(answer.value("result", false), true) << answer.dump();
        return token;
    }
    // The user record as the next sign-in shows it (which signs the user in anew).
    nlohmann::json UserOf(const std::string& userName, const std::string& wallet = "GUEST")
    {
        return Ask("/auth/login", LoginBody(userName, wallet))["user"];
    }

    // The player's items as "/inventory/get" sends them.
    nlohmann::json InventoryOf(std::string_view token) { return Ask("/inventory/get", nlohmann::json::object(), token)["inventory"]; }
    // The ids of the player's items of a code, in inventory order.
    std::vector<std::string> IdsOfCode(std::string_view token, int64_t code)
    {
        std::vector<std::string> ids;
        for (const auto& item : InventoryOf(token))
            if (item["code"] == code)
                ids.push_back(item["_id"]);
        return ids;
    }
    // The player's item of that id, or null.
    nlohmann::json ItemOfId(std::string_view token, const std::string& id)
    {
        for (const auto& item : InventoryOf(token))
            if (item["_id"] == id)
                return item;
        return nullptr;
    }

    // The items a new hero starts with, as the seed lists them.
    size_t StartingItems() const { return test::SeedStartingInventory(fixtures).size(); }

    bool Logged(std::string_view fragment) const
    {
        for (const auto& line : lines)
            if (line.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::filesystem::path fixtures = LocalGame::DefaultFixtureFolder();
    std::chrono::system_clock::time_point now = std::chrono::sys_days { std::chrono::year { 2024 } / 3 / 7 } + std::chrono::hours { 12 };
    std::vector<platform::LogCapture::Line> lines;
    tests::TempFolder folder;
    tests::TempFolder editedSeed;
    std::unique_ptr<LocalGame> game;
    int heroesMade = 0;
    // The level new heroes start at (the server's --hero-level); the seed's when empty.
    std::optional<int64_t> heroLevel;
    // Seconds until the next dungeon league (the server's --league-wait); the week's league when empty.
    std::optional<int64_t> leagueWait;
};

} // namespace velmora::testing

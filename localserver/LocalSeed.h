#pragma once

#include "localserver/LocalLog.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::localserver {

// What the local server knows before any player comes, read once from the JSON files of its
// fixture folder: "seed/" holds the model's data by subject, and the files named after a
// request path answer the paths the model does not handle yet (read on every request, so an
// edited answer shows at once). A seed file that is missing or malformed is logged, and its
// part of the seed stays empty: the server still runs.
class LocalSeed {
public:
    LocalSeed(std::filesystem::path folder, const LocalLog& log);

    // seed/account.json: what a new account and a new hero start with.
    const nlohmann::json& UserTemplate() const { return mUser; }        // members of a new user record
    const nlohmann::json& HeroTemplate() const { return mHero; }        // members of a new hero
    // New heroes start at that level instead of the seed's, with the experience the game's
    // class table gives the level's start, so the hero page shows none of the level gained yet.
    void StartHeroesAtLevel(int64_t level);
    int64_t HeroInventoryUnits() const { return mHeroInventoryUnits; } // the "numInventory" a hero brings
    const nlohmann::json& StartingInventory() const { return mStartingInventory; } // item records without "_id"
    const nlohmann::json& WelcomeMail() const { return mWelcomeMail; }  // messages without "_id" and date
    // seed/shop.json
    const nlohmann::json& Products() const { return mProducts; }
    // The crystal price of a product code, or nothing when the products have none.
    std::optional<int64_t> ProductPrice(int64_t code) const;
    uint64_t FirstGatchaId() const { return mFirstGatchaId; }
    int64_t CrystalsPerPurchase() const { return mCrystalsPerPurchase; }
    // seed/news.json
    const nlohmann::json& Update() const { return mUpdate; } // "updateURL", "requiredVersion", "latestVersion"
    const nlohmann::json& Events() const { return mEvents; }
    const nlohmann::json& Notices() const { return mNotices; }
    // seed/chain.json: the chain account shown to a wallet user, under the user's own name.
    const nlohmann::json& ChainAccount() const { return mChainAccount; }
    // seed/battle.json: the field run every "/battle/enter/field" enters: "fieldCode",
    // "difficulty", "stageSize", "areas", "parties", and "params" by area id (the monsters or
    // the barrel's stone an area holds once it is entered).
    const nlohmann::json& FieldRun() const { return mFieldRun; }
    // seed/enchant.json: the odds of enchanting ("enchant": "time", "normal" and "premium"
    // odds) and of a pet skill-up ("skillup"), each with an "outcome" that, when not 0, fixes
    // the result (a Common::ENCHANT_RESULT) instead of a draw.
    const nlohmann::json& Enchanting() const { return mEnchanting; }
    // seed/skills.json: the skills heroes train, each {"code", "class" (the class that owns
    // it), "levels"}: for each level from 1, {"requireTime" (seconds of training to reach it),
    // "requireLevel" (the hero level it needs)}; the level whose time is 0 is above the highest.
    const nlohmann::json& Skills() const { return mSkills; }
    // seed/chests.json: the free time chests every player has ("chestCode", the seconds until
    // the first is free, "firstWaitSeconds", and between two, "waitSeconds"), and what chests
    // ("items", records without "_id") and eggs ("pets") hand out, in turn. Each list is
    // empty unless every entry of it is whole.
    const nlohmann::json& TimeChestPlan() const { return mTimeChestPlan; }
    const nlohmann::json& ChestItems() const { return mChestItems; }
    const nlohmann::json& EggPets() const { return mEggPets; }
    // seed/world.json: the fields of the world map ("code", "prev", "next" and what the field
    // details show), each one whole or the list empty, and the heroes offered for hire on
    // every field ("mercenaries", hero records).
    const nlohmann::json& WorldFields() const { return mWorldFields; }
    const nlohmann::json& Mercenaries() const { return mMercenaries; }
    // The world-map field of that code, or null.
    const nlohmann::json* WorldField(int64_t code) const;
    // seed/auction.json: the other sellers' listings put up when the market is first used,
    // each {"seller", "item", "startPrice", "buyOutPrice" (units of 0.0001 EOS),
    // "endsInMinutes", and "rival": the name of a bidder who outbids every player, or none}.
    const nlohmann::json& AuctionListings() const { return mAuctionListings; }
    // seed/rewards.json: the one reward of each kind every player has waiting, "mercenary"
    // (the hiring player's "fromName", the run's "rank", its "secondsAgo", the "chests"
    // earned) and "dungeon" (the league's "chests"), each with the "items" (records without
    // "_id") its claim hands out. An empty object for a kind that is not whole.
    const nlohmann::json& MercenaryReward() const { return mMercenaryReward; }
    const nlohmann::json& DungeonReward() const { return mDungeonReward; }
    // seed/league.json: the other players of the dungeon league, each {"hero" (a hero record
    // with its "_id" and "name"), "floors" (the floor record of a week, in turn)}, and the
    // crystal "rewards" of the ranks from the first. Each list is empty unless every entry of
    // it is whole.
    const nlohmann::json& LeaguePlayers() const { return mLeaguePlayers; }
    const nlohmann::json& LeagueRewards() const { return mLeagueRewards; }
    // The league calendar: leagues of a week each, one after the other, the first of them
    // numbered firstWeek and starting at start; before start that league is awaited.
    void ScheduleLeague(std::chrono::system_clock::time_point start, int64_t firstWeek);
    std::chrono::system_clock::time_point LeagueStart() const { return mLeagueStart; }
    int64_t LeagueFirstWeek() const { return mLeagueFirstWeek; }

    // The answer of the fixture named after the path (without its leading slash, every other
    // "/" turned into "_", plus ".json"), else of default.json, else a built-in refusal; with
    // the name of the file that answered, for the log.
    std::pair<std::string, std::string> FixtureAnswer(std::string_view path) const;
    // The placeholder picture served for every banner the client asks for.
    const std::string& Picture() const { return mPicture; }

private:
    nlohmann::json Load(const std::string& name) const;
    nlohmann::json Member(const nlohmann::json& file, const std::string& name, const char* key,
        nlohmann::json::value_t type) const;

    std::filesystem::path mFolder;
    const LocalLog& mLog;
    nlohmann::json mUser = nlohmann::json::object();
    nlohmann::json mHero = nlohmann::json::object();
    int64_t mHeroInventoryUnits = 0;
    nlohmann::json mStartingInventory = nlohmann::json::array();
    nlohmann::json mWelcomeMail = nlohmann::json::array();
    nlohmann::json mProducts = nlohmann::json::array();
    uint64_t mFirstGatchaId = 1;
    int64_t mCrystalsPerPurchase = 0;
    nlohmann::json mUpdate = nlohmann::json::object();
    nlohmann::json mEvents = nlohmann::json::array();
    nlohmann::json mNotices = nlohmann::json::array();
    nlohmann::json mMercenaryReward = nlohmann::json::object();
    nlohmann::json mDungeonReward = nlohmann::json::object();
    nlohmann::json mChainAccount = nlohmann::json::object();
    nlohmann::json mFieldRun = nlohmann::json::object();
    nlohmann::json mEnchanting = nlohmann::json::object();
    nlohmann::json mSkills = nlohmann::json::array();
    nlohmann::json mTimeChestPlan = nlohmann::json::array();
    nlohmann::json mChestItems = nlohmann::json::array();
    nlohmann::json mEggPets = nlohmann::json::array();
    nlohmann::json mWorldFields = nlohmann::json::array();
    nlohmann::json mMercenaries = nlohmann::json::array();
    nlohmann::json mAuctionListings = nlohmann::json::array();
    std::string mPicture;
    nlohmann::json mLeaguePlayers = nlohmann::json::array();
    nlohmann::json mLeagueRewards = nlohmann::json::array();
    std::chrono::system_clock::time_point mLeagueStart {};
    int64_t mLeagueFirstWeek = 1;
};

} // namespace velmora::localserver

/*
 * Fills the seed's members from JSON files once, in the constructor, and answers later lookups
 * from those members. Load turns a file into an object and Member takes one value of a required
 * type out of it; both log a problem and return an empty value, so the checks after them can count
 * on the kind of JSON they get. Several parts are then checked entry by entry and emptied if one
 * is broken, which WorldField relies on. FixtureAnswer stands apart: it opens its files anew on
 * each call and keeps nothing.
 */
#include "localserver/LocalSeed.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace velmora::localserver {

namespace {

constexpr const char* kBuiltInRefusal = R"({"result":false,"message":"unknown request"})";

// Nothing means the file could not be opened. An empty file gives an empty string, because str()
// still works after inserting no characters has set failbit on the stream.
std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture file of a request path; empty for a path that could name no fixture (a dot,
// an escaped byte), which keeps every name inside the fixture folder.
std::string FixtureName(std::string_view path)
{
    // Only the first slash is dropped: "/hero/list" becomes "hero_list.json", while "//hero"
    // becomes "_hero.json".
    std::string name(path.starts_with('/') ? path.substr(1) : path);
    for (char& c : name) {
        // The cast is needed because std::isalnum is undefined for negative values, which a signed
        // char holds for bytes above 127.
        if (c == '/')
            c = '_';
        else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return {};
    }
    return name.empty() ? std::string() : name + ".json";
}

const char* TypeName(nlohmann::json::value_t type)
{
    switch (type) {
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a text";
    default: return "a number";
    }
}

// The parser stores a non-negative integer as number_unsigned, so comparing type() with
// number_integer would reject a plain 7; is_number_integer() accepts both kinds.
bool HasType(const nlohmann::json& value, nlohmann::json::value_t type)
{
    if (type == nlohmann::json::value_t::number_integer)
        return value.is_number_integer();
    return value.type() == type;
}

} // namespace

// Changes only the template. The level is set before the lookup, so it holds even when no row
// matches. The first matching row wins: for level 20, a row with "class" 100, "level" 20 and "xp"
// 5000 sets the hero's "exp" to 5000.
void LocalSeed::StartHeroesAtLevel(int64_t level)
{
    mHero["level"] = level;
    // The game reads a level's start from the fighter rows of its class table.
    const auto table = std::filesystem::path(__FILE__).parent_path().parent_path() / "resources" / "Data" / "class.json";
    // Parsing without exceptions gives a discarded value for a missing or malformed table; that is
    // no array, so both cases reach the error below.
    const nlohmann::json rows = nlohmann::json::parse(ReadFile(table).value_or(std::string()), nullptr, false);
    if (rows.is_array()) {
        for (const auto& row : rows) {
            if (row.is_object() && row.value("class", nlohmann::json()) == 100 && row.value("level", nlohmann::json()) == level
                && row.value("xp", nlohmann::json()).is_number_integer()) {
                mHero["exp"] = row["xp"];
                return;
            }
        }
    }
    mLog.Error("[LocalServer] the class table has no start experience of level " + std::to_string(level)
        + ": new heroes keep the seed's experience");
}

// The log is kept by reference, so it must outlive the seed; LocalGame declares mLog before mSeed,
// which gives that order.
LocalSeed::LocalSeed(std::filesystem::path folder, const LocalLog& log)
    : mFolder(std::move(folder))
    , mLog(log)
{
    using Type = nlohmann::json::value_t;
    const nlohmann::json account = Load("account.json");
    mUser = Member(account, "account.json", "user", Type::object);
    mHero = Member(account, "account.json", "hero", Type::object);
    mHeroInventoryUnits = Member(account, "account.json", "numInventory", Type::number_integer).get<int64_t>();
    mStartingInventory = Member(account, "account.json", "startingInventory", Type::array);
    mWelcomeMail = Member(account, "account.json", "mail", Type::array);

    const nlohmann::json shop = Load("shop.json");
    mProducts = Member(shop, "shop.json", "products", Type::array);
    // Zero, a negative number and the 0 that Member returns for a missing one all leave the
    // default of 1. The test also keeps a negative value from wrapping around in the conversion to
    // uint64_t.
    const nlohmann::json first = Member(shop, "shop.json", "firstGatchaId", Type::number_integer);
    if (first.get<int64_t>() > 0)
        mFirstGatchaId = first.get<uint64_t>();
    mCrystalsPerPurchase = Member(shop, "shop.json", "crystalsPerPurchase", Type::number_integer).get<int64_t>();

    const nlohmann::json news = Load("news.json");
    mUpdate = Member(news, "news.json", "update", Type::object);
    mEvents = Member(news, "news.json", "events", Type::array);
    mNotices = Member(news, "news.json", "notices", Type::array);

    mChainAccount = Member(Load("chain.json"), "chain.json", "account", Type::object);

    // A field run the battle routes can serve whole, or none: they read it without checking.
    mFieldRun = Member(Load("battle.json"), "battle.json", "field", Type::object);
    if (!mFieldRun.empty()) {
        // A missing key reads as null and fails its type test, so absent and mistyped parts are
        // treated alike. What the parts contain is not checked.
        const bool whole = mFieldRun.value("parties", nlohmann::json()).is_array()
            && mFieldRun.value("areas", nlohmann::json()).is_array()
            && mFieldRun.value("params", nlohmann::json()).is_object()
            && mFieldRun.value("stageSize", nlohmann::json()).is_number_integer();
        if (!whole) {
            mLog.Error("[LocalServer] seed file battle.json: the field lacks its parties, areas, params or stage size");
            mFieldRun = nlohmann::json::object();
        }
    }

    // Read leniently by the enchant routes: missing odds read 0 (a draw over none fails) and a
    // missing or non-positive time is 60 seconds.
    mEnchanting = Load("enchant.json");
    // Skills the routes can read without checking, or none.
    mSkills = Member(Load("skills.json"), "skills.json", "skills", Type::array);
    for (const auto& skill : mSkills) {
        // The order of the tests matters: value() throws on anything but an object, and
        // skill["levels"] would insert a null if the key were missing, so it is read only after
        // the array is known to exist. An empty array passes.
        const bool whole = skill.is_object() && skill.value("code", nlohmann::json()).is_number_integer()
            && skill.value("class", nlohmann::json()).is_number_integer() && skill.value("levels", nlohmann::json()).is_array()
            && std::all_of(skill["levels"].begin(), skill["levels"].end(), [](const nlohmann::json& level) {
                   return level.is_object() && level.value("requireTime", nlohmann::json()).is_number_integer()
                       && level.value("requireLevel", nlohmann::json()).is_number_integer();
               });
        if (!whole) {
            mLog.Error("[LocalServer] seed file skills.json: a skill lacks its code, class or levels");
            mSkills = nlohmann::json::array();
            // The assignment has destroyed the array being walked, so the loop must end before it
            // touches its iterators again.
            break;
        }
    }

    // The shop routes read these lists without checking, so a list with a broken entry is
    // dropped whole.
    const nlohmann::json chests = Load("chests.json");
    mTimeChestPlan = Member(chests, "chests.json", "timeChests", Type::array);
    mChestItems = Member(chests, "chests.json", "items", Type::array);
    mEggPets = Member(chests, "chests.json", "pets", Type::array);
    const auto integer = [](const nlohmann::json& entry, const char* key) {
        return entry.is_object() && entry.value(key, nlohmann::json()).is_number_integer();
    };
    // all_of holds for an empty list, so a plan that Member already replaced with an empty one is
    // not logged again.
    if (!std::ranges::all_of(mTimeChestPlan, [&](const nlohmann::json& entry) {
            return integer(entry, "chestCode") && integer(entry, "firstWaitSeconds") && integer(entry, "waitSeconds");
        })) {
        mLog.Error("[LocalServer] seed file chests.json: a time chest lacks its code or waits");
        mTimeChestPlan = nlohmann::json::array();
    }
    for (auto* list : { &mChestItems, &mEggPets }) {
        if (!std::ranges::all_of(*list, [&](const nlohmann::json& entry) { return integer(entry, "code"); })) {
            mLog.Error("[LocalServer] seed file chests.json: an item to hand out has no code");
            *list = nlohmann::json::array();
        }
    }
    // Only the outer array is checked here, so code that reads a listing cannot assume its members
    // exist.
    mAuctionListings = Member(Load("auction.json"), "auction.json", "listings", Type::array);

    const nlohmann::json world = Load("world.json");
    mWorldFields = Member(world, "world.json", "fields", Type::array);
    mMercenaries = Member(world, "world.json", "mercenaries", Type::array);
    if (!std::ranges::all_of(mWorldFields, [&](const nlohmann::json& entry) {
            return integer(entry, "code") && integer(entry, "prev") && integer(entry, "next");
        })) {
        mLog.Error("[LocalServer] seed file world.json: a field lacks its code or neighbours");
        mWorldFields = nlohmann::json::array();
    }

    // The reward routes read a reward without checking, so a reward with a broken part is
    // dropped whole.
    const nlohmann::json rewards = Load("rewards.json");
    mMercenaryReward = Member(rewards, "rewards.json", "mercenary", Type::object);
    mDungeonReward = Member(rewards, "rewards.json", "dungeon", Type::object);
    // A missing part arrives as null and fails is_array(). An empty list passes, so a reward may
    // hand out no chests or no items.
    const auto codes = [](const nlohmann::json& list, const auto& isCode) {
        return list.is_array() && std::ranges::all_of(list, isCode);
    };
    const auto isChest = [](const nlohmann::json& code) { return code.is_number_integer(); };
    const auto isItem = [&](const nlohmann::json& item) { return integer(item, "code"); };
    // This is worked out for an empty reward too, where it comes out false; the empty() test below
    // keeps that case from being logged again.
    const bool mercenaryWhole = mMercenaryReward.value("fromName", nlohmann::json()).is_string()
        && integer(mMercenaryReward, "rank") && integer(mMercenaryReward, "secondsAgo")
        && codes(mMercenaryReward.value("chests", nlohmann::json()), isChest)
        && codes(mMercenaryReward.value("items", nlohmann::json()), isItem);
    if (!mMercenaryReward.empty() && !mercenaryWhole) {
        mLog.Error("[LocalServer] seed file rewards.json: the mercenary reward lacks its name, rank, age, chests or items");
        mMercenaryReward = nlohmann::json::object();
    }
    const bool dungeonWhole = codes(mDungeonReward.value("chests", nlohmann::json()), isChest)
        && codes(mDungeonReward.value("items", nlohmann::json()), isItem);
    if (!mDungeonReward.empty() && !dungeonWhole) {
        mLog.Error("[LocalServer] seed file rewards.json: the dungeon reward lacks its chests or items");
        mDungeonReward = nlohmann::json::object();
    }

    const nlohmann::json league = Load("league.json");
    mLeaguePlayers = Member(league, "league.json", "players", Type::array);
    mLeagueRewards = Member(league, "league.json", "rewards", Type::array);
    // A hero needs a text "_id" and "name", and floors at least one entry, all whole numbers: [12,
    // 15] passes, while [] and [12, "15"] do not.
    const auto isPlayer = [](const nlohmann::json& player) {
        const nlohmann::json hero = player.value("hero", nlohmann::json());
        const nlohmann::json floors = player.value("floors", nlohmann::json());
        return hero.is_object() && hero.value("_id", nlohmann::json()).is_string()
            && hero.value("name", nlohmann::json()).is_string() && floors.is_array() && !floors.empty()
            && std::ranges::all_of(floors, [](const nlohmann::json& floor) { return floor.is_number_integer(); });
    };
    if (!std::ranges::all_of(mLeaguePlayers, isPlayer)) {
        mLog.Error("[LocalServer] seed file league.json: a player lacks its hero, its name or its floors");
        mLeaguePlayers = nlohmann::json::array();
    }
    // A reward's rank is its position, so leaving out just a bad entry would move each later
    // reward up by one rank; the whole list goes instead.
    if (!std::ranges::all_of(mLeagueRewards, [](const nlohmann::json& crystal) { return crystal.is_number_integer(); })) {
        mLog.Error("[LocalServer] seed file league.json: a rank's reward is not a whole number");
        mLeagueRewards = nlohmann::json::array();
    }

    // Read once and kept in memory; without the file mPicture stays empty.
    if (auto picture = ReadFile(mFolder / "pictures" / "placeholder.png"))
        mPicture = std::move(*picture);
    else
        mLog.Error("[LocalServer] no placeholder picture at " + (mFolder / "pictures" / "placeholder.png").string()
            + "; banners are not served");
}

void LocalSeed::ScheduleLeague(std::chrono::system_clock::time_point start, int64_t firstWeek)
{
    mLeagueStart = start;
    mLeagueFirstWeek = firstWeek;
}

// The first product with the code and an integer price wins. One with the code but no such price
// is passed over, so a later duplicate may still answer.
std::optional<int64_t> LocalSeed::ProductPrice(int64_t code) const
{
    for (const auto& product : mProducts) {
        const auto productCode = product.find("code");
        const auto crystal = product.find("crystal");
        if (productCode != product.end() && crystal != product.end() && productCode->is_number_integer()
            && crystal->is_number_integer() && productCode->get<int64_t>() == code)
            return crystal->get<int64_t>();
    }
    return std::nullopt;
}

// The pointer leads into mWorldFields, so it must not be kept longer than the seed lives.
const nlohmann::json* LocalSeed::WorldField(int64_t code) const
{
    // The code is read unchecked because the constructor empties the list unless each entry has an
    // integer one.
    for (const auto& field : mWorldFields)
        if (field["code"].get<int64_t>() == code)
            return &field;
    return nullptr;
}

nlohmann::json LocalSeed::Load(const std::string& name) const
{
    const auto file = mFolder / "seed" / name;
    const auto text = ReadFile(file);
    if (!text) {
        mLog.Error("[LocalServer] seed file " + file.string() + " is missing");
        return nlohmann::json::object();
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which
    // is_object() rejects along with arrays and bare values.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        mLog.Error("[LocalServer] seed file " + file.string() + " is not a JSON object");
        return nlohmann::json::object();
    }
    return parsed;
}

nlohmann::json LocalSeed::Member(const nlohmann::json& file, const std::string& name, const char* key,
    nlohmann::json::value_t type) const
{
    const auto found = file.find(key);
    if (found != file.end() && HasType(*found, type))
        return *found;
    // A file that is missing altogether was reported once already.
    if (!file.empty())
        mLog.Error("[LocalServer] seed file " + name + ": \"" + key + "\" is not " + TypeName(type));
    if (type == nlohmann::json::value_t::number_integer)
        return 0;
    // Builds the empty value of the type, [] for an array and {} for an object, so callers can
    // loop or look up keys without a null test.
    return nlohmann::json(type);
}

// Tries two names in turn: for "/hero/list" first hero_list.json, then default.json, both in the
// folder itself and not under "seed".
std::pair<std::string, std::string> LocalSeed::FixtureAnswer(std::string_view path) const
{
    for (const std::string& name : { FixtureName(path), std::string("default.json") }) {
        if (name.empty())
            continue;
        const auto text = ReadFile(mFolder / name);
        if (!text)
            continue;
        // A fixture that is not a JSON object is reported and replaced, so a typo shows in the
        // log instead of as a puzzling client error.
        const auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (!parsed.is_object()) {
            mLog.Error("[LocalServer] fixture " + name + " is not a JSON object");
            return { R"({"result":false,"message":"invalid fixture"})", name };
        }
        // The file's own text is returned, not the parsed value, so its formatting and key order
        // are kept.
        return { *text, name };
    }
    return { kBuiltInRefusal, "the built-in answer" };
}

} // namespace velmora::localserver

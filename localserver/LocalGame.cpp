/*
 * Runs the local game server: it builds the model once, then answers requests one at a time. The
 * constructor prepares seed, league calendar and routes before it takes up a saved state. Handle
 * checks the request and its token, finds the route, lets it work on a LocalContext and saves if
 * the route marked a change. A signed-in request for a path without a route gets a fixture answer
 * from the seed.
 */
#include "localserver/LocalGame.h"

#include "localserver/AuctionRoutes.h"
#include "localserver/BattleRoutes.h"
#include "localserver/ClassRoutes.h"
#include "localserver/CrystalRoutes.h"
#include "localserver/EnchantRoutes.h"
#include "localserver/HeroRoutes.h"
#include "localserver/IntroRoutes.h"
#include "localserver/ItemRoutes.h"
#include "localserver/LeagueRoutes.h"
#include "localserver/LobbyRoutes.h"
#include "localserver/MailRoutes.h"
#include "localserver/MercenaryRoutes.h"
#include "localserver/RewardRoutes.h"
#include "localserver/UpgradeRoutes.h"
#include "localserver/ShopRoutes.h"
#include "localserver/SignInRoutes.h"
#include "localserver/WorldRoutes.h"
#include "localserver/TaskRoutes.h"

#include <exception>
#include <random>

namespace velmora::localserver {

namespace {

// The answer is written compactly, with non-ASCII text kept as UTF-8 instead of escaped.
std::string Dump(const nlohmann::json& answer)
{
    // Texts come from parsed requests and seed files, but a replaced byte still beats a throw.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

uint64_t RandomSeed()
{
    // The device yields 32 bits a draw, so two draws fill the upper and lower halves.
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

} // namespace

std::filesystem::path LocalGame::DefaultFixtureFolder()
{
    // The path is fixed at build time, so the folder is found only where the source tree still
    // stands at that place.
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

// The seed needs the log and the state needs the seed. Members are initialised in the order the
// class declares them, not the order of this list, so that declaration order matters.
LocalGame::LocalGame(Options options)
    : mLog(std::move(options.log))
    , mSeed(options.fixtures, mLog)
    , mState(mSeed.FirstGatchaId())
    , mSessions(options.seed.value_or(RandomSeed()))
    , mClock(options.clock ? std::move(options.clock) : Clock([] { return std::chrono::system_clock::now(); }))
{
    if (options.heroLevel)
        mSeed.StartHeroesAtLevel(*options.heroLevel);
    // The calendar is set from the clock at each start, so a wait counts from this start even when
    // a saved state is loaded later. It has to come before any request asks for the league.
    LeagueRoutes::Schedule(mSeed, mClock(), options.leagueWait);
    IntroRoutes::Register(mRoutes);
    SignInRoutes::Register(mRoutes);
    LobbyRoutes::Register(mRoutes);
    MailRoutes::Register(mRoutes);
    CrystalRoutes::Register(mRoutes);
    ItemRoutes::Register(mRoutes);
    BattleRoutes::Register(mRoutes);
    EnchantRoutes::Register(mRoutes);
    ClassRoutes::Register(mRoutes);
    UpgradeRoutes::Register(mRoutes);
    HeroRoutes::Register(mRoutes);
    TaskRoutes::Register(mRoutes);
    ShopRoutes::Register(mRoutes);
    WorldRoutes::Register(mRoutes);
    AuctionRoutes::Register(mRoutes);
    RewardRoutes::Register(mRoutes);
    MercenaryRoutes::Register(mRoutes);
    LeagueRoutes::Register(mRoutes);

    // Seed, calendar and routes are ready by now, so the early returns below still leave a model
    // that can answer.
    if (options.stateFile.empty()) {
        mLog.Info("[LocalServer] the state is kept in memory only");
        return;
    }
    mStateFile.emplace(options.stateFile, mLog);
    if (options.fresh) {
        mLog.Info("[LocalServer] starting fresh: " + options.stateFile.string() + " is replaced");
        Save();
        return;
    }
    // With no readable file the state built above stays in use. A tree that FromTree rejects is
    // set aside with the reason, and the model likewise goes on with the new state.
    if (auto tree = mStateFile->Read()) {
        std::string fault;
        if (auto state = LocalState::FromTree(std::move(*tree), fault))
            mState = std::move(*state);
        else
            mStateFile->SetAside(fault);
    }
    mLog.Info("[LocalServer] state in " + options.stateFile.string() + ": " + std::to_string(mState.AccountCount())
        + " accounts");
}

std::string LocalGame::Refuse(const std::string& where, std::string_view why)
{
    mLog.Info("[LocalServer] " + where + " -> refused: " + std::string(why));
    return Dump(LocalContext::Refusal(why));
}

void LocalGame::Save()
{
    // Without a state file this does nothing, so callers need not ask whether the state is kept.
    if (mStateFile)
        mStateFile->Write(mState.Tree());
}

LocalRoutes::const_iterator LocalGame::FindRoute(const std::string& path) const
{
    if (const auto exact = mRoutes.find(path); exact != mRoutes.end())
        return exact;
    // A route ending in "*" serves every path that starts with what stands before it.
    for (auto route = mRoutes.begin(); route != mRoutes.end(); ++route)
        if (route->first.ends_with('*') && path.starts_with(std::string_view(route->first).substr(0, route->first.size() - 1)))
            return route;
    return mRoutes.end();
}

std::string LocalGame::Handle(const Request& request)
{
    // Held until the answer is ready, saving included, so no other request sees or writes a
    // half-changed state.
    std::lock_guard lock(mMutex);
    const std::string where = request.method + " " + request.path;
    if (request.method != "POST")
        return Refuse(where, "the game server answers POST requests only");
    // Checked before parsing, so an oversized body costs no parsing work.
    if (request.json.size() > kMaxBodyBytes)
        return Refuse(where, "the request body is larger than " + std::to_string(kMaxBodyBytes / 1024) + " KB");
    if (request.json.empty())
        return Refuse(where, "the request has no \"json\" field");
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const nlohmann::json body = nlohmann::json::parse(request.json, nullptr, false);
    if (body.is_discarded())
        return Refuse(where, "the body is not JSON");
    if (!body.is_object())
        return Refuse(where, "the body is not a JSON object");

    const auto route = FindRoute(request.path);
    std::string userName;
    // Unknown paths need a token as well, so fixture answers go to signed-in players alone.
    if (route == mRoutes.end() || route->second.signedIn) {
        if (request.accessToken.empty())
            return Refuse(where, "no access token");
        auto user = mSessions.UserOf(request.accessToken);
        // The account must exist too, because LocalContext::Account dereferences what the state
        // finds without a check.
        if (!user || !mState.Account(*user))
            return Refuse(where, "the access token is not a signed-in player's");
        userName = std::move(*user);
    }
    if (route == mRoutes.end()) {
        auto [text, file] = mSeed.FixtureAnswer(request.path);
        mLog.Info("[LocalServer] " + where + " -> " + file);
        return text;
    }

    LocalContext context(mState, mSeed, mSessions, body, mClock());
    // An open route gets neither name nor token, even if the request carried one.
    context.SetUser(userName, userName.empty() ? std::string() : request.accessToken);
    context.SetPath(request.path);
    nlohmann::json answer;
    try {
        answer = route->second.answer(context);
    } catch (const std::exception& error) {
        // The routes check what they read, and the state file was checked when it was read: this
        // is a fault of the model, reported without the request's content.
        mLog.Error("[LocalServer] " + where + " failed: " + error.what());
        return Dump(LocalContext::Refusal("the server could not answer"));
    }
    // Saving depends on the mark, not on the result, and comes before the answer is returned.
    if (context.Changed())
        Save();
    // The answer must be a JSON object, as value() throws on other kinds and this stands outside
    // the try block. A missing "result" is logged as a refusal.
    if (answer.value("result", false))
        mLog.Info("[LocalServer] " + where + " -> answered");
    else
        mLog.Info("[LocalServer] " + where + " -> refused: " + answer.value("message", std::string()));
    return Dump(answer);
}

// The ending alone decides, case included: "a.png" and "b.jpg" get the same seed picture, "a.PNG"
// gets none.
std::optional<std::string> LocalGame::Picture(std::string_view name) const
{
    if (!name.ends_with(".png") && !name.ends_with(".jpg"))
        return std::nullopt;
    // The seed is read once, before any request: no lock is needed to read it.
    if (mSeed.Picture().empty())
        return std::nullopt;
    return mSeed.Picture();
}

} // namespace velmora::localserver

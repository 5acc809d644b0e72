/*
 * Checks how a player offers the hero as a mercenary on world map fields and takes it back.
 * Registering needs a cleared field and stops at three fields; the registrations are saved with
 * the account and put the hero in the lists other players see for that field. Helpers send the
 * three actions and compare the registered flag and the total, and one of them edits the state
 * file to clear more fields.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace velmora {
namespace {

using nlohmann::json;
using testing::LocalGameFixture;

constexpr const char* kGuest = "GUEST_000001";
// A new hero can register on the first field straight away; the second is refused until it is
// cleared.
constexpr int kFirst = 1010001;
constexpr int kSecond = 1020001;

class LocalMercenary : public LocalGameFixture {
protected:
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        token = SignInWithHero(kGuest);
    }
    // An empty `as` means the test's own player; a token passed there sends the request as someone
    // else.
    json Mercenary(const char* action, int fieldCode, const std::string& as = "")
    {
        return Ask(std::string("/worldmap/mercenary/") + action, { { "fieldCode", fieldCode } }, as.empty() ? token : as);
    }
    static void ExpectState(const json& answer, bool registered, int numMercenary)
    {
        // A refused request ends the helper here, before its missing members are compared. The
        // calling test still goes on.
        ASSERT_TRUE(answer.value("result", false)) << answer.dump();
        EXPECT_EQ(answer["registered"], registered) << answer.dump();
        // The total over all the player's fields, not the number on the field asked about.
        EXPECT_EQ(answer["numMercenary"], numMercenary) << answer.dump();
    }
    // Marks fields cleared in the state file and restarts on it, as a finished run would.
    void ClearFields(const json& pairs)
    {
        // Asked before the state is read, so that anything this request saves is in the text being
        // edited.
        Ask("/worldmap/getFields", json::object(), token);
        json state = json::parse(StateText());
        // Replaces the whole list, so a caller must name the first field too if it is to stay
        // cleared. Each pair begins with the field code.
        state["accounts"][kGuest]["world"]["cleared"] = pairs;
        folder.Write("state/localserver.json", state.dump());
        Start();
        token = SignIn(kGuest);
    }

    std::string token;
};

TEST_F(LocalMercenary, RegistersOnAClearedFieldAndWithdrawsAgain)
{
    ExpectState(Mercenary("info", kFirst), false, 0);
    ExpectState(Mercenary("register", kFirst), true, 1);
    ExpectState(Mercenary("info", kFirst), true, 1);
    // Another field counts the registration too.
    ExpectState(Mercenary("info", kSecond), false, 1);
    ExpectState(Mercenary("unregister", kFirst), false, 0);
}

TEST_F(LocalMercenary, RefusesAFieldNotClearedAFourthOneAndWrongRequests)
{
    EXPECT_FALSE(Mercenary("register", kSecond).value("result", true)) << "not cleared";
    // Four cleared fields, so the fourth registration can fail only for the limit of three and not
    // for a field that is still closed.
    ClearFields(json::parse("[[1010001,3],[1020001,1],[1030001,1],[1040001,1]]"));
    // The expected total grows with each field: 1, 2, then 3.
    for (int code : { 1010001, 1020001, 1030001 })
        ExpectState(Mercenary("register", code), true, code == 1010001 ? 1 : code == 1020001 ? 2 : 3);
    const json fourth = Mercenary("register", 1040001);
    EXPECT_FALSE(fourth.value("result", true)) << fourth.dump();
    // The refused fourth registration has left the total at 3.
    ExpectState(Mercenary("info", 1040001), false, 3);
    EXPECT_FALSE(Mercenary("register", 1010001).value("result", true)) << "already registered there";
    EXPECT_FALSE(Mercenary("unregister", 1040001).value("result", true)) << "not registered there";
    for (const char* action : { "info", "register", "unregister" })
        EXPECT_FALSE(Ask(std::string("/worldmap/mercenary/") + action, { { "fieldCode", "north" } }, token).value("result", true))
            << action;
}

TEST_F(LocalMercenary, RegistrationsSurviveARestartAndShowInOtherPlayersLists)
{
    ExpectState(Mercenary("register", kFirst), true, 1);
    // The registration is in the saved state before the restart, so it does not depend on an
    // orderly shutdown.
    EXPECT_NE(StateText().find("\"mercenaries\""), std::string::npos);
    Start();
    token = SignIn(kGuest);
    ExpectState(Mercenary("info", kFirst), true, 1);

    auto heroesOffered = [&](const std::string& as, int fieldCode) {
        return Ask("/worldmap/getFieldInfo", { { "fieldCode", fieldCode } }, as)["mercenaryList"];
    };
    // Seven heroes are offered on a field without the player's help. The other player sees eight
    // on the first field, the own hero last, and still seven on the second, as a registration
    // counts for its own field only.
    EXPECT_EQ(heroesOffered(token, kFirst).size(), 7u) << "the own hero is not offered to its player";
    const std::string other = SignInWithHero("GUEST_000002");
    const json offered = heroesOffered(other, kFirst);
    ASSERT_EQ(offered.size(), 8u);
    EXPECT_EQ(offered.back()["name"], "Aria");
    EXPECT_EQ(heroesOffered(other, kSecond).size(), 7u);
}

TEST_F(LocalMercenary, AStateFileWithBadRegistrationsIsRefused)
{
    ExpectState(Mercenary("register", kFirst), true, 1);
    json state = json::parse(StateText());
    // The field code as text instead of a number, which is enough for the registrations to be
    // reported when the server starts.
    state["accounts"][kGuest]["mercenaries"] = json::parse(R"(["1010001"])");
    folder.Write("state/localserver.json", state.dump());
    Start();
    bool reported = false;
    for (const auto& line : lines)
        reported = reported || line.text.find("mercenary registrations") != std::string::npos;
    EXPECT_TRUE(reported);
}

} // namespace
} // namespace velmora

// The store's answers of sign-in and of the hero itself: login, wallet link, creation, abilities,
// skills and promotion.
#include "foundation/DataManager.h"

#include "foundation/DataManagerReading.h"
#include "foundation/JsonFlag.h"
#include "foundation/JsonNumber.h"

#include <cstdint>

namespace velmora {

using namespace storeread;

void DataManager::ApplySignIn(const Json& json, std::string_view path)
{
    const Json user = json["user"];
    const Json token = json["token"];
    if (!user.IsObject() || !IsText(token)) {
        Malformed(path, "without a user record or a token");
        return;
    }
    // A copy: later changes of the stored user (crystals, hero) must not show through the
    // answer that other listeners of the sign-in hold.
    UserInfo = user.Clone();
    // An unreadable "dbTime" is reported by InitDBTime and leaves the clock as it was; the
    // sign-in itself still counts.
    InitDBTime(ReadText(json["dbTime"]));
    authToken = ReadText(token);
}

void DataManager::OnLogin(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    ApplySignIn(json, "/auth/login");
}

void DataManager::OnConnectWallet(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // The wallet is already bound to another user: the screen asks the player what to do
    // and the store keeps the signed-in user. Only an absent (or null) flag or a JSON false
    // lets the connection through; a flag of any other kind counts as duplicated.
    const Json duplicated = json["duplicated"];
    if (Present(duplicated) && !(duplicated.IsBool() && !duplicated.AsBool()))
        return;
    ApplySignIn(json, "/auth/connectWallet");
}

bool DataManager::ReplaceHero(const Json& json, std::string_view path)
{
    if (!UserInfo.IsObject()) {
        Malformed(path, "arrived with no user record held");
        return false;
    }
    const Json hero = json["hero"];
    if (!hero.IsObject()) {
        Malformed(path, "without a hero record");
        return false;
    }
    UserInfo.Set("hero", hero);
    return true;
}

void DataManager::OnCreateHero(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json token = json["token"];
    std::optional<int64_t> numInventory;
    // Sent as null is not sent: the hero and the token still count.
    if (Present(json["numInventory"])) {
        numInventory = ReadAnswerInteger(json["numInventory"]);
        if (!numInventory) {
            Malformed("/hero/create", "with an unreadable numInventory");
            return;
        }
    }
    if (!IsText(token)) {
        Malformed("/hero/create", "without a token");
        return;
    }
    if (!ReplaceHero(json, "/hero/create"))
        return;
    if (numInventory)
        UserInfo.Set("numInventory", Json(*numInventory));
    authToken = ReadText(token);
}

void DataManager::OnSetHero(const std::string&, const Json& json)
{
    if (AnswerSucceeded(json))
        ReplaceHero(json, "/hero/ability");
}

void DataManager::OnGetSkillList(const std::string&, const Json& json)
{
    const Json skills = json["skills"];
    if (!skills.IsArray()) {
        Malformed("/hero/getSkillList", "without a skill list");
        return;
    }
    SkillList = skills;
}

void DataManager::OnSkillequip(const std::string& cmd, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    Json hero = Hero();
    const Json equipped = json["equippedSkills"];
    if (!hero.IsObject() || !equipped.IsArray()) {
        Malformed(cmd, "without equipped skills, or with no hero held");
        return;
    }
    hero.Set("equippedSkills", equipped);
}

void DataManager::OnPromote(const std::string&, const Json& json)
{
    if (AnswerSucceeded(json))
        ReplaceHero(json, "/hero/promote");
}

} // namespace velmora

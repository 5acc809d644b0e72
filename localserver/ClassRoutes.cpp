/*
 * Answers two hero requests: whether a name is taken, and the promotion of a first-class hero to
 * one of two follow-up classes. Promote parses the requested code, looks up the hero's current
 * class in a fixed table, and changes the hero only after level and target have passed.
 */
#include "localserver/ClassRoutes.h"

#include <array>
#include <charconv>
#include <string>

namespace velmora::localserver {

namespace {

// The two classes a first class is promoted to.
struct PromotionLine {
    int64_t from;
    std::array<int64_t, 2> to;
};

// The target codes appear in no "from" column, so a promoted hero finds no line and cannot be
// promoted again.
constexpr std::array<PromotionLine, 3> kPromotions = { {
    { 100, { 110, 120 } },
    { 200, { 210, 220 } },
    { 300, { 310, 320 } },
} };

// The class code of a promotion request, sent as its decimal digits; 0 for any other text.
int64_t ClassCodeOfText(const std::string& text)
{
    int64_t code = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, code);
    // The whole text must be consumed: "110" gives 110, while "110a", "-110" and a number too
    // large for 64 bits give 0. The text "0" also gives 0, so Promote refuses it alike.
    return ec == std::errc() && at == end && !text.empty() && text.front() != '-' ? code : 0;
}

// Whether the name is free: no hero the model keeps, of any account, bears it.
nlohmann::json CheckDuplicated(LocalContext& c)
{
    const std::string heroName = c.fields.NonEmptyText("heroName");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    return LocalContext::Success({ { "duplicated", c.state.IsHeroNameTaken(heroName) } });
}

nlohmann::json Promote(LocalContext& c)
{
    const std::string codeText = c.fields.NonEmptyText("classCode");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const int64_t classCode = ClassCodeOfText(codeText);
    if (classCode == 0)
        return LocalContext::Refusal("the class code is no decimal number: \"" + codeText + "\"");
    nlohmann::json& user = c.User();
    if (!user.contains("hero") || !user["hero"].is_object())
        return LocalContext::Refusal("this account has no hero");
    nlohmann::json& hero = user["hero"];
    // A missing member becomes null here, which the integer check below turns into a refusal
    // instead of an exception from get.
    const nlohmann::json heroClass = hero.value("classCode", nlohmann::json());
    const nlohmann::json level = hero.value("level", nlohmann::json());
    if (!heroClass.is_number_integer() || !level.is_number_integer())
        return LocalContext::Refusal("the hero has no class or level");
    const PromotionLine* line = nullptr;
    for (const PromotionLine& promotion : kPromotions)
        if (promotion.from == heroClass.get<int64_t>())
            line = &promotion;
    if (!line)
        return LocalContext::Refusal("only a hero of a first class is promoted");
    if (level.get<int64_t>() < ClassRoutes::kPromotionLevel)
        return LocalContext::Refusal("a hero is promoted from level " + std::to_string(ClassRoutes::kPromotionLevel));
    // A hero of class 100 may ask for 110 or 120; 210 is refused because it belongs to the line of
    // 200.
    if (classCode != line->to[0] && classCode != line->to[1])
        return LocalContext::Refusal("class " + std::to_string(classCode) + " is not of the hero's line");
    // Every refusal comes before this write, so a rejected request leaves the class as it was.
    hero["classCode"] = classCode;
    c.MarkChanged();
    return LocalContext::Success({ { "hero", hero } });
}

} // namespace

void ClassRoutes::Register(LocalRoutes& routes)
{
    routes["/hero/checkDuplicated"] = { true, CheckDuplicated };
    routes["/hero/promote"] = { true, Promote };
}

} // namespace velmora::localserver

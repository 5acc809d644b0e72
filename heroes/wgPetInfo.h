#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class GameObject;
class Image;
class Text;
}

namespace velmora {

class wgEquipmentInInventory;

// The body of a pet's detail views: its icon, level against the pet cap of 20, name, five
// stat bonuses, skill level and skill abilities. Unlike gear options, skill lines are never
// locked, read ": +", keep one decimal and add "%" only for multi abilities.
class wgPetInfo : public platform::Component {
public:
    // Highest pet level.
    static constexpr int kPetMaxLevel = 20;

    // Draws a pet record: cell, "Lv." level "/20", grade back, the grade-coloured name, the
    // first five stat lines, "SLV." and the skill level, and one skill line per entry of
    // "addedOptions" (a code of 0 hides its line). Lines beyond the entries keep what they
    // showed; entries beyond the lines are not drawn.
    void SetItem(platform::Json itemInfo);

    // A skill entry's line: the term "ability_" and the code, ": +", the value grouped by
    // thousands with at most one decimal, and "%" for a multi ability.
    static std::string SkillText(const platform::Json& entry);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgPetInfo"; }

    platform::Ref<wgEquipmentInInventory> mItem;
    platform::Ref<platform::Text> txtPetLv;
    platform::Ref<platform::Text> txtPetName;
    platform::Ref<platform::Image> imgPetBack;
    std::vector<platform::Ref<platform::Text>> txtPetStat;
    platform::Ref<platform::Text> txtSkillLv;
    std::vector<platform::Ref<platform::Text>> txtSkill;
    std::vector<platform::Ref<platform::GameObject>> objSkills;
    platform::Json mPetInfo;
};

} // namespace velmora

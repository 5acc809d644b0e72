#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class GameObject;
class Text;
}

namespace velmora {

// One added option of a piece of gear in its detail body: active, or locked behind the level
// at which it unlocks.
class wgItemOptionNode : public platform::Component {
public:
    // Draws one option object ({"code", "type", "value"}): the term "ability_" and the code,
    // then for a multi option " +", the whole value and "%", for a plus option " +" and the
    // whole value (with "%" for the codes shown as a percentage). An active line shows it in
    // txtUnlock; a locked one in txtLock after "(Lv.", nIdx * 10 + 10 and ") ".
    void SetOption(const platform::Json& objData, bool bLock, int nIdx);

    // The option's text before any lock prefix.
    static std::string OptionText(const platform::Json& objData);
    // Whether a plus option of the ability code reads as a percentage: critical, avoid, hit,
    // block, critical damage, the resistances, the status hits and resistances, counter and
    // double attack (14 to 23, 28 to 37, 65, 66).
    static bool IsPercentCode(int code);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgItemOptionNode"; }

    platform::Ref<platform::GameObject> objOptionLock;
    platform::Ref<platform::GameObject> objOptionUnlock;
    platform::Ref<platform::Text> txtLock;
    platform::Ref<platform::Text> txtUnlock;
};

} // namespace velmora

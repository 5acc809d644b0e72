#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class Image;
class Text;
}

namespace velmora {

// The details of one field on one difficulty, for the party picked on the carousel: the
// field's name, level, size and monsters, the suggested party size, the experience and the
// chest chance the party may expect, and the start button that enters the run and hands over
// to the battle scene.
//
// Template fields: "txtFieldName", "imgDifficulty", "txtDifficulty", "txtLevel", "txtParty",
// "txtSize", "txtMonster", "txtExp", "txtDropRate", "btnStart", "btnClose".
class ModalFieldInfo : public platform::Component {
public:
    // What a party may expect from a field: experience, and the chest chance in whole percent.
    struct ExpectedGains {
        int exp = 0;
        int dropPercent = 0;
    };
    // The expected gains, in single precision as the game computes them: the field's
    // experience and summed chest chances, times the party-size factors and one level-gap
    // factor per hero (the own hero first), each rounded down at the end.
    static ExpectedGains CalcExpProb(const platform::Json& fieldInfo, int difficulty, int ownLevel,
        const platform::Json& parties);

    // Keeps the field, the difficulty (1 to 3) and the hired heroes' records.
    void SetInfo(int fieldCode, int difficulty, platform::Json parties);
    // Draws the details answer; a false one leaves the texts as they are.
    void OnGetFieldInfo(const std::string& cmd, const platform::Json& json);
    // After the store kept the run: a field run on the battle scene, and the dialog closes.
    void OnEnterField(const std::string& cmd, const platform::Json& json);
    // Enters the run when the inventory is within its capacity.
    void OnClickStart();
    // The close button and the back key.
    void OnClickClose();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalFieldInfo"; }

    platform::Ref<platform::Text> txtFieldName;
    platform::Ref<platform::Image> imgDifficulty;
    platform::Ref<platform::Text> txtDifficulty;
    platform::Ref<platform::Text> txtLevel;
    platform::Ref<platform::Text> txtParty;
    platform::Ref<platform::Text> txtSize;
    platform::Ref<platform::Text> txtMonster;
    platform::Ref<platform::Text> txtExp;
    platform::Ref<platform::Text> txtDropRate;
    platform::Ref<platform::Button> btnStart;
    platform::Ref<platform::Button> btnClose;
    int mFieldCode = 0;
    int mDifficulty = 0;
    platform::Json mParties = platform::Json::Array();
    platform::Json mFieldInfo;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { mSubscriptions.Reset(); }

private:
    // Shows the expected gains of the field received for the party.
    void CalcExpProb();

    Subscriptions mSubscriptions;
};

} // namespace velmora

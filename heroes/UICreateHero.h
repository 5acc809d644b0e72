#pragma once

#include "foundation/Common.h"
#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}

namespace velmora {

class ObjHero;

// The hero-creation screen (scene "CreateHero"), reached after a login whose account has no
// hero. The player steps through the three first classes with the arrows, each shown as a
// figure in its starting outfit with its hit points and four stat bars, names the hero, has
// the server check the name and creates the hero. An accepted hero arms the first tutorial
// and loads "Main". The screen is the popup root of its scene.
class UICreateHero : public platform::Component {
public:
    // The shortest and longest names, in UTF-16 units.
    static constexpr int kMinNameLength = 3;
    static constexpr int kMaxNameLength = 12;
    // The plain texts of the name checks (they are no localisation terms).
    static constexpr std::string_view kNameTooShort = "Name is too short.";
    static constexpr std::string_view kNameTooLong = "Name is too long.";
    static constexpr std::string_view kCheckNeeded = "Check duplicated was needed.";

    // How one first class is previewed: the figure's armour skin and its attachments, the
    // blurred neighbours, the hit points text and the segments lit on each stat bar.
    struct ClassPreview {
        Common::CLASS_CODE classCode;
        int armorCode;
        Common::CLASS_CODE left;
        Common::CLASS_CODE right;
        std::string_view hitPoints;
        int bars[4];
    };
    // The preview of 100, 200 or 300, or null for any other code.
    static const ClassPreview* PreviewOf(Common::CLASS_CODE classCode);

    // The number of UTF-16 units of a UTF-8 text: two for a character beyond the basic
    // plane, one for any other; a byte that starts no well-formed sequence counts one.
    static int NameLength(std::string_view utf8);

    platform::Ref<ObjHero> objHero;
    platform::Ref<platform::Image> imgHeroLeft;
    platform::Ref<platform::Image> imgHeroRight;
    platform::Ref<platform::Text> txtJob;
    platform::Ref<platform::Image> imgJob;
    platform::Ref<platform::Text> txtHp;
    // The four stat bars; the children of each are its ten segments, in order.
    std::vector<platform::Ref<platform::GameObject>> traStat;
    platform::Ref<platform::InputField> ifHeroName;
    int mSelectSlot = 1;
    Common::CLASS_CODE mClassCode = Common::CLASS_CODE::fighter;
    // Set while the typed name has not been sent to a duplicate check since it last changed.
    bool isDirty = true;

    // The buttons.
    platform::Ref<platform::Button> btnLeft;
    platform::Ref<platform::Button> btnRight;
    platform::Ref<platform::Button> btnCheckDuplicated;
    platform::Ref<platform::Button> btnCreate;

    // Shows the figure, neighbours, hit points and bars of a first class, then its name and
    // icon; any other code shows only its name and icon.
    void OnSelectClass(Common::CLASS_CODE classCode);
    // The arrows: the previous or next of the three classes, wrapping round.
    void OnClickLeft();
    void OnClickRight();
    // Any change of the typed name.
    void OnChangeHeroName();
    // Sends "/hero/checkDuplicated" for a name of valid length and counts it as checked.
    void OnClickCheckDuplicated();
    // Sends "/hero/create" for a checked name of valid length with the shown class.
    void OnClickCreate();
    // "/hero/checkDuplicated": tells whether the name is taken.
    void OnCheckDuplicated(const std::string& cmd, const platform::Json& json);
    // "/hero/create": the lobby with the first tutorial armed, or the taken-name message.
    void OnCreateHero(const std::string& cmd, const platform::Json& json);

    // Template fields: the members above by their names.
    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UICreateHero"; }

protected:
    // Canvas fit, screen ratio and popup root; wires the buttons and the name input.
    void Awake() override;
    // Subscribes and shows the fighter.
    void Start() override;
    void OnDestroy() override;

private:
    // The typed name, or empty without an input.
    std::string HeroName() const;
    // The info dialog over this screen.
    void ShowMessage(const std::string& text);
    // "Name is too short." or "Name is too long." for a name outside the bounds; true when
    // the name may be sent.
    bool CheckNameLength(const std::string& name);
    void SelectSlot(int slot);

    Subscriptions mSubscriptions;
};

} // namespace velmora

#pragma once

#include "online/UIMainPage.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
}

namespace velmora {

// The lobby's world map page: for now its title and two ways into a run, the first field on
// easy through the field details dialog and the week's dungeon.
// FIXME: stands in for the world map page until its own screen is built.
//
// Template fields: "txtTitle", "titleTerm", "btnEasy" (wgMain/wgWorld/wgWorldField/btnEasy, the
// path the party tutorial points at), "btnDungeon".
class UIWorldMap : public UIMainPage {
public:
    // The field of the page and the difficulty its button enters.
    static constexpr int kFieldCode = 1010001;

    // Shown: listens to the dungeon's answers while the page is up.
    void OnActivate() override;
    // The field button: the field details dialog for the first field on easy, with no mercenary.
    void OnClickField();
    // The dungeon button: asks for the week's dungeon, which is then entered.
    void OnClickDungeon();
    void OnDungeonInfo(const std::string& cmd, const platform::Json& json);
    // A true answer opens the battle scene on a dungeon run.
    void OnDungeonEnter(const std::string& cmd, const platform::Json& json);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UIWorldMap"; }

    platform::Ref<platform::Button> btnEasy;
    platform::Ref<platform::Button> btnDungeon;

protected:
    void Awake() override;

private:
    // A dungeon asked for by the button, until its info answer enters it.
    bool mDungeonAsked = false;
};

} // namespace velmora

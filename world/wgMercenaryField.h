#pragma once

#include "world/wgWorldField.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class Text;
}

namespace velmora {

// The mercenary tab's field carousel: the field cards and arrows of the world tab's carousel,
// with one register button in place of the difficulty buttons and the party. It opens on the
// last field the player has cleared; the own hero stands in front of a field while it is
// offered there for hire.
//
// Template fields: those of wgWorldField it uses ("objFieldInfo", "mFieldInfoList", "objHero",
// "objArrowLeft", "objArrowRight"), and "btnRegister", "txtRegister".
class wgMercenaryField : public wgWorldField {
public:
    // Registrations one player may hold at once; the server enforces it.
    static constexpr int kMaxMercenary = 3;

    // Listens to the field answers and the three mercenary answers, hides the own hero and
    // asks for the cleared fields.
    void OnActivate() override;
    // Keeps the cleared fields and asks for the last one cleared, or the recent field.
    void OnGetFields(const std::string& cmd, const platform::Json& json);
    // Asks whether the own hero is registered on the field; the field is taken with that answer.
    void OnGetFieldInfo(const std::string& cmd, const platform::Json& json);
    // Takes the registration state (with a field look-up, the field asked about) and draws the
    // button, the own hero and the field; a refused answer changes nothing drawn.
    void OnGetMercenaryInfo(const std::string& cmd, const platform::Json& json);
    // Draws the register button: its text from the state, enabled on a cleared field only.
    void CheckActiveField();
    // Registers the own hero on the field shown, or withdraws it when registered.
    void OnClickRegister();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgMercenaryField"; }

    platform::Ref<platform::Button> btnRegister;
    platform::Ref<platform::Text> txtRegister;
    bool mRegistered = false;
    int mNumMercenary = 0;
    // The field of the last field answer, awaiting its registration answer.
    platform::Json mNextFieldInfo;

protected:
    void Awake() override;
    // The centre card and the own hero show the user's hero only while it is registered.
    platform::Json CardHero() const override;
    bool ShowsOwnHero() const override { return mRegistered; }
};

} // namespace velmora

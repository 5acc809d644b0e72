#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Image;
}

namespace velmora {

// The map of the game's acts: the open acts white once reached and grey before, the acts not
// open yet dark and locked, a marker on the act of the field the carousel shows and a
// coming-soon marker on the first act not open. Tapping an open act hands its first field to
// the carousel and closes the map.
//
// Template fields: "imgAct", "objLock", "traHeroIcon", "traCommingSoon", "btnClose".
class ModalWorldMap : public platform::Component {
public:
    // Receives the chosen act's first field code.
    using WorldMapCallback = std::function<void(int fieldCode)>;

    // The act index of a field code (0 for the first act).
    static int ActIndexOf(int fieldCode) { return (fieldCode / 10000) % 10 - 1; }
    // The first field of an act index.
    static int FirstFieldOf(int actIndex) { return actIndex * 10000 + 1010001; }

    // Places the markers, marks the acts of the cleared fields reached and, when there are
    // any, asks for the field after the highest of them; with none the first act is reached.
    void OpenWorldMap(platform::Json fieldInfo, platform::Json json, WorldMapCallback worldMapCB);
    // The answer for the highest cleared field: the act of its "next" is reached too.
    void OnGetFieldInfo(const std::string& cmd, const platform::Json& json);
    // Draws every act as open and reached, open, or not open yet.
    void ActiveWorld();
    // An act's picture: its first field goes to the carousel and the map closes.
    void OnClickAct(int nIdx);
    void OnClickClose();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalWorldMap"; }

    std::vector<platform::Ref<platform::Image>> imgAct;
    std::vector<platform::Ref<platform::GameObject>> objLock;
    platform::Ref<platform::GameObject> traHeroIcon;
    platform::Ref<platform::GameObject> traCommingSoon;
    platform::Ref<platform::Button> btnClose;
    WorldMapCallback mWorldMapCB;
    platform::Json mFieldInfo;
    platform::Json mClearFields;
    std::vector<bool> mActiveField;
    int mClickFieldIdx = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { mSubscriptions.Reset(); }

private:
    // Marks an act reached; an act outside the map's pictures is passed over.
    void Reach(int actIndex);
    // Puts a marker where the lock of an act stands and shows it; nothing outside the map.
    void PlaceMarker(const platform::Ref<platform::GameObject>& marker, int actIndex);

    Subscriptions mSubscriptions;
};

} // namespace velmora

#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace velmora::platform {
struct AsyncOperation;
}

namespace velmora {

// Switches between the lobby and the battle scene, which is loaded on top of "Main".
class GameSceneManager {
public:
    // The scenes in build order.
    enum class SCENE_IDX : int32_t {
        splash = 0,      // splash screen, the first scene
        intro = 1,       // intro and login
        create_hero = 2, // "CreateHero"
        main = 3,        // "Main", the lobby
        battle = 4,      // "Battle", loaded on top of "Main"
    };

    // Where the current popup root (the lobby screen, while it is shown) comes from. The
    // popup manager installs this; until then GoBattle has no lobby object to hide.
    using PopupRootSource = std::function<platform::GameObject*()>;
    static void SetPopupRootSource(PopupRootSource source);

    // Remembers the popup root's object in objMain, hides it and loads "Battle" additively.
    // Ignored (logged) while "Battle" is open or already asked for.
    static void GoBattle();
    // Sets the time scale back to 1, shows objMain again and unloads "Battle" in the background.
    static void GoMain();

    // The lobby's UI root, remembered while the battle scene is open.
    static inline platform::Ref<platform::GameObject> objMain;

private:
    // The load GoBattle asked for, while the scene manager still holds it.
    static inline std::weak_ptr<platform::AsyncOperation> sBattleLoad;
};

} // namespace velmora

#pragma once

#include "foundation/Singleton.h"

#include <string_view>

namespace velmora {

// The game's start-up switch: the intro screen calls Init once it starts.
class GameManager : public FindOrCreateSingleton<GameManager> {
public:
    static constexpr std::string_view kClassName = "GameManager";

    // Logs "[GameManager::Init]" on every call; the first call on this instance also sets
    // isInitialized and has the UI-template loader run its start-up reset.
    void Init();
    // Whether Init has run on this instance.
    bool IsInit() const { return isInitialized; }
    // Whether a live instance is recorded (never creates one).
    static bool IsThisClassExist() { return HasInstance(); }

private:
    bool isInitialized = false;
};

} // namespace velmora

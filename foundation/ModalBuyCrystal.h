#pragma once

// The crystal purchase dialog pays through the wallet services and lives with them in online/; the popup manager,
// which opens every dialog of the game, reaches its set-up call through this header.
#include "online/ModalBuyCrystal.h"

#pragma once

// The account dialog is the lobby's and lives with it in online/; the popup manager,
// which opens every dialog of the game, reaches its set-up call through this header.
#include "online/ModalUserInfo.h"

#pragma once

// The stake dialog belongs to the account screens and lives with them in online/; the popup manager,
// which opens every dialog of the game, reaches its set-up call through this header.
#include "online/ModalEosStake.h"

#pragma once

#include <optional>

#include "platform/Platform.h"

// The lock keys' lights from the X server's keyboard extension, through Qt's own X connection;
// nothing when the application does not run on X (Wayland, offscreen).
std::optional<LockKeys> X11LockKeys();

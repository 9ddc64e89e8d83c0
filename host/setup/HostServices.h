#pragma once

#include "host/HostOptions.h"

// Sets up the desktop's stand-in for the app's Java side (paths, files, zip,
// mail, import, permissions, sound and recording) before the app launches,
// and points the file utilities at the same writable folder. A screen
// density that is not known yet becomes kDesktopDpi.
constexpr int kDesktopDpi = 96;
void installHostServices(const HostOptions& options);

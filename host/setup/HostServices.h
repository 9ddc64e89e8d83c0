#pragma once

#include "host/HostOptions.h"

// Sets up the desktop's stand-in for the app's Java side (paths, files, zip,
// mail, import, permissions, sound and recording) before the app launches,
// and points the file utilities at the same writable folder.
void installHostServices(const HostOptions& options);

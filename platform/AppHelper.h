#pragma once

#include <string>

#include "platform/PXLanguage.h"

// App-level static helpers.
class AppHelper {
public:
    // Two-letter ISO code of a language index; any unknown index gives "en".
    static std::string getLanguageIsoSuffix(const PX_Language& language);
    // Language index of an exact, case-sensitive ISO code; anything else gives English (1).
    static PX_Language getLanguageFromIsoSuffix(const std::string& code);

    // Replaces the engine's search paths with those of a resource folder
    // ("sd", "ipad" or "ipadhd"): common folders first, the edition's last.
    static void loadResolutionPaths(const std::string& folder);
};

/*
 * Converts between language indexes and two-letter codes through one table, in which the position
 * is the index: 5 gives "it", and "it" gives 5.
 */
#include "platform/AppHelper.h"

#include <array>

namespace {
constexpr std::array<const char*, 8> kIsoCodes = {"fr", "en", "de", "es", "en", "it", "sv", "ja"};
}

std::string AppHelper::getLanguageIsoSuffix(const PX_Language& language) {
    const int index = static_cast<int>(language);
    // The index is signed, so negative values need their own test; 8 is already outside.
    if (index < 0 || index >= static_cast<int>(kIsoCodes.size())) return "en";
    return kIsoCodes[index];
}

PX_Language AppHelper::getLanguageFromIsoSuffix(const std::string& code) {
    if (code.size() == 2) {
        // Index 4 shares "en" with index 1: the first match wins, so "en" is always 1.
        for (size_t i = 0; i < kIsoCodes.size(); ++i) {
            if (code == kIsoCodes[i]) return static_cast<PX_Language>(i);
        }
    }
    return PX_Language_English;
}

/*
 * Answers look-ups of stored letter spacing in two per-style tables, trying the letter's own entry
 * before the previous letter's, with kUnknown standing for a miss.
 */
#include "letters/TracingFontHelper.h"

void TracingFontHelper::initFromFiles() {
    if (_loaded) return;
    _byLetter.clear();
    _byPrevious.clear();
    _loaded = true;
}

int TracingFontHelper::lookUp(const Table& table, int style, const std::string& letter) {
    if (letter.empty()) return kUnknown;
    const auto styleTable = table.find(style);
    if (styleTable == table.end()) return kUnknown;
    const auto entry = styleTable->second.find(letter);
    return entry == styleTable->second.end() ? kUnknown : entry->second;
}

int TracingFontHelper::getSeparation(const std::string& letter, const std::string& previous, int style) const {
    // A stored value equal to kUnknown counts as a miss too.
    const int separation = lookUp(_byLetter, style, letter);
    return separation != kUnknown ? separation : lookUp(_byPrevious, style, previous);
}

#pragma once

#include <map>
#include <string>

#include "platform/CVSingleton.h"

// Per-style tables of letter-pair separations for the word layout: one keyed
// by the letter being placed, one by the letter before it. Nothing fills
// them, so every look-up answers kUnknown and the layout's spacing applies.
class TracingFontHelper : public CVSingleton<TracingFontHelper> {
public:
    static constexpr int kUnknown = -10000;

    // Clears both tables once; later calls do nothing. No file is read.
    void initFromFiles();
    bool isLoaded() const { return _loaded; }

    // The separation (model units) of the letter, else of the previous
    // letter, in that style; kUnknown when none is stored.
    int getSeparation(const std::string& letter, const std::string& previous, int style) const;

private:
    friend class CVSingleton<TracingFontHelper>;
    TracingFontHelper() = default;

    using Table = std::map<int, std::map<std::string, int>>;
    static int lookUp(const Table& table, int style, const std::string& letter);

    Table _byLetter;
    Table _byPrevious;
    bool _loaded = false;
};

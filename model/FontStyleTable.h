#pragma once

#include <string>

// The fixed properties of one handwriting style.
struct FontStyleInfo {
    int code;
    bool cursive;
    const char* folder;       // folder of its letter models
    const char* prefix;       // prefix of its model file names
    const char* styleString;  // written into reports and picture names
    const char* shortCode;
};

// The table of the 19 handwriting styles (PX_FontStyle 0 to 18).
class FontStyleTable {
public:
    // The style's entry, or nullptr for a code outside the table.
    static const FontStyleInfo* find(int code);
    // Style 4 (French cursive without loops) draws these small letters with
    // the prefix "cursive-sans-boucle".
    static bool isNoLoopLetter(const std::string& letter);
};

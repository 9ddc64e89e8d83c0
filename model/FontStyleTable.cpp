/*
 * Holds a constant table of style properties and looks rows up by code, using the code directly as
 * the array index.
 */
#include "model/FontStyleTable.h"

#include <array>

namespace {

// Each row's code must equal its position, because find does not compare codes. A new style goes
// at the end, with the array size raised to match. Rows 3 and 4 share folder and prefix and differ
// in their last two strings.
constexpr std::array<FontStyleInfo, 19> kStyles = {{
    {0, false, "svg-zb", "zb", "ZB", "zb"},
    {1, false, "svg-dn", "dn", "DN", "dn"},
    {2, false, "svg-hwt", "hwt", "HWT", "hwt"},
    {3, true, "svg-cursive-fr", "cursive", "FRENCH-CURSIVE", "c-fr"},
    {4, true, "svg-cursive-fr", "cursive", "FRENCH-CURSIVE-SANS-BOUCLE", "c-fr2"},
    {5, true, "svg-cursive-dn", "cursive-dn", "cursive-dn", "c-dn"},
    {6, true, "svg-cursive-zb", "cursive-zb", "cursive-zb", "c-zb"},
    {7, false, "svg-sv", "sv", "SV", "sv"},
    {8, false, "svg-uk", "uk", "UK", "uk"},
    {9, false, "svg-jp", "jp", "JA", "jp"},
    {10, true, "svg-cursive-uk", "cursive-uk", "cursive-uk", "c-uk"},
    {11, true, "svg-cursive-hwt", "cursive-hwt", "cursive-hwt", "c-hw"},
    {12, false, "svg-nsw", "nsw", "NSW", "nsw"},
    {13, false, "svg-vic", "vic", "VIC", "vic"},
    {14, false, "svg-fr", "fr", "FR", "fr"},
    {15, false, "svg-vic2", "vic2", "VIC2", "vic2"},
    {16, true, "svg-cursive-jarman", "cursive-jarman", "cursive-jarman", "c-ja"},
    {17, true, "svg-cursive-suisse", "cursive-swiss", "cursive-swiss", "c-sw"},
    {18, false, "svg-swissgerman", "swissgerman", "swissgerman", "swi"},
}};

}  // namespace

const FontStyleInfo* FontStyleTable::find(int code) {
    // Negative codes are refused before the cast to size_t; 18 gives the last row and 19 gives
    // nullptr.
    if (code < 0 || code >= static_cast<int>(kStyles.size())) return nullptr;
    return &kStyles[static_cast<size_t>(code)];
}

// Matches whole strings and case: "b" is true, "B" and "br" are false. The style itself is not
// checked here.
bool FontStyleTable::isNoLoopLetter(const std::string& letter) {
    return letter == "b" || letter == "r" || letter == "v" || letter == "w";
}

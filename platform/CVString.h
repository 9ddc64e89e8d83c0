#pragma once

#include <string>

// Text conversions the native side has no table for.
class CVString {
public:
    // Upper-casing done by the Java side; "" when it cannot be reached.
    static std::string toUpper(const std::string& text);

    // UTF-16 code units of the UTF-8 text, one per element (a surrogate pair
    // above U+FFFF). A malformed sequence becomes U+FFFD.
    static std::u16string utf8ToUtf16(const std::string& text);
    // The inverse; an unpaired surrogate becomes U+FFFD.
    static std::string utf16ToUtf8(const std::u16string& text);

    // The text as a person compares it when sorting: case folded and without
    // accents ("Élodie" -> "elodie"); the text itself when it is no UTF-8.
    static std::string collationKey(const std::string& text);
    // True when a comes before b in a list sorted for people: by collation
    // key, then by bytes, so that the order is total and stable.
    static bool readsBefore(const std::string& a, const std::string& b);
};

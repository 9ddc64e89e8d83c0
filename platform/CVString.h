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
};

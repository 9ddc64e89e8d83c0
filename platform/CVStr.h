#pragma once

#include <string>
#include <vector>

// UTF-8 string functions. Equality, case, trimming and replacement work on the
// NFC form; contains, split, digit and punctuation tests and the letter
// functions work on the bytes as they come. A "letter" is one code point.
class CVStr {
public:
    // NFC form; a byte that does not start a valid UTF-8 sequence becomes U+FFFD.
    static std::string nfc(const std::string& text);
    static bool isEmptyString(const std::string& text);

    static std::string toLower(const std::string& text);
    // NFC form upper-cased by the Java side (CVString::toUpper); where no Java
    // side does it, the same rule here (sharp s becomes "SS").
    static std::string toUpper(const std::string& text);
    // True when lower-casing leaves the text unchanged (text without cased letters counts).
    static bool isLower(const std::string& text);
    static bool isUpper(const std::string& text);

    static bool stringEquals(const std::string& a, const std::string& b);
    static bool stringEqualsIgnoreCase(const std::string& a, const std::string& b);

    // NFC form without leading and trailing blanks, newlines and tabs.
    static std::string trim(const std::string& text);
    // In-place trims by a set of single-byte characters; they return the text.
    static std::string& trimDirect(std::string& text, const char* set);
    static std::string& trimLeftDirect(std::string& text, const char* set);
    static std::string& trimRightDirect(std::string& text, const char* set);

    static bool contains(const std::string& text, const std::string& part);
    // NFC form of the text with every occurrence of `from` replaced by `to`.
    static std::string replace(const std::string& text, const std::string& from, const std::string& to);
    // Replaces in place, left to right, never searching the inserted text; returns the count.
    static int replaceDirect(std::string& text, const std::string& from, const std::string& to, bool onlyFirst);

    // An optionally negative decimal integer.
    static bool isDigit(const std::string& text);
    // Non-empty and made only of ! , . : ; ?
    static bool isPunctuation(const std::string& text);

    // The non-empty pieces between occurrences of the delimiter.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);

    static int numberOfLetter(const std::string& text);
    static std::vector<std::string> lettersOfWord(const std::string& text);
};

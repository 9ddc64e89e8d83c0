/*
 * Compares, changes and splits UTF-8 text. Functions that depend on the meaning of letters first
 * bring the text to NFC, so that an accented letter gives the same result whether it is stored as
 * one code point or as a letter plus a combining mark. Upper-casing goes to the Java side when
 * that has the method and to a local mapping otherwise. The functions ending in Direct change the
 * string they are given; trim and replace apply them to a normalized copy.
 */
#include "platform/CVStr.h"

#include <cstdlib>
#include <cstring>

#include <utf8proc.h>

#include "engine/java/JavaSide.h"
#include "platform/CVCodePoints.h"
#include "platform/CVJavaNames.h"
#include "platform/CVString.h"

namespace {

bool isAscii(const std::string& text) {
    // Read as unsigned char: where plain char is signed, bytes from 0x80 up would be negative and
    // pass as ASCII.
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

std::string sanitized(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    CVCodePoints::forEachReplacing(text, [&](utf8proc_int32_t cp) { CVCodePoints::append(out, cp); });
    return out;
}

std::string lowerCodePoints(const std::string& validText) {
    if (isAscii(validText)) {
        std::string out = validText;
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    std::string out;
    out.reserve(validText.size());
    // One code point maps to exactly one here. The result can leave NFC form, which is why isLower
    // normalizes it again.
    CVCodePoints::forEachReplacing(validText, [&](utf8proc_int32_t cp) { CVCodePoints::append(out, utf8proc_tolower(cp)); });
    return out;
}

// Where no Java side upper-cases: per code point, sharp s as "SS" as Java does.
std::string localUpper(const std::string& validText) {
    std::string out;
    out.reserve(validText.size());
    CVCodePoints::forEachReplacing(validText, [&](utf8proc_int32_t cp) {
        // utf8proc_toupper returns a single code point and cannot give two letters, so this one is
        // handled apart: "straße" becomes "STRASSE".
        if (cp == 0xDF) {
            out += "SS";
        } else {
            CVCodePoints::append(out, utf8proc_toupper(cp));
        }
    });
    return out;
}

// Asked quietly: without a Java side the local mapping serves, no log line.
bool javaSideUpperCases() {
    engine::JavaSide* side = engine::getJavaSide();
    return side && side->hasStaticMethod(CVJava::kStringHelp, "toUpper", "(" CVJAVA_S ")" CVJAVA_S);
}

// Carriage return is not in the set, so trim leaves it in place.
constexpr const char* kBlanks = " \n\t";
constexpr const char* kPunctuation = "!,.:;?";

}  // namespace

std::string CVStr::nfc(const std::string& text) {
    // ASCII is its own NFC form.
    if (isAscii(text)) return text;
    // utf8proc_map fails on malformed UTF-8, so broken bytes are replaced before it sees them.
    const std::string valid = sanitized(text);
    utf8proc_uint8_t* result = nullptr;
    // Without UTF8PROC_NULLTERM the given length counts, so a NUL inside the text does not end it.
    const utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(valid.data()), static_cast<utf8proc_ssize_t>(valid.size()),
                     &result, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // A negative count is an error code. The caller then gets the repaired text without
    // composition; free accepts a null result.
    if (n < 0 || !result) {
        std::free(result);
        return valid;
    }
    // utf8proc allocated the buffer with malloc and leaves it to the caller, so it is copied first
    // and then freed.
    std::string out(reinterpret_cast<const char*>(result), static_cast<size_t>(n));
    std::free(result);
    return out;
}

bool CVStr::isEmptyString(const std::string& text) { return nfc(text).empty(); }

std::string CVStr::toLower(const std::string& text) { return lowerCodePoints(nfc(text)); }

std::string CVStr::toUpper(const std::string& text) {
    const std::string normalized = nfc(text);
    if (javaSideUpperCases()) {
        std::string upper = CVString::toUpper(normalized);
        // An empty answer for a text is no upper-casing: done here instead.
        if (!upper.empty() || normalized.empty()) return upper;
    }
    return localUpper(normalized);
}

bool CVStr::isLower(const std::string& text) {
    const std::string normalized = nfc(text);
    return normalized == nfc(lowerCodePoints(normalized));
}

// The exact opposite of isLower: one capital is enough, so "Ab" is upper, while "123" and the
// empty text are not.
bool CVStr::isUpper(const std::string& text) { return !isLower(text); }

bool CVStr::stringEquals(const std::string& a, const std::string& b) { return nfc(a) == nfc(b); }

bool CVStr::stringEqualsIgnoreCase(const std::string& a, const std::string& b) {
    return stringEquals(toLower(a), toLower(b));
}

std::string CVStr::trim(const std::string& text) {
    std::string out = nfc(text);
    trimDirect(out, kBlanks);
    return out;
}

std::string& CVStr::trimDirect(std::string& text, const char* set) {
    trimLeftDirect(text, set);
    return trimRightDirect(text, set);
}

std::string& CVStr::trimLeftDirect(std::string& text, const char* set) {
    // Without a set nothing is trimmed. The set is matched byte by byte, so a multi-byte character
    // in it could cut other characters apart.
    if (!set || !*set) return text;
    const size_t first = text.find_first_not_of(set);
    text.erase(0, first == std::string::npos ? text.size() : first);
    return text;
}

std::string& CVStr::trimRightDirect(std::string& text, const char* set) {
    if (!set || !*set) return text;
    const size_t last = text.find_last_not_of(set);
    // For "ab  " the last kept byte is at 1, so erasing starts at 2. A text made only of set
    // characters becomes empty.
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

bool CVStr::contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string CVStr::replace(const std::string& text, const std::string& from, const std::string& to) {
    // Only the text is normalized, so `from` must already be in NFC form to match accented
    // letters.
    std::string out = nfc(text);
    replaceDirect(out, from, to, false);
    return out;
}

int CVStr::replaceDirect(std::string& text, const std::string& from, const std::string& to, bool onlyFirst) {
    // An empty `from` matches everywhere, and the loop would never get past the first character of
    // a non-empty text.
    if (from.empty()) return 0;
    int count = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t found = text.find(from, pos);
        if (found == std::string::npos) break;
        if (onlyFirst && count > 0) break;
        text.replace(found, from.size(), to);
        ++count;
        // Continues behind the inserted text: "a" to "aa" in "aba" gives "aabaa" and 2. Searching
        // again from the match would never end.
        pos = found + to.size();
        if (pos >= text.size()) break;
    }
    return count;
}

bool CVStr::isDigit(const std::string& text) {
    const size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    // Refuses both the empty text and a lone "-".
    if (text.size() <= start) return false;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

bool CVStr::isPunctuation(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        // strchr also finds the terminating NUL of the set, so a NUL byte has to be refused first.
        if (c == '\0' || !std::strchr(kPunctuation, c)) return false;
    }
    return true;
}

std::vector<std::string> CVStr::split(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    if (text.empty() || delimiter.empty()) return pieces;
    size_t start = 0;
    // The start may equal the size after a trailing delimiter. "a," split at "," then finds
    // nothing more, and the empty rest is not pushed.
    while (start <= text.size()) {
        const size_t found = text.find(delimiter, start);
        const size_t end = found == std::string::npos ? text.size() : found;
        if (end > start) pieces.push_back(text.substr(start, end - start));
        if (found == std::string::npos) break;
        start = found + delimiter.size();
    }
    return pieces;
}

int CVStr::numberOfLetter(const std::string& text) {
    int count = 0;
    for (unsigned char c : text) {
        if (c == 0) break;
        // Each code point has one byte that is no continuation byte. "é" counts 1 when composed
        // and 2 when stored as "e" plus an accent.
        if (!isContinuation(c)) ++count;
    }
    return count;
}

std::vector<std::string> CVStr::lettersOfWord(const std::string& text) {
    std::vector<std::string> letters;
    std::string current;
    for (unsigned char c : text) {
        if (c == 0) break;
        // A byte that is no continuation opens the next letter, so the bytes collected so far are
        // complete. The last letter has no successor and is pushed after the loop.
        if (!isContinuation(c) && !current.empty()) {
            letters.push_back(current);
            current.clear();
        }
        current.push_back(static_cast<char>(c));
    }
    if (!current.empty()) letters.push_back(current);
    return letters;
}

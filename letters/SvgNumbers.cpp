/*
 * Scans numbers, names and arc flags out of attribute text through one moving pointer into a
 * zero-terminated string. The scanner doesn't copy the text, so the text must outlive it. A failed
 * number or flag read puts the pointer back where it was, which lets a caller try something else
 * at the same place.
 */
#include "letters/SvgNumbers.h"

#include <charconv>
#include <cmath>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Largest magnitude kept; larger values are clamped so that later arithmetic stays finite.
constexpr float kLargest = 1e9f;

}  // namespace

void SvgNumberScanner::skipSpaces() {
    while (isSpace(*_p)) ++_p;
}

void SvgNumberScanner::skipSeparators() {
    skipSpaces();
    if (*_p == ',') {
        ++_p;
        skipSpaces();
    }
}

bool SvgNumberScanner::take(char c) {
    if (*_p != c) return false;
    ++_p;
    return true;
}

std::string SvgNumberScanner::readName() {
    const char* start = _p;
    while (isLetter(*_p)) ++_p;
    return std::string(start, _p);
}

bool SvgNumberScanner::readNumber(float& value) {
    const char* save = _p;
    skipSeparators();
    const char* q = _p;
    bool negative = false;
    if (*q == '+' || *q == '-') {
        negative = *q == '-';
        ++q;
    }
    const char* digits = q;
    bool any = false;
    while (isDigit(*q)) ++q, any = true;
    // A second point ends the number, so "1.5.5" stops after 1.5 and the next call reads .5.
    if (*q == '.' && isDigit(q[1])) {
        ++q;
        while (isDigit(*q)) ++q;
        any = true;
    } else if (*q == '.' && any) {
        ++q;  // "5." is 5
    }
    if (!any) {
        _p = save;
        return false;
    }
    if ((*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        // An "e" without digits after it isn't an exponent: "2em" gives 2 and leaves "em" as the
        // unit.
        if (isDigit(*e)) {
            while (isDigit(*e)) ++e;
            q = e;
        }
    }
    double parsed = 0;
    // Parsing starts after the sign because from_chars rejects a leading plus; the sign is applied
    // at the end.
    auto result = std::from_chars(digits, q, parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small: keep the direction of the value.
        bool tiny = false;
        // The error code doesn't tell overflow from underflow, so the exponent's sign decides:
        // "1e-999" becomes 0 and "1e999" becomes kLargest.
        for (const char* s = digits; s < q; ++s) {
            if (*s == 'e' || *s == 'E') tiny = s[1] == '-';
        }
        parsed = tiny ? 0.0 : kLargest;
    } else if (result.ec != std::errc()) {
        _p = save;
        return false;
    }
    if (!std::isfinite(parsed) || parsed > kLargest) parsed = kLargest;
    value = static_cast<float>(negative ? -parsed : parsed);
    _p = q;
    return true;
}

bool SvgNumberScanner::readFlag(bool& value) {
    const char* save = _p;
    skipSeparators();
    if (*_p == '0' || *_p == '1') {
        value = *_p == '1';
        ++_p;
        return true;
    }
    _p = save;
    return false;
}

bool svgParseNumber(const std::string& text, float& value, std::string* rest) {
    SvgNumberScanner scan(text.c_str());
    scan.skipSpaces();
    if (!scan.readNumber(value)) return false;
    if (rest) {
        std::string tail(scan.position());
        // Only trailing white space is cut: "12 px " leaves " px" with its leading space.
        size_t end = tail.find_last_not_of(" \t\r\n");
        *rest = end == std::string::npos ? std::string() : tail.substr(0, end + 1);
    }
    return true;
}

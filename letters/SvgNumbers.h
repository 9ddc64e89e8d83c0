#pragma once

#include <string>

// Reads the numbers of SVG attributes: "1.5.5" is 1.5 then .5, "-1-2" is -1 then -2,
// "1e-3" one number; commas and white space separate. Never reads past the end.
class SvgNumberScanner {
public:
    explicit SvgNumberScanner(const char* text) : _p(text ? text : "") {}

    bool atEnd() const { return *_p == 0; }
    char peek() const { return *_p; }
    const char* position() const { return _p; }
    void advance() {
        if (*_p) ++_p;
    }
    void skipSpaces();
    // White space and at most one comma.
    void skipSeparators();
    bool take(char c);
    // A run of ASCII letters (function or unit names).
    std::string readName();
    // Skips separators, then reads one number; false (nothing consumed) when none starts here.
    bool readNumber(float& value);
    // An arc flag: a single '0' or '1', which may be followed directly by the next number.
    bool readFlag(bool& value);

private:
    const char* _p;
};

// The number at the start of a text with the rest (a unit) left in rest; false when none.
bool svgParseNumber(const std::string& text, float& value, std::string* rest = nullptr);

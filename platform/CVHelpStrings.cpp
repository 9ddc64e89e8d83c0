/*
 * Offers the string functions of CVStr under CVHelp and adds three list helpers. Most methods pass
 * their arguments straight on, so their treatment of empty text, letters and case is settled in
 * CVStr and has to be changed there. multiSplit builds on CVStr::replace and CVStr::split, while
 * joinVectorString and stringVectorFromValueVector do their own work.
 */
#include "platform/CVHelp.h"
#include "platform/CVStr.h"

bool CVHelp::isEmptyString(const std::string& text) { return CVStr::isEmptyString(text); }
bool CVHelp::stringEquals(const std::string& a, const std::string& b) { return CVStr::stringEquals(a, b); }
bool CVHelp::stringEqualsIgnoreCase(const std::string& a, const std::string& b) {
    return CVStr::stringEqualsIgnoreCase(a, b);
}
bool CVHelp::stringContains(const std::string& text, const std::string& part) { return CVStr::contains(text, part); }
std::string CVHelp::trim(const std::string& text) { return CVStr::trim(text); }
std::string CVHelp::replace(const std::string& text, const std::string& from, const std::string& to) {
    return CVStr::replace(text, from, to);
}
std::string CVHelp::toLower(const std::string& text) { return CVStr::toLower(text); }
std::string CVHelp::toUpper(const std::string& text) { return CVStr::toUpper(text); }
bool CVHelp::isLower(const std::string& text) { return CVStr::isLower(text); }
bool CVHelp::isUpper(const std::string& text) { return CVStr::isUpper(text); }
bool CVHelp::isDigit(const std::string& text) { return CVStr::isDigit(text); }
bool CVHelp::isPunctuation(const std::string& text) { return CVStr::isPunctuation(text); }
std::vector<std::string> CVHelp::split(const std::string& text, const std::string& delimiter) {
    return CVStr::split(text, delimiter);
}
std::vector<std::string> CVHelp::lettersOfWord(const std::string& text) { return CVStr::lettersOfWord(text); }
int CVHelp::numberOfLetter(const std::string& text) { return CVStr::numberOfLetter(text); }

// Turns the later delimiters into the first one and then splits once. "a,b;c" with "," and ";"
// becomes "a,b,c", which is split at ",". With no delimiters the result is an empty list, not the
// whole text.
std::vector<std::string> CVHelp::multiSplit(const std::string& text, const std::vector<std::string>& delimiters) {
    if (delimiters.empty()) return {};
    if (delimiters.size() == 1) return CVStr::split(text, delimiters.front());
    std::string unified = text;
    for (size_t i = 1; i < delimiters.size(); ++i) unified = CVStr::replace(unified, delimiters[i], delimiters.front());
    return CVStr::split(unified, delimiters.front());
}

// Empty pieces are left out together with their separator: "a", "" and "b" joined by "-" give
// "a-b". The result therefore cannot be split back into the same list when a piece was empty.
std::string CVHelp::joinVectorString(const std::vector<std::string>& pieces, const std::string& separator) {
    std::string out;
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        // Testing the output instead of an index keeps a separator from leading when the first
        // pieces are empty.
        if (!out.empty()) out += separator;
        out += piece;
    }
    return out;
}

std::vector<std::string> CVHelp::stringVectorFromValueVector(const engine::ValueVector& values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const engine::Value& value : values) texts.push_back(value.asString());
    return texts;
}

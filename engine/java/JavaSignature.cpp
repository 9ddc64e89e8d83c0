/*
 * Splits a JNI signature in one pass from left to right, with readType taking one descriptor at a
 * time and moving the shared position past it. Malformed text gives a fresh, invalid
 * JavaSignature, so parameters read before the error are dropped.
 */
#include "engine/java/JavaSignature.h"

namespace engine {
namespace {

// Reads one type descriptor at pos; empty when malformed.
std::string readType(const std::string& text, size_t& pos, bool allowVoid) {
    // Kept so that the array brackets stay part of the descriptor: "[[I" comes back whole.
    const size_t start = pos;
    while (pos < text.size() && text[pos] == '[') ++pos;
    if (pos >= text.size()) return {};
    const bool isArray = pos > start;
    const char code = text[pos];
    if (code == 'L') {
        const size_t end = text.find(';', pos);
        // A class descriptor needs its closing semicolon and a name, so "L;" is malformed.
        if (end == std::string::npos || end == pos + 1) return {};
        pos = end + 1;
    } else if (code == 'V') {
        // Void is accepted just as a plain result, not as a parameter or array element.
        if (!allowVoid || isArray) return {};
        ++pos;
    } else if (std::string("ZBCSIJFD").find(code) != std::string::npos) {
        ++pos;
    } else {
        return {};
    }
    return text.substr(start, pos - start);
}

}  // namespace

JavaSignature JavaSignature::parse(const std::string& signature) {
    JavaSignature parsed;
    if (signature.empty() || signature[0] != '(') return parsed;
    size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        std::string type = readType(signature, pos, false);
        if (type.empty()) return JavaSignature();
        parsed.parameters.push_back(std::move(type));
    }
    if (pos >= signature.size()) return JavaSignature();
    ++pos;
    parsed.result = readType(signature, pos, true);
    // Text left after the result is an error: "(I[J)V" parses to I, [J and V, but "(I)VI" is
    // invalid.
    if (parsed.result.empty() || pos != signature.size()) return JavaSignature();
    parsed.valid = true;
    return parsed;
}

}  // namespace engine

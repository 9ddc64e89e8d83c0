#include <charconv>

#include "engine/base/Log.h"
#include "platform/CVHelp.h"

namespace {
// The pair's leading hex digits as a number; 0 when it does not start with one.
unsigned hexPair(const std::string& digits, size_t offset) {
    unsigned value = 0;
    std::from_chars(digits.data() + offset, digits.data() + offset + 2, value, 16);
    return value;
}
}  // namespace

engine::Color4F CVHelp::color4FWithHexString(const std::string& hex) {
    const std::string digits = (!hex.empty() && hex[0] == '#') ? hex.substr(1) : hex;
    if (digits.size() < 6) {
        engine::log("\n## CVERROR::CVHelp::color4FWithHexString needs six hex digits (%s)", hex.c_str());
        return engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f);
    }
    return engine::Color4F(hexPair(digits, 0) / 255.0f, hexPair(digits, 2) / 255.0f, hexPair(digits, 4) / 255.0f, 1.0f);
}

/*
 * Converts text between UTF-8 and UTF-16, asks the Java side for upper case and builds the keys by
 * which lists are sorted. Both conversions go one code point at a time and replace malformed input
 * rather than fail.
 */
#include "platform/CVString.h"

#include <cstdlib>

#include <utf8proc.h>

#include "engine/java/JavaCall.h"
#include "platform/CVCodePoints.h"
#include "platform/CVJavaNames.h"

std::string CVString::toUpper(const std::string& text) {
    return engine::JavaCall::call<std::string>(CVJava::kStringHelp, "toUpper", text);
}

std::u16string CVString::utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    CVCodePoints::forEachReplacing(text, [&](utf8proc_int32_t cp) {
        if (cp >= 0x10000) {
            const utf8proc_int32_t v = cp - 0x10000;
            // For U+1F600, v is 0xF600: the upper bits 0x3D give 0xD83D and the lower ten bits
            // 0x200 give 0xDE00.
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    });
    return out;
}

std::string CVString::utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        utf8proc_int32_t cp = unit;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool lowNext = i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (high && lowNext) {
            cp = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low half is used up as well; otherwise the next round would read it as an
            // unpaired surrogate.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            cp = CVCodePoints::kReplacement;
        }
        CVCodePoints::append(out, cp);
    }
    return out;
}

std::string CVString::collationKey(const std::string& text) {
    utf8proc_uint8_t* mapped = nullptr;
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_CASEFOLD | UTF8PROC_STRIPMARK);
    const utf8proc_ssize_t length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                                 static_cast<utf8proc_ssize_t>(text.size()), &mapped, options);
    std::string key = length >= 0 ? std::string(reinterpret_cast<const char*>(mapped), static_cast<size_t>(length)) : text;
    std::free(mapped);
    return key;
}

bool CVString::readsBefore(const std::string& a, const std::string& b) {
    const std::string keyA = collationKey(a);
    const std::string keyB = collationKey(b);
    // "Elodie" and "Élodie" share the key "elodie", so their bytes decide: 0x45 comes before 0xC3.
    // Two texts are equivalent in this order only when they are identical.
    return keyA != keyB ? keyA < keyB : a < b;
}

#include "platform/LocalizedText.h"

#include <cctype>
#include <cstring>

#include "platform/CVLocalization.h"

namespace {

// Length of the conversion at text[at] ('%' included): flags, width,
// precision, then one conversion letter; 0 when none follows.
size_t conversionLength(const std::string& text, size_t at) {
    size_t end = at + 1;
    while (end < text.size() && (std::strchr("-+ #0.", text[end]) || std::isdigit(static_cast<unsigned char>(text[end])))) {
        ++end;
    }
    while (end < text.size() && std::strchr("lhqLzjt", text[end])) ++end;
    if (end < text.size() && std::strchr("sdifu@xXgGeEc", text[end])) return end - at + 1;
    return 0;
}

}  // namespace

std::string fillPlaceholders(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t length = conversionLength(text, i);
        if (length == 0) {
            out += '%';
            continue;
        }
        if (next < values.size()) out += values[next];
        ++next;
        i += length - 1;
    }
    return out;
}

std::string localizedWith(const std::string& key, const std::vector<std::string>& values) {
    return fillPlaceholders(CVLocalization::getString(key, key), values);
}

#include "platform/LocalizedText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/CVLocalization.h"
#include "platform/CVString.h"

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

// True when the text begins with a vowel or an h, accents aside ("Élodie",
// "Hugo", "Yves"): French elides "de" and "que" before it.
bool beginsWithVowelSound(const std::string& text) {
    const std::string key = CVString::collationKey(text.substr(0, std::min<size_t>(text.size(), 4)));
    return !key.empty() && std::strchr("aeiouyh", key[0]) != nullptr && key[0] != '\0';
}

// "de " and "que " (as words) at the end of out become "d'" and "qu'" before
// such a value: "Rapport de %s" gives "Rapport d'Élodie".
void elideBefore(std::string& out, const std::string& value) {
    if (!beginsWithVowelSound(value)) return;
    for (const char* word : {"de ", "De ", "que ", "Que "}) {
        const size_t length = std::strlen(word);
        if (out.size() < length || out.compare(out.size() - length, length, word) != 0) continue;
        const size_t start = out.size() - length;
        if (start > 0 && std::isalpha(static_cast<unsigned char>(out[start - 1]))) continue;
        out.replace(out.size() - 1, 1, "'");
        out.erase(out.size() - 2, 1);
        return;
    }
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
        if (next < values.size()) {
            elideBefore(out, values[next]);
            out += values[next];
        }
        ++next;
        i += length - 1;
    }
    return out;
}

std::string localizedWith(const std::string& key, const std::vector<std::string>& values) {
    return fillPlaceholders(CVLocalization::getString(key, key), values);
}

/*
 * Looks up child elements and checks, strips or escapes text bound for XML. Checking and stripping
 * the special characters goes letter by letter through one forbidden list, whereas the XML 1.0
 * character rules are applied per code point through isXMLCharacter. A negative code point stands
 * for bytes that are no UTF-8. The functions share no state.
 */
#include "platform/CVXMLHelp.h"

#include <tinyxml2.h>
#include <utf8proc.h>

#include "engine/base/Log.h"
#include "platform/CVCodePoints.h"
#include "platform/CVHelp.h"

namespace {
std::vector<std::string> forbiddenCharacters(bool allowApostrophe) {
    if (allowApostrophe) return {"\"", "&", "<", ">"};
    return {"\"", "'", "&", "<", ">"};
}

// The characters XML 1.0 allows in a document.
bool isXMLCharacter(utf8proc_int32_t cp) {
    // The gaps are deliberate limits of XML 1.0: control characters, the surrogates 0xD800 to
    // 0xDFFF, 0xFFFE and 0xFFFF. A negative code point matches no range either, which is how
    // isValidXMLText rejects broken UTF-8.
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           (cp >= 0x10000 && cp <= 0x10FFFF);
}

bool isForbidden(const std::string& letter, const std::vector<std::string>& forbidden) {
    for (const std::string& character : forbidden) {
        if (CVHelp::stringEquals(letter, character)) return true;
    }
    return false;
}
}  // namespace

std::vector<tinyxml2::XMLElement*> CVXMLHelp::elementsForName(tinyxml2::XMLElement* element, const std::string& name) {
    std::vector<tinyxml2::XMLElement*> elements;
    if (!element) {
        engine::log("\n## CVERROR::CVXMLHelp::elementsForName element==nullptr (%s)", name.c_str());
        return elements;
    }
    // Walks direct children only; an element of that name deeper in the tree is not found.
    for (tinyxml2::XMLElement* child = element->FirstChildElement(name.c_str()); child;
         child = child->NextSiblingElement(name.c_str())) {
        elements.push_back(child);
    }
    return elements;
}

bool CVXMLHelp::validateForXML(const std::string& text, bool allowApostrophe) {
    const std::vector<std::string> forbidden = forbiddenCharacters(allowApostrophe);
    // Looks for the special characters only; control characters and broken UTF-8 are not tested
    // here but in isValidXMLText.
    for (const std::string& letter : CVHelp::lettersOfWord(text)) {
        if (isForbidden(letter, forbidden)) return false;
    }
    return true;
}

std::string CVXMLHelp::removeForbiddenXMLCharacters(const std::string& text, bool allowApostrophe) {
    const std::vector<std::string> forbidden = forbiddenCharacters(allowApostrophe);
    std::string out;
    out.reserve(text.size());
    for (const std::string& letter : CVHelp::lettersOfWord(text)) {
        if (!isForbidden(letter, forbidden)) out += letter;
    }
    return out;
}

bool CVXMLHelp::isValidXMLText(const std::string& text) {
    bool valid = true;
    // The callback can't stop the walk, so the flag is combined with its old value: one bad
    // character keeps it false to the end.
    CVCodePoints::forEach(text, [&](utf8proc_int32_t cp, const char*, size_t) { valid = valid && isXMLCharacter(cp); });
    return valid;
}

bool CVXMLHelp::isPlainAttributeText(const std::string& text) {
    // Goes byte by byte, so an accented letter fails through its UTF-8 bytes (0x80 and up), as do
    // tabs and line feeds. Empty text passes.
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\'' || c == '&' || c == '<' || c == '>') return false;
    }
    return true;
}

std::string CVXMLHelp::xmlText(const std::string& text) {
    // Special characters such as & count as valid and pass unchanged; only escapeForXML writes
    // entities.
    if (isValidXMLText(text)) return text;
    std::string out;
    CVCodePoints::forEach(text, [&](utf8proc_int32_t cp, const char* bytes, size_t length) {
        // A decoded character XML can't hold, such as 0x01, fails both tests and leaves no trace.
        if (cp < 0) out += "\xEF\xBF\xBD";
        else if (isXMLCharacter(cp)) out.append(bytes, length);
    });
    return out;
}

std::string CVXMLHelp::escapeForXML(const std::string& text) {
    std::string out;
    // Only a first estimate, as entities lengthen the text: a<b grows from 3 to 6 bytes.
    out.reserve(text.size());
    CVCodePoints::forEach(text, [&](utf8proc_int32_t cp, const char* bytes, size_t length) {
        // Entities go to the output and are not scanned again, but a second call would escape
        // their & once more, so escape a text just once.
        switch (cp) {
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;  // a raw one is read back as a line feed
            default:
                // Invalid bytes become U+FFFD and characters XML cannot hold are left out,
                // so that the file stays well-formed whatever the text held.
                if (cp < 0) out += "\xEF\xBF\xBD";
                else if (isXMLCharacter(cp)) out.append(bytes, length);
                break;
        }
    });
    return out;
}

bool CVXMLHelp::boolForString(const std::string& text) {
    // The match is exact: "TRUE", "yes" and the empty text give false.
    return text == "1" || text == "true" || text == "True";
}

void CVXMLHelp::logXmlElement(tinyxml2::XMLElement* element) {
    if (!element) return;
    tinyxml2::XMLPrinter printer;
    element->Accept(&printer);
}

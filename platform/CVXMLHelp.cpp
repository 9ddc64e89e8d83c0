#include "platform/CVXMLHelp.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "platform/CVHelp.h"

namespace {
std::vector<std::string> forbiddenCharacters(bool allowApostrophe) {
    if (allowApostrophe) return {"\"", "&", "<", ">"};
    return {"\"", "'", "&", "<", ">"};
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
    for (tinyxml2::XMLElement* child = element->FirstChildElement(name.c_str()); child;
         child = child->NextSiblingElement(name.c_str())) {
        elements.push_back(child);
    }
    return elements;
}

bool CVXMLHelp::validateForXML(const std::string& text, bool allowApostrophe) {
    const std::vector<std::string> forbidden = forbiddenCharacters(allowApostrophe);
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

std::string CVXMLHelp::escapeForXML(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;  // a raw one is read back as a line feed
            default: out += c; break;
        }
    }
    return out;
}

bool CVXMLHelp::boolForString(const std::string& text) {
    return text == "1" || text == "true" || text == "True";
}

void CVXMLHelp::logXmlElement(tinyxml2::XMLElement* element) {
    if (!element) return;
    tinyxml2::XMLPrinter printer;
    element->Accept(&printer);
}

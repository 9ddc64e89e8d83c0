#pragma once

#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

// Helpers shared by the readers and editors of the app's XML files.
class CVXMLHelp {
public:
    // The element's children of that name, in document order (not owned).
    static std::vector<tinyxml2::XMLElement*> elementsForName(tinyxml2::XMLElement* element, const std::string& name);

    // True when the text holds none of " ' & < > (the apostrophe is allowed with the flag).
    static bool validateForXML(const std::string& text, bool allowApostrophe);
    // The text without those characters, the other letters copied byte for byte.
    static std::string removeForbiddenXMLCharacters(const std::string& text, bool allowApostrophe);

    // The text with the five XML special characters (and the carriage return)
    // written as entities, for attribute values and element texts written by hand.
    // Bytes that are no UTF-8 become U+FFFD and characters XML 1.0 cannot hold
    // (control characters, U+FFFE, U+FFFF) are left out: the result is always
    // well-formed.
    static std::string escapeForXML(const std::string& text);
    // The text as XML can hold it: bytes that are no UTF-8 become U+FFFD and
    // characters XML 1.0 cannot hold are left out (what escapeForXML writes).
    static std::string xmlText(const std::string& text);
    // True when the text is valid UTF-8 made only of characters XML 1.0 allows.
    static bool isValidXMLText(const std::string& text);
    // True when the text is printable ASCII without the five special characters:
    // it can be written as it is.
    static bool isPlainAttributeText(const std::string& text);

    // True for "1", "true" or "True".
    static bool boolForString(const std::string& text);

    // Debug aid: renders the element into memory and discards it.
    static void logXmlElement(tinyxml2::XMLElement* element);
};

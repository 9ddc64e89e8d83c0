#pragma once

#include <cstring>
#include <string>

#include "platform/CVXMLHelp.h"

// Appends an attribute value with the five XML characters escaped. Most texts
// (tracing strings, names) hold none of them and are copied in one piece.
inline void appendEscapedXML(std::string& out, const std::string& text) {
    if (std::strcspn(text.c_str(), "\"'&<>") == text.size()) {
        out += text;
    } else {
        out += CVXMLHelp::escapeForXML(text);
    }
}

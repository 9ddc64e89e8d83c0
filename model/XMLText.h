#pragma once

#include <string>

#include "platform/CVXMLHelp.h"

// Appends an attribute value escaped (CVXMLHelp::escapeForXML). Most texts
// (tracing strings, names) are plain ASCII and are copied in one piece.
inline void appendEscapedXML(std::string& out, const std::string& text) {
    if (CVXMLHelp::isPlainAttributeText(text)) {
        out += text;
    } else {
        out += CVXMLHelp::escapeForXML(text);
    }
}

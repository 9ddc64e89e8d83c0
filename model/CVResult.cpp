/*
 * Writes a result step as one self-closing XML element, escaping its three texts but not the
 * indent; appendXML adds to the caller's string, so several steps can share one buffer.
 */
#include "model/CVResult.h"

#include "model/XMLText.h"

CVResult* CVResult::create() { return engine::createDefault<CVResult>(); }

std::string CVResult::toXML(const std::string& indent) const {
    std::string xml;
    appendXML(xml, indent);
    return xml;
}

void CVResult::appendXML(std::string& out, const std::string& indent) const {
    out += indent;
    out += "<aResult name=\"";
    appendEscapedXML(out, name);
    out += "\" result=\"";
    appendEscapedXML(out, result);
    out += "\" details=\"";
    appendEscapedXML(out, details);
    out += "\"/>";
}

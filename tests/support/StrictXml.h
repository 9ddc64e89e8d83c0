#pragma once

// A conforming XML parser (libxml2, no recovery): the app's lenient reader
// takes files that other readers of the user's folder would reject.
#include <libxml/parser.h>

#include <string>

inline bool isWellFormedXml(const std::string& text) {
    xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), "file.xml", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document) return false;
    xmlFreeDoc(document);
    return true;
}

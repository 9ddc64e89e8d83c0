/*
 * Loads text bitmap fonts and answers glyph and kerning lookups. getOrLoad resolves the file name,
 * returns the cached configuration for that full path, or parses the text with initWithText and
 * caches the result. Parsing goes line by line: the first word selects the record and the field
 * helpers pick key=value pairs from it. Failed fonts are not cached, so a later call tries them
 * again.
 */
#include "engine/render/BMFont.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Map.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Allocated once and not deleted, so no destructor of the map runs at program exit.
Map<std::string, BMFontConfiguration*>& cache() {
    static auto* map = new Map<std::string, BMFontConfiguration*>();
    return *map;
}

// The value of key=value on a line; quoted values lose their quotes.
std::string field(const std::string& line, const std::string& key) {
    std::string pattern = " " + key + "=";
    // The added space lets a key match at the start of the line and stops "x" from matching inside
    // a longer key that ends in x.
    size_t at = (" " + line).find(pattern);
    if (at == std::string::npos) return std::string();
    // Less one, because at counts in the padded copy. For "char id=65" and key "id", at is 5 and
    // the pattern has 4 characters, so start is 8, the index of the 6.
    size_t start = at + pattern.size() - 1;
    if (start < line.size() && line[start] == '"') {
        // A quoted value may contain spaces. Without a closing quote it runs to the end of the
        // line.
        size_t end = line.find('"', start + 1);
        return line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    size_t end = line.find_first_of(" \t\r", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int intField(const std::string& line, const std::string& key) {
    std::string v = field(line, key);
    // stoi throws on text that isn't a number or doesn't fit an int; both read as 0, like a
    // missing field.
    try {
        return v.empty() ? 0 : std::stoi(v);
    } catch (...) {
        return 0;
    }
}

// The word must be followed by a space or the end of the line, so "char" doesn't match a "chars"
// line, nor "kerning" a "kernings" line.
bool startsWith(const std::string& line, const char* word) {
    std::string w(word);
    return line.compare(0, w.size(), w) == 0 && (line.size() == w.size() || line[w.size()] == ' ');
}

}  // namespace

BMFontConfiguration* BMFontConfiguration::getOrLoad(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(fntFile);
    if (full.empty()) {
        log("\n## ERROR::BMFontConfiguration::getOrLoad file not found %s", fntFile.c_str());
        return nullptr;
    }
    // Keyed by the resolved path, so different names for one file share a configuration.
    if (BMFontConfiguration* config = cache().at(full)) return config;
    std::string text = files->getStringFromFile(full);
    size_t slash = full.find_last_of('/');
    // Keeps the trailing slash, so the page name can be appended directly: "/fonts/a.fnt" gives
    // "/fonts/".
    std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    auto* config = new BMFontConfiguration();
    if (!config->initWithText(text, folder)) {
        log("\n## ERROR::BMFontConfiguration::getOrLoad bad font file %s", fntFile.c_str());
        config->release();
        return nullptr;
    }
    cache().insert(full, config);
    // Gives up the reference from new. The caller gets a pointer it doesn't own and must retain it
    // to keep it past purgeCache.
    config->release();
    return config;
}

void BMFontConfiguration::purgeCache() { cache().clear(); }

bool BMFontConfiguration::initWithText(const std::string& text, const std::string& folder) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (startsWith(line, "info")) {
            // The size may be negative in the file; -32 is kept as 32.
            _fontSize = std::abs(intField(line, "size"));
        } else if (startsWith(line, "common")) {
            _lineHeight = intField(line, "lineHeight");
            _base = intField(line, "base");
        } else if (startsWith(line, "page")) {
            // Other pages are skipped, though each glyph still records its page number.
            if (intField(line, "id") == 0) {
                std::string file = field(line, "file");
                // The page is a plain name next to the font; no path may lead elsewhere.
                if (file.find("..") != std::string::npos || (!file.empty() && file[0] == '/')) {
                    log("\n## ERROR::BMFontConfiguration::initWithText refused page file %s", file.c_str());
                    return false;
                }
                _pagePath = folder + file;
            }
        } else if (startsWith(line, "char")) {
            Glyph g;
            char32_t id = static_cast<char32_t>(intField(line, "id"));
            g.x = intField(line, "x");
            g.y = intField(line, "y");
            g.width = intField(line, "width");
            g.height = intField(line, "height");
            g.xOffset = intField(line, "xoffset");
            g.yOffset = intField(line, "yoffset");
            g.xAdvance = intField(line, "xadvance");
            g.page = intField(line, "page");
            // A repeated id replaces the earlier glyph.
            _glyphs[id] = g;
        } else if (startsWith(line, "kerning")) {
            // The order of the pair matters: A before V is a different entry from V before A.
            _kernings[{static_cast<char32_t>(intField(line, "first")), static_cast<char32_t>(intField(line, "second"))}] =
                intField(line, "amount");
        }
    }
    // A font needs at least one glyph and a page path; the metrics may be missing and stay 0.
    return !_glyphs.empty() && !_pagePath.empty();
}

const BMFontConfiguration::Glyph* BMFontConfiguration::glyph(char32_t c) const {
    auto it = _glyphs.find(c);
    // Points into _glyphs, so it must not outlive this configuration.
    return it == _glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerning(char32_t first, char32_t second) const {
    auto it = _kernings.find({first, second});
    // An unlisted pair gives 0, so the result can be added to an advance without a check.
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace engine

/*
 * Turns the text of a vector font into strokes that are looked up by character. load reads the
 * whole file and passes it to parse, which first glues wrapped lines into full records and then
 * decodes them in order, giving each the next character from the blank on. A record that fails to
 * decode empties the font.
 */
#include "tools/letters/Hershey.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace letters {

namespace {

// A record: 5 columns of glyph number, 3 of vertex count, then two characters per vertex (the first
// pair the bearings, " R" a pen lift). Long records continue on the next lines.
bool parseRecord(const std::string& rec, HersheyGlyph& g) {
    if (rec.size() < 10) return false;
    int count = 0;
    try {
        count = std::stoi(rec.substr(5, 3));
    } catch (...) {
        return false;
    }
    // The count includes the bearing pair, so 1 is a glyph without strokes and 3 needs 8 + 6 = 14
    // characters.
    if (count < 1 || rec.size() < 8 + 2 * static_cast<size_t>(count)) return false;
    // The character R is zero: 'M' gives -5 and 'W' gives 5.
    auto coord = [](char c) { return static_cast<double>(c - 'R'); };
    g.left = coord(rec[8]);
    g.right = coord(rec[9]);
    Stroke cur;
    for (int i = 1; i < count; ++i) {
        char cx = rec[8 + 2 * i], cy = rec[9 + 2 * i];
        if (cx == ' ' && cy == 'R') {
            if (!cur.empty()) g.strokes.push_back(cur);
            cur.clear();
        } else {
            cur.push_back({coord(cx), coord(cy)});
        }
    }
    if (!cur.empty()) g.strokes.push_back(cur);
    return true;
}

}  // namespace

bool HersheyFont::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str());
}

bool HersheyFont::parse(const std::string& text) {
    glyphs_.clear();
    std::vector<std::string> records;
    std::string cur;
    std::istringstream in(text);
    std::string line;
    auto complete = [](const std::string& r) {
        if (r.size() < 8) return false;
        try {
            return r.size() - 8 >= 2 * static_cast<size_t>(std::stoi(r.substr(5, 3)));
        } catch (...) {
            return true;  // let parseRecord refuse it
        }
    };
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so a '\r' left in would count as coordinate data.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        cur += line;
        if (complete(cur)) {
            records.push_back(cur);
            cur.clear();
        }
    }
    char c = ' ';
    for (const std::string& r : records) {
        HersheyGlyph g;
        if (!parseRecord(r, g)) {
            glyphs_.clear();
            return false;
        }
        glyphs_[c] = g;
        // Stopping at '~' keeps at most 95 glyphs and ignores later records.
        if (c == '~') break;
        ++c;
    }
    return !glyphs_.empty();
}

const HersheyGlyph* HersheyFont::glyph(char c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace letters

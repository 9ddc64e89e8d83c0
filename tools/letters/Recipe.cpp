/*
 * Interprets the small language that rebuilds a glyph from its source strokes. applyRecipe splits
 * the text at commas into strokes and at '+' into parts, parsePart reads each part with its
 * optional '~', range and 'd', and the parts are joined in order. Any malformed part or bad index
 * makes the whole recipe fail.
 */
#include "tools/letters/Recipe.h"

#include <cctype>
#include <vector>

namespace letters {

namespace {

std::vector<std::string> splitOn(const std::string& s, char sep) {
    // Keeps empty pieces (also a trailing one), so that "0+" or "0," are seen as malformed.
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == sep) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

// Moves pos past the number it reads; a lone '-' is refused.
bool parseInt(const std::string& s, size_t& pos, long& v) {
    size_t start = pos;
    if (pos < s.size() && s[pos] == '-') ++pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos == start || (pos == start + 1 && s[start] == '-')) return false;
    v = std::stol(s.substr(start, pos - start));
    return true;
}

bool parsePart(const Strokes& source, const std::string& part, Stroke& out) {
    size_t pos = 0;
    bool reverse = false;
    if (pos < part.size() && part[pos] == '~') {
        reverse = true;
        ++pos;
    }
    long index = 0;
    if (!parseInt(part, pos, index) || index < 0 || index >= static_cast<long>(source.size())) return false;
    Stroke s = source[static_cast<size_t>(index)];
    if (pos < part.size() && part[pos] == '[') {
        long from = 0, to = -1;
        ++pos;
        if (!parseInt(part, pos, from) || pos >= part.size() || part[pos] != ':') return false;
        ++pos;
        if (!parseInt(part, pos, to) || pos >= part.size() || part[pos] != ']') return false;
        ++pos;
        // Both ends are included and negative ones count from the end: with 5 points, [1:-1] gives
        // points 1 to 4.
        long n = static_cast<long>(s.size());
        if (to < 0) to += n;
        if (from < 0) from += n;
        if (from < 0 || to < 0 || from >= n || to >= n || from > to) return false;
        s = Stroke(s.begin() + from, s.begin() + to + 1);
    }
    if (pos < part.size() && part[pos] == 'd') {
        s = dotTick(s, 1.2);
        ++pos;
    }
    if (pos != part.size()) return false;
    // Reversal comes last, so ~0[0:1] cuts out points 0 and 1 first and then runs from 1 to 0.
    out = reverse ? reversed(s) : s;
    return true;
}

}  // namespace

// Only the middle of the dot is used: around (0, -8) with size 1.2 the tick runs from (0.24, -8.6)
// down to (-0.24, -7.4).
Stroke dotTick(const Stroke& dot, double size) {
    Pt c = bounds(dot).center();
    return {{c.x + size * 0.2, c.y - size / 2}, {c.x - size * 0.2, c.y + size / 2}};
}

bool applyRecipe(const Strokes& source, const std::string& recipe, Strokes& out) {
    // Because this empties out first, source must be a different object. On failure out stays
    // empty, as strokes gather in built until all have parsed.
    out.clear();
    Strokes built;
    for (const std::string& strokeSpec : splitOn(recipe, ',')) {
        Stroke stroke;
        bool any = false;
        for (const std::string& partSpec : splitOn(strokeSpec, '+')) {
            Stroke part;
            if (!parsePart(source, partSpec, part)) return false;
            stroke = joined(stroke, part);
            any = true;
        }
        if (!any || stroke.size() < 2) return false;
        built.push_back(stroke);
    }
    if (built.empty()) return false;
    out = built;
    return true;
}

}  // namespace letters

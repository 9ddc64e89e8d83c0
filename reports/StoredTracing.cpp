/*
 * Turns the text of a stored tracing into strokes of points and measures them. splitStoredParts
 * cuts the text into parts, readStoredStrokes parses one part in a single pass, and
 * boundsOfStrokes works on its result. Bad numbers become 0 instead of stopping the reading.
 */
#include "reports/StoredTracing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr size_t kMaxFieldLength = 24;

// Cuts the field to 24 characters before parsing. An empty or unreadable field counts as 0 and
// still takes its place, so the x, y pairing of the later fields holds.
float fieldValue(const std::string& text, size_t begin, size_t end) {
    std::string field = text.substr(begin, std::min(end - begin, kMaxFieldLength));
    const double value = std::atof(field.c_str());
    // "nan", "inf" and overflowing numbers would poison every measure.
    return std::isfinite(value) && std::fabs(value) < 1e9 ? static_cast<float>(value) : 0.0f;
}

}  // namespace

std::vector<std::string> splitStoredParts(const std::string& text) {
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t at = text.find("||"); at != std::string::npos; at = text.find("||", begin)) {
        parts.push_back(text.substr(begin, at - begin));
        begin = at + 2;
    }
    // The rest after the last "||" is a part too, so even an empty text gives one part.
    parts.push_back(text.substr(begin));
    return parts;
}

TracingStrokes readStoredStrokes(const std::string& text) {
    TracingStrokes strokes;
    if (text.empty()) return strokes;
    TracingStroke current;
    bool hasX = false;
    float x = 0;
    size_t fieldStart = 0;
    auto takeField = [&](size_t end) {
        float value = fieldValue(text, fieldStart, end);
        if (!hasX) {
            x = value;
            hasX = true;
        } else {
            current.emplace_back(x, value);
            hasX = false;
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ',' && c != ';') continue;
        // "1,2,3;4,5" gives the strokes {(1,2)} and {(4,5)}: the 3 is an x still waiting for its y
        // when the ";" comes.
        takeField(i);
        fieldStart = i + 1;
        if (c == ';') {
            strokes.push_back(std::move(current));
            // The content of a moved-from vector is unspecified, so it is cleared before reuse.
            current.clear();
            hasX = false;
        }
    }
    if (fieldStart < text.size()) takeField(text.size());
    strokes.push_back(std::move(current));
    return strokes;
}

std::optional<std::array<float, 4>> boundsOfStrokes(const TracingStrokes& strokes) {
    std::optional<std::array<float, 4>> bounds;
    for (const TracingStroke& stroke : strokes) {
        for (const engine::Vec2& p : stroke) {
            // Starting from the first point, not from zeros, keeps the origin out of the bounds.
            if (!bounds) bounds = std::array<float, 4>{p.x, p.x, p.y, p.y};
            auto& b = *bounds;
            b[0] = std::min(b[0], p.x);
            b[1] = std::max(b[1], p.x);
            b[2] = std::min(b[2], p.y);
            b[3] = std::max(b[3], p.y);
        }
    }
    return bounds;
}

// Any bytes as a stored tracing: split into parts, read back into strokes and measured.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "reports/StoredTracing.h"

// Needs no model or folders: the text stays in memory, and a broken rule aborts directly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& part : splitStoredParts(text)) {
        const TracingStrokes strokes = readStoredStrokes(part);
        if (auto bounds = boundsOfStrokes(strokes)) {
            // Bounds come as two low and high pairs. NaN would slip through these comparisons, so
            // each point is also tested for being finite below.
            if ((*bounds)[0] > (*bounds)[1] || (*bounds)[2] > (*bounds)[3]) std::abort();
        }
        for (const TracingStroke& stroke : strokes) {
            for (const engine::Vec2& p : stroke) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
            }
        }
    }
    return 0;
}

// Any bytes as a stored tracing: split into parts and read back into strokes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "reports/StoredTracing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& part : splitStoredParts(text)) {
        for (const TracingStroke& stroke : readStoredStrokes(part)) {
            for (const engine::Vec2& p : stroke) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
            }
        }
    }
    return 0;
}

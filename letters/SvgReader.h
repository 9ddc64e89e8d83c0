#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "letters/SvgImage.h"

// Reads the geometry of an SVG document: its size in pixels at 96 dpi, and
// every path, line, polyline, polygon, rect, circle and ellipse as cubic
// subpaths in image pixels (nested groups, transforms and the viewBox applied).
//
// The text is read from a copy; the caller's bytes are never changed. Empty
// text gives an empty image (0 x 0, no shape); text that is not XML gives
// nullptr. Faults inside a document (bad numbers, unknown transforms, broken
// path data) keep what could be read before them. Every fault is logged.
class SvgReader {
public:
    static std::unique_ptr<SvgImage> parse(const char* text, size_t size);
    static std::unique_ptr<SvgImage> parse(const std::string& text) { return parse(text.data(), text.size()); }
};

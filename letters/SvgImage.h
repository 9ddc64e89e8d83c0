#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How a shape's outline or inside is painted.
struct SvgPaint {
    enum class Type { None, Color, Gradient };
    Type type = Type::None;
    uint32_t rgba = 0x000000ff;  // 0xRRGGBBAA; a gradient keeps its first stop colour
    bool isSet() const { return type != Type::None; }
};

enum class SvgLineCap { Butt, Round, Square };
enum class SvgLineJoin { Miter, Round, Bevel };
enum class SvgFillRule { NonZero, EvenOdd };

// One subpath in image pixels: the first point, then three points (control 1,
// control 2, end) per cubic segment. Lines, arcs and quadratics are cubics too.
struct SvgPath {
    std::vector<float> pts;  // x0, y0, x1, y1, ...
    bool closed = false;
    float bounds[4] = {0, 0, 0, 0};  // minx, miny, maxx, maxy of the curves

    int npts() const { return static_cast<int>(pts.size() / 2); }
    int segmentCount() const { return npts() > 1 ? (npts() - 1) / 3 : 0; }
};

// One drawn element with its paint and its subpaths.
struct SvgShape {
    std::string id;
    SvgPaint fill;
    SvgPaint stroke;
    float opacity = 1.0f;
    float strokeWidth = 1.0f;  // in image pixels (scaled by the element's transform)
    float miterLimit = 4.0f;
    SvgLineCap lineCap = SvgLineCap::Butt;
    SvgLineJoin lineJoin = SvgLineJoin::Miter;
    SvgFillRule fillRule = SvgFillRule::NonZero;
    bool visible = true;  // false for display:none or visibility:hidden
    float bounds[4] = {0, 0, 0, 0};
    std::vector<SvgPath> paths;
};

// A parsed document: its size in pixels at 96 dpi and its shapes in file order.
struct SvgImage {
    float width = 0;
    float height = 0;
    std::vector<SvgShape> shapes;
};

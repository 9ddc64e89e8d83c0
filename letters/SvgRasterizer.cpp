/*
 * Draws parsed shapes with cairo into a temporary surface and returns plain RGBA bytes, which a
 * separate step can encode as PNG. Shapes are painted in list order, so later ones cover earlier
 * ones, and within a shape the fill comes before the stroke. Cairo stores colours multiplied by
 * alpha, so the pixels are converted back before they leave. PNG compression goes through a zlib
 * function plugged into stb.
 */
#include "letters/SvgRasterizer.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

#include <zlib.h>

namespace {

// stb's own deflate is slow; thumbnails live only a moment, so zlib at its fastest level does.
unsigned char* deflateFast(unsigned char* data, int length, int* outLength, int /*quality*/) {
    // compressBound gives the worst-case size, so data that doesn't shrink still fits.
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(malloc(size));
    if (!out || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        free(out);
        *outLength = 0;
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    // The buffer must come from malloc, as stb takes it over and releases it with its default
    // free.
    return out;
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
// stb reads this macro while its implementation is compiled, so it must be defined before the
// include.
#define STBIW_ZLIB_COMPRESS deflateFast
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

void setSource(cairo_t* cr, const SvgPaint& paint, float opacity) {
    uint32_t c = paint.rgba;
    // The colour's own alpha is multiplied by the shape's opacity: 0xff000080 at opacity 0.5 gives
    // an alpha of about 0.25. A gradient is painted flat in the one colour it keeps.
    cairo_set_source_rgba(cr, ((c >> 24) & 0xff) / 255.0, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                          (c & 0xff) / 255.0 * opacity);
}

cairo_line_cap_t cairoCap(SvgLineCap cap) {
    switch (cap) {
        case SvgLineCap::Round: return CAIRO_LINE_CAP_ROUND;
        case SvgLineCap::Square: return CAIRO_LINE_CAP_SQUARE;
        default: return CAIRO_LINE_CAP_BUTT;
    }
}

cairo_line_join_t cairoJoin(SvgLineJoin join) {
    switch (join) {
        case SvgLineJoin::Round: return CAIRO_LINE_JOIN_ROUND;
        case SvgLineJoin::Bevel: return CAIRO_LINE_JOIN_BEVEL;
        default: return CAIRO_LINE_JOIN_MITER;
    }
}

void addPaths(cairo_t* cr, const SvgShape& shape, float tx, float ty, float scale) {
    for (const SvgPath& path : shape.paths) {
        const std::vector<float>& p = path.pts;
        if (p.size() < 2) continue;
        auto X = [&](size_t i) { return static_cast<double>(p[i]) * scale + tx; };
        auto Y = [&](size_t i) { return static_cast<double>(p[i]) * scale + ty; };
        cairo_move_to(cr, X(0), Y(1));
        for (int s = 0; s < path.segmentCount(); ++s) {
            // Skips the first point, already used by the move: segment 0 reads floats 2 to 7,
            // segment 1 floats 8 to 13.
            size_t k = static_cast<size_t>(s) * 6 + 2;
            cairo_curve_to(cr, X(k), Y(k + 1), X(k + 2), Y(k + 3), X(k + 4), Y(k + 5));
        }
        // Closing joins the last and first segments with the line join; otherwise the stroke would
        // show two caps there, even with equal end points.
        if (path.closed) cairo_close_path(cr);
    }
}

void drawShape(cairo_t* cr, const SvgShape& shape, float tx, float ty, float scale) {
    // All subpaths go into one cairo path, so the fill rule can cut holes where they overlap.
    addPaths(cr, shape, tx, ty, scale);
    if (shape.fill.isSet()) {
        cairo_set_fill_rule(cr, shape.fillRule == SvgFillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                       : CAIRO_FILL_RULE_WINDING);
        setSource(cr, shape.fill, shape.opacity);
        // The path is preserved because the stroke below reuses it.
        cairo_fill_preserve(cr);
    }
    double width = static_cast<double>(shape.strokeWidth) * scale;
    // The width is tested after scaling, so a stroke that shrinks to almost nothing is left out.
    if (shape.stroke.isSet() && width > 0.01) {
        setSource(cr, shape.stroke, shape.opacity);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, cairoCap(shape.lineCap));
        cairo_set_line_join(cr, cairoJoin(shape.lineJoin));
        cairo_set_miter_limit(cr, shape.miterLimit);
        cairo_stroke_preserve(cr);
    }
    // Preserved paths stay in the context; without this the next shape would be drawn together
    // with this one.
    cairo_new_path(cr);
}

}  // namespace

void SvgRasterizer::unpremultiplyArgb(const unsigned char* argb, int width, int height, int stride,
                                      std::vector<unsigned char>& rgba) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    unsigned char* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride, which may be larger than width * 4, while the output is packed
        // without gaps.
        const unsigned char* row = argb + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x, out += 4) {
            uint32_t px;
            // The pixel is a 32-bit value in native byte order, so shifts on the copied value give
            // the channels on any platform.
            std::memcpy(&px, row + static_cast<size_t>(x) * 4, 4);
            uint32_t a = px >> 24;
            uint32_t c[3] = {(px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff};
            for (int i = 0; i < 3; ++i) {
                // Adding a / 2 rounds to nearest: colour 64 at alpha 128 becomes 16384 / 128 =
                // 128. Zero alpha has no colour to recover and would divide by zero.
                out[i] = a == 0 ? 0 : static_cast<unsigned char>(std::min<uint32_t>(255, (c[i] * 255 + a / 2) / a));
            }
            out[3] = static_cast<unsigned char>(a);
        }
    }
}

bool SvgRasterizer::rasterize(const SvgImage& image, float tx, float ty, float scale, int width, int height,
                              std::vector<unsigned char>& rgba) {
    rgba.clear();
    // The output was cleared before this test, so a failed call leaves an empty buffer and not an
    // old picture.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !std::isfinite(scale) ||
        !std::isfinite(tx) || !std::isfinite(ty)) {
        engine::log("\n## CVERROR::SvgRasterizer::rasterize cannot draw %d x %d at scale %f", width, height,
                    static_cast<double>(scale));
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        engine::log("\n## CVERROR::SvgRasterizer::rasterize no surface of %d x %d", width, height);
        // Cairo returns an error object rather than null on failure, and destroying it is allowed.
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    for (const SvgShape& shape : image.shapes) {
        if (shape.visible) drawShape(cr, shape, tx, ty, scale);
    }
    cairo_destroy(cr);
    // Pending drawing must reach the memory before its bytes are read directly, and the surface
    // must live until the conversion is done.
    cairo_surface_flush(surface);
    unpremultiplyArgb(cairo_image_surface_get_data(surface), width, height, cairo_image_surface_get_stride(surface),
                      rgba);
    cairo_surface_destroy(surface);
    return true;
}

std::vector<unsigned char> SvgRasterizer::encodePng(const std::vector<unsigned char>& rgba, int width, int height) {
    std::vector<unsigned char> png;
    // A buffer shorter than the stated size gives an empty result, as the encoder would otherwise
    // read past its end.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return png;
    int length = 0;
    unsigned char* bytes = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &length);
    if (bytes && length > 0) png.assign(bytes, bytes + length);
    // The bytes are copied into the vector first, then stb's buffer is released; after a failed
    // encoding it is null, which free accepts.
    STBIW_FREE(bytes);
    return png;
}

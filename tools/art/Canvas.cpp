/*
 * Draws shapes and text on an in-memory cairo image and encodes it as PNG. Shape methods replace
 * the current path, and the fill and stroke methods paint it. Painting uses the path up unless
 * preserve is set, so each further paint needs a new shape or a preserved one. Text takes the same
 * route: the font is fitted and set, the letters become a path, and that path is outlined and
 * filled. Coordinates are pixels with y growing downwards, and all canvases share one table of
 * font faces.
 */
#include "tools/art/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Faces are loaded once from the DejaVu files and kept for the whole run (the tool is short-lived;
// everything stays reachable from this table).
struct FontBook {
    FT_Library library = nullptr;
    std::map<Face, cairo_font_face_t*> faces;

    cairo_font_face_t* get(Face face) {
        auto it = faces.find(face);
        if (it != faces.end()) return it->second;
        cairo_font_face_t* result = nullptr;
        // The library is started by the first face asked for and reused by later ones.
        if (library || FT_Init_FreeType(&library) == 0) {
            FT_Face ft = nullptr;
            if (FT_New_Face(library, fontFile(face).c_str(), 0, &ft) == 0) {
                result = cairo_ft_font_face_create_for_ft_face(ft, 0);
            } else {
                std::fprintf(stderr, "\n## ERROR::Canvas::font can't open %s\n", fontFile(face).c_str());
            }
        }
        // A generic system face stands in, so that drawing can go on without the file.
        if (!result) result = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                         CAIRO_FONT_WEIGHT_BOLD);
        // The substitute is stored as well, so a file that can't be opened is tried and reported
        // once per face.
        faces[face] = result;
        return result;
    }
};

FontBook& fonts() {
    static FontBook book;
    return book;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // Cairo delivers the PNG in several pieces, so each one is added to the end.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string fontFile(Face face) {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    switch (face) {
    case Face::Sans: return dir + "DejaVuSans.ttf";
    case Face::SansBold: return dir + "DejaVuSans-Bold.ttf";
    case Face::SerifBold: return dir + "DejaVuSerif-Bold.ttf";
    case Face::MonoBold: return dir + "DejaVuSansMono-Bold.ttf";
    }
    return dir + "DejaVuSans-Bold.ttf";
}

// A width or height below 1 is raised to 1, and the getters of the surface report that size.
Canvas::Canvas(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height)), _cr(cairo_create(_surface)) {
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) {
    roundedRectCorners(x, y, w, h, radius, true, true, true, true);
}

void Canvas::shadowedRoundedRect(double x, double y, double w, double h, double radius, double dx, double dy,
                                 double alpha) {
    // Only the shadow is painted here. The unshifted shape is left as the current path for the
    // caller to fill or stroke.
    roundedRect(x + dx, y + dy, w, h, radius);
    fill(color::kBlack, alpha);
    roundedRect(x, y, w, h, radius);
}

void Canvas::roundedRectCorners(double x, double y, double w, double h, double radius, bool tl, bool tr,
                                bool br, bool bl) {
    // Limits the radius to half the shorter side, so that corner arcs don't overlap: a 100 by 20
    // box with radius 30 gets 10.
    double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_path(_cr);
    // With y pointing down, growing angles run clockwise, so this arc goes from the left edge to
    // the top. Cairo joins each following arc to the last point with a straight line, which draws
    // the sides.
    if (tl) cairo_arc(_cr, x + r, y + r, r, kPi, 1.5 * kPi);
    else cairo_move_to(_cr, x, y);
    if (tr) cairo_arc(_cr, x + w - r, y + r, r, 1.5 * kPi, 2 * kPi);
    else cairo_line_to(_cr, x + w, y);
    if (br) cairo_arc(_cr, x + w - r, y + h - r, r, 0, 0.5 * kPi);
    else cairo_line_to(_cr, x + w, y + h);
    if (bl) cairo_arc(_cr, x + r, y + h - r, r, 0.5 * kPi, kPi);
    else cairo_line_to(_cr, x, y + h);
    cairo_close_path(_cr);
}

void Canvas::circle(double cx, double cy, double radius) {
    // Without a fresh path, cairo_arc would draw a line from the old current point to the circle.
    cairo_new_path(_cr);
    cairo_arc(_cr, cx, cy, radius, 0, 2 * kPi);
    cairo_close_path(_cr);
}

void Canvas::star(double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_path(_cr);
    // Even steps are tips and odd ones notches: five points give ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        double radius = (i % 2 == 0) ? outer : inner;
        // The quarter turn back puts the first tip straight up when rotation is 0.
        double a = rotation - kPi / 2 + i * kPi / points;
        double x = cx + radius * std::cos(a);
        double y = cy + radius * std::sin(a);
        if (i == 0) cairo_move_to(_cr, x, y);
        else cairo_line_to(_cr, x, y);
    }
    cairo_close_path(_cr);
}

void Canvas::heart(double cx, double cy, double size) {
    // Two lobes and a point, fitted in a box of side `size` centred on (cx, cy).
    double s = size / 2;
    cairo_new_path(_cr);
    cairo_move_to(_cr, cx, cy + s * 0.95);
    // Runs from the bottom point up the left side to the notch; the next curve mirrors it. With
    // size 100 the point lies 47.5 below the centre and the notch 22.5 above it.
    cairo_curve_to(_cr, cx - s * 1.6, cy - s * 0.05, cx - s * 0.85, cy - s * 1.25, cx, cy - s * 0.45);
    cairo_curve_to(_cr, cx + s * 0.85, cy - s * 1.25, cx + s * 1.6, cy - s * 0.05, cx, cy + s * 0.95);
    cairo_close_path(_cr);
}

void Canvas::fill(const Rgb& c, double alpha, bool preserve) {
    cairo_set_source_rgba(_cr, c.r, c.g, c.b, alpha);
    if (preserve) cairo_fill_preserve(_cr);
    else cairo_fill(_cr);
}

void Canvas::stroke(const Rgb& c, double width, double alpha, bool preserve) {
    cairo_set_source_rgba(_cr, c.r, c.g, c.b, alpha);
    cairo_set_line_width(_cr, width);
    if (preserve) cairo_stroke_preserve(_cr);
    else cairo_stroke(_cr);
}

// The gradient spans y0 to y1 and not the bounds of the shape. Parts of the path beyond those
// limits take the nearer end colour.
void Canvas::fillVertical(const Rgb& top, const Rgb& bottom, double y0, double y1, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(_cr, p);
    if (preserve) cairo_fill_preserve(_cr);
    else cairo_fill(_cr);
    // The context holds its own reference to the pattern, so this one can be given up.
    cairo_pattern_destroy(p);
}

void Canvas::fillRadial(const Rgb& inner, double innerAlpha, const Rgb& outer, double outerAlpha, double cx,
                        double cy, double radius, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
    cairo_set_source(_cr, p);
    if (preserve) cairo_fill_preserve(_cr);
    else cairo_fill(_cr);
    cairo_pattern_destroy(p);
}

void Canvas::card(double x, double y, double w, double h, double radius, const Rgb& c, double rim) {
    // The shadow is taken out of the height: with h 100 it is 4, the card is 96 tall, and the
    // shadow shape ends exactly at y + 100.
    double shadow = std::max(2.0, h * 0.04);
    roundedRect(x, y + shadow, w, h - shadow, radius);
    fill(color::kBlack, 0.22);
    // A stroke lies half on each side of its path, so moving in by half the rim keeps the outer
    // edge at x: rim 6 puts the path at 3 and covers 0 to 6.
    double inset = rim / 2;
    roundedRect(x + inset, y + inset, w - rim, h - shadow - rim, radius - inset);
    fillVertical(c.shade(0.18), c.shade(-0.08), y, y + h - shadow, true);
    // The gradient kept the path for the rim; with no rim it has to be dropped unpainted.
    if (rim > 0) stroke(color::kWhite, rim);
    else cairo_new_path(_cr);
    // A gloss band over the upper half.
    roundedRect(x + rim * 1.5, y + rim * 1.5, w - rim * 3, (h - shadow) * 0.42, radius * 0.8);
    fill(color::kWhite, 0.14);
}

void Canvas::badge(double cx, double cy, double radius, const Rgb& c, double rim) {
    double shadow = std::max(1.5, radius * 0.06);
    circle(cx, cy + shadow, radius - shadow / 2);
    fill(color::kBlack, 0.22);
    // For radius 50 and rim 4 the shadow is 3 and this path has radius 46.5, so the rim's outer
    // edge reaches 48.5, the radius of the shadow disc.
    circle(cx, cy, radius - shadow / 2 - rim / 2);
    fillVertical(c.shade(0.2), c.shade(-0.1), cy - radius, cy + radius, true);
    if (rim > 0) stroke(color::kWhite, rim);
    else cairo_new_path(_cr);
    cairo_save(_cr);
    cairo_translate(_cr, cx, cy - radius * 0.42);
    cairo_scale(_cr, 1, 0.55);
    circle(0, 0, radius * 0.62);
    // Cairo transforms points as they are added, so the circle stays squashed to an ellipse after
    // the restore, while later drawing is back in normal coordinates.
    cairo_restore(_cr);
    fill(color::kWhite, 0.14);
}

void Canvas::applyFont(const TextStyle& style, double size) {
    cairo_set_font_face(_cr, fonts().get(style.face));
    cairo_matrix_t m;
    // The third value shears the letters. Glyph y is negative above the baseline, so a positive
    // slant leans the tops to the right: slant 0.2 at size 40 moves a point 40 pixels up by 8.
    cairo_matrix_init(&m, size, 0, -style.slant * size, size, 0, 0);
    cairo_set_font_matrix(_cr, &m);
}

double Canvas::fittedSize(const std::string& utf8, const TextStyle& style) {
    double size = style.size;
    // A maxWidth of 0 or less means no limit.
    if (style.maxWidth <= 0) return size;
    applyFont(style, size);
    cairo_text_extents_t e;
    cairo_text_extents(_cr, utf8.c_str(), &e);
    double w = e.width + style.outline;
    // The size only shrinks, in proportion to one measurement: without an outline, size 40
    // measuring 200 wide against a limit of 150 becomes 30.
    if (w > style.maxWidth && w > 0) size *= style.maxWidth / w;
    return size;
}

double Canvas::textWidth(const std::string& utf8, const TextStyle& style) {
    applyFont(style, fittedSize(utf8, style));
    cairo_text_extents_t e;
    cairo_text_extents(_cr, utf8.c_str(), &e);
    // This is the ink width at the fitted size, without the outline. The font stays set on the
    // context afterwards.
    return e.width;
}

double Canvas::text(const std::string& utf8, double cx, double cy, const TextStyle& style) {
    if (utf8.empty()) return 0;
    applyFont(style, fittedSize(utf8, style));
    cairo_text_extents_t e;
    cairo_text_extents(_cr, utf8.c_str(), &e);
    cairo_new_path(_cr);
    // Centres the visible ink and not the advance box. With bearing 2, width 60 and cx 100 the
    // origin is 68, and the ink runs from 70 to 130.
    cairo_move_to(_cr, cx - (e.x_bearing + e.width / 2), cy - (e.y_bearing + e.height / 2));
    cairo_text_path(_cr, utf8.c_str());
    // The outline goes first and keeps the path, so the fill covers its inner half and leaves the
    // letters at full weight.
    if (style.outline > 0) stroke(style.outlineColor, style.outline, 1, true);
    fill(style.fill, style.fillAlpha);
    return e.width;
}

std::string Canvas::png() const {
    std::string bytes;
    // Completes pending drawing before the pixels are read.
    cairo_surface_flush(_surface);
    cairo_surface_write_to_png_stream(_surface, appendBytes, &bytes);
    return bytes;
}

}  // namespace art

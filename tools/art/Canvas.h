#pragma once

#include "tools/art/Palette.h"

#include <cairo.h>

#include <string>

namespace art {

// The DejaVu faces the pictures use (fonts-dejavu-core ships only these).
enum class Face { Sans, SansBold, SerifBold, MonoBold };

struct TextStyle {
    Face face = Face::SansBold;
    double size = 24;
    Rgb fill = color::kWhite;
    double fillAlpha = 1;
    double outline = 0;            // stroke width around the glyphs, 0 for none
    Rgb outlineColor = color::kDark;
    double slant = 0;              // horizontal shear for a handwritten lean (0.25 is a good italic)
    double maxWidth = 0;           // shrink the text to fit this width, 0 for no limit
};

// One RGBA picture drawn with Cairo. Coordinates are pixels, y downwards, origin top left.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    cairo_t* cr() const { return _cr; }
    cairo_surface_t* surface() const { return _surface; }

    // Paths (the current path is replaced).
    void roundedRect(double x, double y, double w, double h, double radius);
    // The rounded rectangle's shadow, offset by (dx, dy) and painted black at `alpha`, then the
    // rectangle itself as the current path, to be filled by the caller.
    void shadowedRoundedRect(double x, double y, double w, double h, double radius, double dx, double dy,
                             double alpha = 0.2);
    // Rounded only at the corners named: top-left, top-right, bottom-right, bottom-left.
    void roundedRectCorners(double x, double y, double w, double h, double radius, bool tl, bool tr,
                            bool br, bool bl);
    void circle(double cx, double cy, double radius);
    void star(double cx, double cy, double outer, double inner, int points, double rotation = 0);
    void heart(double cx, double cy, double size);

    // Painting of the current path.
    void fill(const Rgb& c, double alpha = 1, bool preserve = false);
    void stroke(const Rgb& c, double width, double alpha = 1, bool preserve = false);
    void fillVertical(const Rgb& top, const Rgb& bottom, double y0, double y1, bool preserve = false);
    void fillRadial(const Rgb& inner, double innerAlpha, const Rgb& outer, double outerAlpha, double cx,
                    double cy, double radius, bool preserve = false);

    // A flat card with a soft shadow, a lighter top half and a white rim: the house style of buttons.
    void card(double x, double y, double w, double h, double radius, const Rgb& c, double rim = 4);
    // A round badge in the same style.
    void badge(double cx, double cy, double radius, const Rgb& c, double rim = 3);

    // Text centred on (cx, cy) (its ink box, not its baseline). Returns the drawn width.
    double text(const std::string& utf8, double cx, double cy, const TextStyle& style);
    double textWidth(const std::string& utf8, const TextStyle& style);
    // The size the text is drawn at: the style's, made smaller to fit its maxWidth.
    double fittedSize(const std::string& utf8, const TextStyle& style);

    // PNG bytes of the picture (RGBA, straight alpha as PNG wants).
    std::string png() const;

private:
    void applyFont(const TextStyle& style, double size);

    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

// Path of a DejaVu font file, for the bitmap font renderer.
std::string fontFile(Face face);

}  // namespace art

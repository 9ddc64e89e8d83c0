#pragma once

#include <cstdint>
#include <string>

#include "letters/SvgImage.h"
#include "letters/SvgTransform.h"

// The size that percentages refer to: the nearest viewport's.
struct SvgViewport {
    float width = 0;
    float height = 0;
    float diagonal() const;  // the reference of non-directional lengths
};

// What an element inherits from its parents, plus its own transform to image pixels.
struct SvgStyle {
    SvgTransform transform;
    SvgPaint fill{SvgPaint::Type::Color, 0x000000ff};
    SvgPaint stroke;
    uint32_t color = 0x000000ff;  // for "currentColor"
    float fillOpacity = 1;
    float strokeOpacity = 1;
    float opacity = 1;
    float strokeWidth = 1;  // in the element's own units
    float miterLimit = 4;
    SvgLineCap lineCap = SvgLineCap::Butt;
    SvgLineJoin lineJoin = SvgLineJoin::Miter;
    SvgFillRule fillRule = SvgFillRule::NonZero;
    bool displayNone = false;       // hides the whole subtree
    bool visibilityHidden = false;  // inherited, a child may show itself again
};

// Applies one presentation attribute or style property; false when the name is
// not a style property or the value is not understood (the style is then unchanged).
bool svgApplyProperty(SvgStyle& style, const std::string& name, const std::string& value,
                      const SvgViewport& viewport);
// Applies the declarations of a "style" attribute ("fill:none; stroke:#000").
void svgApplyStyleText(SvgStyle& style, const std::string& text, const SvgViewport& viewport);

// A length in pixels at 96 dpi: px, pt, pc, mm, cm, in, em, ex or %, the last of percentBase.
bool svgParseLength(const std::string& text, float percentBase, float& pixels);
// "#rgb", "#rrggbb", "rgb(r, g, b)" (numbers or percentages) or a colour name, as 0xRRGGBBAA.
bool svgParseColor(const std::string& text, uint32_t& rgba);

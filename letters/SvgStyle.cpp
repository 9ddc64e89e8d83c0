/*
 * Converts the text of SVG attributes and style declarations into the fields of an SvgStyle.
 * svgApplyProperty picks a parser by property name, and svgApplyStyleText splits a "style"
 * attribute and sends each declaration through it. The style passed in already holds the parent's
 * values, so leaving a field alone is how inheritance works. Colours end up as 0xRRGGBBAA and
 * lengths as pixels, whichever notation they came in.
 */
#include "letters/SvgStyle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "letters/SvgNumbers.h"

namespace {

// Text of nothing but blanks gives an empty string. Both positions are inclusive, hence the + 1: "
// ab " has b = 1 and e = 2, so two characters.
std::string trimmed(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

// Changes ASCII letters only, whatever the locale, and keeps the length, so positions found in the
// result also fit the original.
std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Names must be in lower case, since svgParseColor lowers the text before comparing. The value has
// no alpha; the lookup appends 0xff.
struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// The basic and the most common extended colour keywords.
constexpr NamedColor kNamedColors[] = {
    {"black", 0x000000},   {"silver", 0xc0c0c0}, {"gray", 0x808080},    {"grey", 0x808080},
    {"white", 0xffffff},   {"maroon", 0x800000}, {"red", 0xff0000},     {"purple", 0x800080},
    {"fuchsia", 0xff00ff}, {"magenta", 0xff00ff}, {"green", 0x008000},  {"lime", 0x00ff00},
    {"olive", 0x808000},   {"yellow", 0xffff00}, {"navy", 0x000080},    {"blue", 0x0000ff},
    {"teal", 0x008080},    {"aqua", 0x00ffff},   {"cyan", 0x00ffff},    {"orange", 0xffa500},
    {"brown", 0xa52a2a},   {"pink", 0xffc0cb},   {"gold", 0xffd700},    {"darkgray", 0xa9a9a9},
    {"darkgrey", 0xa9a9a9}, {"lightgray", 0xd3d3d3}, {"lightgrey", 0xd3d3d3}, {"darkblue", 0x00008b},
    {"darkgreen", 0x006400}, {"darkred", 0x8b0000}, {"violet", 0xee82ee}, {"indigo", 0x4b0082},
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects text that starts with '#'; an empty string would make the size below wrap around. Only
// three or six digits are accepted, and rgba is untouched on failure.
bool parseHex(const std::string& s, uint32_t& rgba) {
    size_t n = s.size() - 1;
    if (n != 3 && n != 6) return false;
    uint32_t v = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        int h = hexValue(s[i]);
        if (h < 0) return false;
        v = v * 16 + static_cast<uint32_t>(h);
    }
    // Multiplying by 17 doubles a hex digit: "#f80" has 15, 8 and 0, which become 255, 136 and 0,
    // so the result is 0xff8800ff.
    if (n == 3) {
        uint32_t r = (v >> 8) & 0xf, g = (v >> 4) & 0xf, b = v & 0xf;
        v = (r * 17) << 16 | (g * 17) << 8 | (b * 17);
    }
    rgba = v << 8 | 0xff;
    return true;
}

// Serves "rgb(" and "rgba(" alike, as the name before the bracket is not examined. The scanner
// points into s, which must stay alive and unchanged meanwhile.
bool parseRgbFunction(const std::string& s, uint32_t& rgba) {
    size_t open = s.find('(');
    if (open == std::string::npos || s.back() != ')') return false;
    SvgNumberScanner scan(s.c_str() + open + 1);
    uint32_t channels[3];
    for (uint32_t& channel : channels) {
        float v = 0;
        if (!scan.readNumber(v)) return false;
        scan.skipSpaces();
        if (scan.take('%')) v = v * 255.0f / 100.0f;
        // Out-of-range channels are limited, not refused: 300 gives 255 and -5 gives 0. "50%" is
        // 127.5, rounded to 128.
        channel = static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    }
    // The fourth number is optional; without one the colour is opaque.
    float alpha = 1;
    if (scan.readNumber(alpha)) {
        scan.skipSpaces();
        if (scan.take('%')) alpha /= 100.0f;
    }
    uint32_t a = static_cast<uint32_t>(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
    rgba = channels[0] << 24 | channels[1] << 16 | channels[2] << 8 | a;
    return true;
}

// "50%" and "0.5" both give 0.5. Values outside 0 to 1 are limited, so multiplying opacities can
// never exceed 1.
bool parseOpacity(const std::string& text, float& value) {
    std::string rest;
    if (!svgParseNumber(text, value, &rest)) return false;
    if (rest == "%") value /= 100.0f;
    value = std::clamp(value, 0.0f, 1.0f);
    return true;
}

// Expects trimmed text, because the keywords are compared with the whole value.
bool parsePaint(const std::string& text, const SvgStyle& style, SvgPaint& paint) {
    std::string v = lowered(text);
    if (v == "none" || v == "transparent") {
        paint = SvgPaint{};
        return true;
    }
    if (v == "currentcolor") {
        paint = {SvgPaint::Type::Color, style.color};
        return true;
    }
    if (v.rfind("url(", 0) == 0) {
        // Gradients and patterns are not read: drawn in the fallback colour, black without one.
        size_t close = v.find(')');
        uint32_t fallback = 0x000000ff;
        if (close != std::string::npos) {
            // For "url(#a) red" the rest is "red" and the fallback becomes 0xff0000ff. If the rest
            // is no colour, svgParseColor leaves the black in place.
            std::string rest = trimmed(text.substr(close + 1));
            if (lowered(rest) == "none") {
                paint = SvgPaint{};
                return true;
            }
            if (!rest.empty()) svgParseColor(rest, fallback);
        }
        paint = {SvgPaint::Type::Gradient, fallback};
        return true;
    }
    uint32_t rgba = 0;
    if (!svgParseColor(text, rgba)) return false;
    paint = {SvgPaint::Type::Color, rgba};
    return true;
}

}  // namespace

// For a square viewport this is simply its side. For 300 x 400 it is 500 / 1.414 = 353.6, so "10%"
// means 35.4.
float SvgViewport::diagonal() const { return std::sqrt(width * width + height * height) / std::sqrt(2.0f); }

bool svgParseColor(const std::string& text, uint32_t& rgba) {
    std::string s = trimmed(text);
    if (s.empty()) return false;
    if (s[0] == '#') return parseHex(s, rgba);
    std::string low = lowered(s);
    // Tests only the start of the text, so "rgba(...)" takes this way too.
    if (low.rfind("rgb", 0) == 0) return parseRgbFunction(low, rgba);
    for (const NamedColor& named : kNamedColors) {
        if (low == named.name) {
            rgba = named.rgb << 8 | 0xff;
            return true;
        }
    }
    return false;
}

// "12pt" gives 12 x 96 / 72 = 16 pixels, and "25%" of a base of 200 gives 50. An unknown unit is
// refused before pixels is written; a result that overflows is reported as false.
bool svgParseLength(const std::string& text, float percentBase, float& pixels) {
    float value = 0;
    std::string unit;
    if (!svgParseNumber(text, value, &unit)) return false;
    unit = lowered(unit);
    float factor = 1;
    // Font sizes are not tracked, so em and ex use fixed sizes of 16 and 8 pixels.
    if (unit.empty() || unit == "px") factor = 1;
    else if (unit == "pt") factor = 96.0f / 72.0f;
    else if (unit == "pc") factor = 16.0f;
    else if (unit == "mm") factor = 96.0f / 25.4f;
    else if (unit == "cm") factor = 96.0f / 2.54f;
    else if (unit == "in") factor = 96.0f;
    else if (unit == "em") factor = 16.0f;
    else if (unit == "ex") factor = 8.0f;
    else if (unit == "%") factor = percentBase / 100.0f;
    else return false;
    pixels = value * factor;
    return std::isfinite(pixels);
}

// Names are compared exactly and must arrive in lower case; svgApplyStyleText sees to that for
// declarations.
bool svgApplyProperty(SvgStyle& style, const std::string& name, const std::string& rawValue,
                      const SvgViewport& viewport) {
    std::string value = trimmed(rawValue);
    // The marker is 10 characters long. It is cut off so that "red !important" reads as "red".
    if (value.size() > 10 && lowered(value.substr(value.size() - 10)) == "!important") {
        value = trimmed(value.substr(0, value.size() - 10));
    }
    if (value.empty() || value == "inherit") return true;  // the parent's value stays
    std::string low = lowered(value);
    if (name == "fill") return parsePaint(value, style, style.fill);
    if (name == "stroke") return parsePaint(value, style, style.stroke);
    if (name == "color") return svgParseColor(value, style.color);
    if (name == "fill-opacity") return parseOpacity(value, style.fillOpacity);
    if (name == "stroke-opacity") return parseOpacity(value, style.strokeOpacity);
    // Opacity multiplies into the inherited value instead of replacing it: 0.5 inside a group of
    // 0.5 gives 0.25.
    if (name == "opacity") {
        float own = 1;
        if (!parseOpacity(value, own)) return false;
        style.opacity *= own;
        return true;
    }
    if (name == "stroke-width") {
        float w = 0;
        // Widths have no direction, so a percentage refers to the diagonal. Zero is accepted, a
        // negative width is not.
        if (!svgParseLength(value, viewport.diagonal(), w) || w < 0) return false;
        style.strokeWidth = w;
        return true;
    }
    if (name == "stroke-miterlimit") {
        float m = 0;
        if (!svgParseNumber(value, m) || m < 1) return false;
        style.miterLimit = m;
        return true;
    }
    if (name == "stroke-linecap") {
        if (low == "butt") style.lineCap = SvgLineCap::Butt;
        else if (low == "round") style.lineCap = SvgLineCap::Round;
        else if (low == "square") style.lineCap = SvgLineCap::Square;
        else return false;
        return true;
    }
    if (name == "stroke-linejoin") {
        // The two newer join styles are drawn as plain miters.
        if (low == "miter" || low == "miter-clip" || low == "arcs") style.lineJoin = SvgLineJoin::Miter;
        else if (low == "round") style.lineJoin = SvgLineJoin::Round;
        else if (low == "bevel") style.lineJoin = SvgLineJoin::Bevel;
        else return false;
        return true;
    }
    if (name == "fill-rule") {
        if (low == "nonzero") style.fillRule = SvgFillRule::NonZero;
        else if (low == "evenodd") style.fillRule = SvgFillRule::EvenOdd;
        else return false;
        return true;
    }
    if (name == "display") {
        // Is set but never cleared, so a child cannot show itself inside a hidden parent.
        if (low == "none") style.displayNone = true;
        return true;
    }
    if (name == "visibility") {
        // Written both ways, unlike display: "visible" on a child undoes a hidden parent.
        style.visibilityHidden = low == "hidden" || low == "collapse";
        return true;
    }
    return false;
}

// Declarations apply in order, so the later of two for the same property wins, except that
// opacities multiply. Pieces without a colon, such as the empty one after a final semicolon, are
// skipped.
void svgApplyStyleText(SvgStyle& style, const std::string& text, const SvgViewport& viewport) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(';', pos);
        if (end == std::string::npos) end = text.size();
        std::string declaration = text.substr(pos, end - pos);
        size_t colon = declaration.find(':');
        if (colon != std::string::npos) {
            svgApplyProperty(style, lowered(trimmed(declaration.substr(0, colon))), declaration.substr(colon + 1),
                             viewport);
        }
        // After the last declaration this passes the end of the text, which ends the loop.
        pos = end + 1;
    }
}

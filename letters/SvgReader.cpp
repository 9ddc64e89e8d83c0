/*
 * Turns SVG text into an SvgImage: tinyxml2 builds the element tree, and one recursive walk
 * appends a shape for each element that yields an outline. Style, transform and viewport travel
 * down the walk as parameters; an element works on its own copy of the parent's style, so siblings
 * cannot affect each other. For a drawable element, its attributes are applied first, then its
 * outline is built in the element's own units, and last the accumulated transform takes the points
 * to image pixels. The image is the only state shared along the walk. Its size is stored last,
 * because a document that gives none is measured from the finished shapes.
 */
#include "letters/SvgReader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "letters/SvgNumbers.h"
#include "letters/SvgPathBuilder.h"
#include "letters/SvgPathData.h"
#include "letters/SvgStyle.h"

namespace {

// Equals 4/3 x (sqrt(2) - 1). For a radius of 10 the control points lie 5.52 along the tangents
// from the ends of the arc.
constexpr float kKappa = 0.5522847498f;  // cubic control distance of a quarter circle

// The detail goes in as an argument, not as part of the format, so percent signs in a document are
// printed as they are. It must not be null, since its first character is read.
void logFault(const char* what, const char* detail = "") {
    engine::log("\n## CVERROR::SvgReader::parse %s%s%s", what, detail[0] ? " " : "", detail);
}

// The element name without a namespace prefix ("svg:path" is "path").
std::string localName(const tinyxml2::XMLElement* element) {
    const char* name = element->Name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// The match is exact and case-sensitive. A new property needs an entry here as well as a branch in
// svgApplyProperty, or it works only inside a "style" attribute.
bool isPresentationAttribute(const char* name) {
    static const char* const kNames[] = {"fill",           "stroke",          "stroke-width",    "stroke-opacity",
                                         "fill-opacity",   "opacity",         "stroke-linecap",  "stroke-linejoin",
                                         "stroke-miterlimit", "fill-rule",    "display",         "visibility",
                                         "color"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return std::strcmp(n, name) == 0; });
}

// Elements whose content is never drawn directly.
bool isNotRendered(const std::string& name) {
    // A match ends the walk at that element, so shapes nested in a "defs" or "clipPath" are
    // skipped too.
    static const char* const kNames[] = {"defs",  "symbol",  "clipPath", "mask", "marker", "pattern",
                                         "linearGradient", "radialGradient", "style", "title", "desc",
                                         "metadata", "script", "text", "image", "foreignObject", "filter"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; });
}

// Keeps a reference to the image and must not outlive it. Shapes are appended in document order.
class DocumentReader {
public:
    explicit DocumentReader(SvgImage& image) : _image(image) {}

    // Each side of the size comes from its own attribute, else from the viewBox, else from the
    // extent of the shapes.
    void readRoot(const tinyxml2::XMLElement* root) {
        // With viewBox "0 0 200 100", a width of "50%" is 100. Without a viewBox the base is 0, so
        // a percentage gives 0 and counts as no width at all.
        SvgViewport outer;  // percentages of the outermost size refer to its own viewBox
        float vb[4] = {0, 0, 0, 0};
        bool hasViewBox = readViewBox(root, vb);
        if (hasViewBox) outer = {vb[2], vb[3]};
        float width = 0, height = 0;
        bool hasWidth = readLength(root, "width", outer.width, width) && width > 0;
        bool hasHeight = readLength(root, "height", outer.height, height) && height > 0;
        if (!hasWidth) width = hasViewBox ? vb[2] : 0;
        if (!hasHeight) height = hasViewBox ? vb[3] : 0;

        SvgStyle style;
        SvgViewport viewport{width, height};
        // From here on children measure in viewBox units. With viewBox "0 0 100 50" shown at 200 x
        // 100 the scale is 2, so a rect at (10, 10) lands at (20, 20), and a width of "50%" is 50
        // units, or 100 pixels.
        if (hasViewBox) {
            style.transform = viewBoxTransform(root, vb, width, height);
            viewport = {vb[2], vb[3]};
        }
        // Must come after the viewBox transform is set: the root's own transform is combined with
        // it, and a later assignment would discard that.
        applyAttributes(root, style, viewport);
        readChildren(root, style, viewport);

        // Only possible once the children are read, since it looks at the bounds of their shapes.
        if (!hasWidth && !hasViewBox) width = extent(0);
        if (!hasHeight && !hasViewBox) height = extent(1);
        _image.width = width;
        _image.height = height;
    }

private:
    // The largest x (axis 0) or y (axis 1) reached by a shape: the size of a document that gives none.
    float extent(int axis) const {
        // Bounds are held as min x, min y, max x, max y, hence the offset of 2. Starting at 0
        // means that shapes lying wholly at negative coordinates give a size of 0. Stroke width is
        // not counted.
        float m = 0;
        for (const SvgShape& shape : _image.shapes) m = std::max(m, shape.bounds[2 + axis]);
        return m;
    }

    // A missing attribute is normal and stays silent; only one that is present but unreadable is
    // logged.
    static bool readLength(const tinyxml2::XMLElement* element, const char* name, float percentBase, float& out) {
        const char* text = element->Attribute(name);
        if (!text) return false;
        if (svgParseLength(text, percentBase, out)) return true;
        logFault("bad length", name);
        return false;
    }

    // The result of readLength can be ignored because v already holds the fallback when the
    // attribute is missing.
    static float lengthOr(const tinyxml2::XMLElement* element, const char* name, float percentBase, float fallback) {
        float v = fallback;
        readLength(element, name, percentBase, v);
        return v;
    }

    // The four numbers are min x, min y, width and height. On false, vb may be partly overwritten,
    // so callers must use it only after true.
    static bool readViewBox(const tinyxml2::XMLElement* element, float vb[4]) {
        const char* text = element->Attribute("viewBox");
        if (!text) return false;
        SvgNumberScanner scan(text);
        for (int i = 0; i < 4; ++i) {
            if (!scan.readNumber(vb[i])) {
                logFault("bad viewBox", text);
                return false;
            }
        }
        // viewBoxTransform divides by both sizes, so zero must not get through.
        if (vb[2] <= 0 || vb[3] <= 0) {
            logFault("empty viewBox", text);
            return false;
        }
        return true;
    }

    // Maps the viewBox onto a viewport of width x height as preserveAspectRatio says.
    static SvgTransform viewBoxTransform(const tinyxml2::XMLElement* element, const float vb[4], float width,
                                         float height) {
        // A viewport side of zero or less keeps scale 1 on that axis instead of collapsing or
        // mirroring the content.
        float sx = width > 0 ? width / vb[2] : 1, sy = height > 0 ? height / vb[3] : 1;
        std::string aspect = element->Attribute("preserveAspectRatio") ? element->Attribute("preserveAspectRatio") : "";
        if (aspect.find("none") != std::string::npos) {
            return SvgTransform::translation(-vb[0], -vb[1]).then(SvgTransform::scaling(sx, sy));
        }
        // By default the smaller scale fits the whole viewBox inside the viewport; "slice" takes
        // the larger one so that the viewport is covered.
        float s = aspect.find("slice") != std::string::npos ? std::max(sx, sy) : std::min(sx, sy);
        // Alignment "xMinYMid" and the like; xMidYMid when not given.
        auto align = [&](const char* min, const char* max) {
            if (aspect.find(min) != std::string::npos) return 0.0f;
            if (aspect.find(max) != std::string::npos) return 1.0f;
            return 0.5f;
        };
        float ax = align("xMin", "xMax"), ay = align("YMin", "YMax");
        // Shares out the space left over. A 100 x 50 viewBox in a 300 x 100 viewport has scales 3
        // and 2; the smaller, 2, leaves 300 - 200 = 100 across, and xMid moves the content right
        // by 50. With "slice" the scale is 3 and YMid moves it by (100 - 150) x 0.5 = -25.
        float tx = (width - vb[2] * s) * ax, ty = (height - vb[3] * s) * ay;
        return SvgTransform::translation(-vb[0], -vb[1])
            .then(SvgTransform::scaling(s, s))
            .then(SvgTransform::translation(tx, ty));
    }

    static void applyAttributes(const tinyxml2::XMLElement* element, SvgStyle& style, const SvgViewport& viewport) {
        for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
            if (isPresentationAttribute(a->Name())) svgApplyProperty(style, a->Name(), a->Value(), viewport);
        }
        // Applied after the plain attributes so that it wins: fill="red" with style="fill:blue"
        // gives blue.
        if (const char* css = element->Attribute("style")) svgApplyStyleText(style, css, viewport);
        if (const char* transform = element->Attribute("transform")) {
            bool ok = true;
            SvgTransform own = SvgTransform::parse(transform, &ok);
            if (!ok) logFault("bad transform", transform);
            // The element's own transform acts on the point first, then the parents'. With
            // scale(2) inside a group with translate(10, 0), x = 5 becomes 10 and then 20.
            style.transform = own.then(style.transform);
        }
    }

    void readChildren(const tinyxml2::XMLElement* parent, const SvgStyle& style, const SvgViewport& viewport) {
        // tinyxml2 refuses documents nested deeper than about 100 elements, so the recursion is bounded.
        for (const tinyxml2::XMLElement* child = parent->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            readElement(child, style, viewport);
        }
    }

    void readElement(const tinyxml2::XMLElement* element, const SvgStyle& parentStyle, const SvgViewport& viewport) {
        std::string name = localName(element);
        if (isNotRendered(name)) return;
        SvgStyle style = parentStyle;
        // Has to branch off before applyAttributes below, because readNestedViewport calls it
        // itself; a second call would apply the transform and the opacity twice.
        if (name == "svg") {
            readNestedViewport(element, style, viewport);
            return;
        }
        applyAttributes(element, style, viewport);
        if (name == "g" || name == "a" || name == "switch") {
            readChildren(element, style, viewport);
            return;
        }
        SvgPathBuilder builder;
        if (!buildGeometry(name, element, viewport, builder)) return;
        addShape(element, style, builder);
    }

    // An inner <svg>: a new viewport at (x, y), with its own viewBox.
    void readNestedViewport(const tinyxml2::XMLElement* element, SvgStyle& style, const SvgViewport& viewport) {
        // Position and size are measured in the parent's viewport; without a width or height the
        // inner one fills it.
        float x = lengthOr(element, "x", viewport.width, 0), y = lengthOr(element, "y", viewport.height, 0);
        float w = lengthOr(element, "width", viewport.width, viewport.width);
        float h = lengthOr(element, "height", viewport.height, viewport.height);
        applyAttributes(element, style, viewport);
        SvgTransform inner = SvgTransform::translation(x, y);
        SvgViewport own{w, h};
        float vb[4];
        if (readViewBox(element, vb)) {
            inner = viewBoxTransform(element, vb, w, h).then(inner);
            own = {vb[2], vb[3]};
        }
        // A point passes through the inner viewBox, then the shift by (x, y), then the element's
        // transform and its parents'. With x = 10 and a 10 x 10 viewBox shown at 20 x 20, x = 5
        // becomes 10 and then 20.
        style.transform = inner.then(style.transform);
        readChildren(element, style, own);
    }

    // The outline of a basic shape or path; false when the element draws nothing.
    bool buildGeometry(const std::string& name, const tinyxml2::XMLElement* e, const SvgViewport& vp,
                       SvgPathBuilder& b) {
        // Horizontal lengths use the width, vertical ones the height, and the radius of a circle
        // uses the diagonal, as it has no direction.
        float w = vp.width, h = vp.height, diag = vp.diagonal();
        if (name == "path") {
            const char* d = e->Attribute("d");
            if (!d) return false;
            std::string error;
            // A fault still returns true, so that the part of the path before it is drawn. If
            // nothing was read, addShape drops the empty result.
            if (!svgParsePathData(d, b, &error)) logFault("bad path data:", error.c_str());
            return true;
        }
        if (name == "line") {
            b.moveTo(lengthOr(e, "x1", w, 0), lengthOr(e, "y1", h, 0));
            b.lineTo(lengthOr(e, "x2", w, 0), lengthOr(e, "y2", h, 0));
            return true;
        }
        if (name == "polyline" || name == "polygon") {
            return buildPolyline(e, b, name == "polygon");
        }
        if (name == "rect") {
            // A radius of -1 means "not given", which buildRect must tell apart from an explicit
            // 0.
            return buildRect(lengthOr(e, "x", w, 0), lengthOr(e, "y", h, 0), lengthOr(e, "width", w, 0),
                             lengthOr(e, "height", h, 0), e->Attribute("rx") ? lengthOr(e, "rx", w, -1) : -1,
                             e->Attribute("ry") ? lengthOr(e, "ry", h, -1) : -1, b);
        }
        if (name == "circle") {
            float r = lengthOr(e, "r", diag, 0);
            return buildEllipse(lengthOr(e, "cx", w, 0), lengthOr(e, "cy", h, 0), r, r, b);
        }
        if (name == "ellipse") {
            return buildEllipse(lengthOr(e, "cx", w, 0), lengthOr(e, "cy", h, 0), lengthOr(e, "rx", w, 0),
                                lengthOr(e, "ry", h, 0), b);
        }
        return false;  // unknown elements draw nothing
    }

    // Reads pairs until the text yields no further number. An x without its y is dropped, and
    // fewer than two points draw nothing.
    static bool buildPolyline(const tinyxml2::XMLElement* e, SvgPathBuilder& b, bool close) {
        const char* text = e->Attribute("points");
        if (!text) return false;
        SvgNumberScanner scan(text);
        float x = 0, y = 0;
        int count = 0;
        while (scan.readNumber(x)) {
            if (!scan.readNumber(y)) {
                logFault("odd number of points");
                break;
            }
            if (count++ == 0) b.moveTo(x, y);
            else b.lineTo(x, y);
        }
        if (close) b.close();
        return count > 1;
    }

    static bool buildRect(float x, float y, float w, float h, float rx, float ry, SvgPathBuilder& b) {
        if (w <= 0 || h <= 0) return false;
        // A missing radius copies the other before either is limited. With only rx = 30 on a 40 x
        // 100 rect, ry becomes 30 first; then rx is cut to 20 and ry stays 30.
        if (rx < 0 && ry >= 0) rx = ry;
        if (ry < 0 && rx >= 0) ry = rx;
        rx = std::clamp(rx, 0.0f, w / 2);
        ry = std::clamp(ry, 0.0f, h / 2);
        if (rx <= 0 || ry <= 0) {
            b.moveTo(x, y);
            b.lineTo(x + w, y);
            b.lineTo(x + w, y + h);
            b.lineTo(x, y + h);
            b.close();
            return true;
        }
        // Distance from the corner to the control point, not from the end of the arc: for a radius
        // of 10 it is 4.48, which leaves 5.52 to the arc's end.
        float kx = rx * (1 - kKappa), ky = ry * (1 - kKappa);
        // Starts just right of the top left corner and runs clockwise on screen, one edge and one
        // corner at a time.
        b.moveTo(x + rx, y);
        b.lineTo(x + w - rx, y);
        b.cubicTo(x + w - kx, y, x + w, y + ky, x + w, y + ry);
        b.lineTo(x + w, y + h - ry);
        b.cubicTo(x + w, y + h - ky, x + w - kx, y + h, x + w - rx, y + h);
        b.lineTo(x + rx, y + h);
        b.cubicTo(x + kx, y + h, x, y + h - ky, x, y + h - ry);
        b.lineTo(x, y + ry);
        b.cubicTo(x, y + ky, x + kx, y, x + rx, y);
        b.close();
        return true;
    }

    // Four quarter arcs from the rightmost point, clockwise on screen like buildRect since y grows
    // downwards.
    static bool buildEllipse(float cx, float cy, float rx, float ry, SvgPathBuilder& b) {
        if (rx <= 0 || ry <= 0) return false;
        float kx = rx * kKappa, ky = ry * kKappa;
        b.moveTo(cx + rx, cy);
        b.cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
        b.cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
        b.cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
        b.cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
        b.close();
        return true;
    }

    // Scales only the alpha in the low byte: 255 at opacity 0.5 gives 127.5, rounded to 128.
    static SvgPaint withOpacity(SvgPaint paint, float opacity) {
        uint32_t alpha = static_cast<uint32_t>(std::lround((paint.rgba & 0xff) * opacity));
        paint.rgba = (paint.rgba & 0xffffff00u) | std::min<uint32_t>(alpha, 255);
        return paint;
    }

    void addShape(const tinyxml2::XMLElement* element, const SvgStyle& style, SvgPathBuilder& builder) {
        SvgShape shape;
        shape.paths = builder.takePaths(style.transform);
        // Also protects the reading of paths[0] below.
        if (shape.paths.empty()) return;
        if (const char* id = element->Attribute("id")) shape.id = id;
        shape.fill = withOpacity(style.fill, style.fillOpacity);
        shape.stroke = withOpacity(style.stroke, style.strokeOpacity);
        shape.opacity = style.opacity;
        // The points are already in pixels, so the width has to be scaled separately. A width of 2
        // under a scale of (3, 5) becomes 2 x 4 = 8.
        float scaled = style.strokeWidth * style.transform.averageScale();
        shape.strokeWidth = std::isfinite(scaled) ? scaled : 0;
        shape.miterLimit = style.miterLimit;
        shape.lineCap = style.lineCap;
        shape.lineJoin = style.lineJoin;
        shape.fillRule = style.fillRule;
        // Hidden shapes are kept, with the flag cleared, and still count in extent().
        shape.visible = !style.displayNone && !style.visibilityHidden;
        // The union starts from the first path rather than from zeros, which would wrongly pull
        // the origin into the bounds.
        std::copy(shape.paths[0].bounds, shape.paths[0].bounds + 4, shape.bounds);
        for (const SvgPath& path : shape.paths) {
            shape.bounds[0] = std::min(shape.bounds[0], path.bounds[0]);
            shape.bounds[1] = std::min(shape.bounds[1], path.bounds[1]);
            shape.bounds[2] = std::max(shape.bounds[2], path.bounds[2]);
            shape.bounds[3] = std::max(shape.bounds[3], path.bounds[3]);
        }
        _image.shapes.push_back(std::move(shape));
    }

    SvgImage& _image;
};

// Zero bytes count as white space, so a buffer of zeros is an empty document. A size of 0 gives
// true.
bool onlyWhiteSpace(const char* text, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        char c = text[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != 0) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SvgImage> SvgReader::parse(const char* text, size_t size) {
    auto image = std::make_unique<SvgImage>();
    if (!text || onlyWhiteSpace(text, size)) {
        logFault("empty document");
        return image;
    }
    // The first argument makes tinyxml2 translate entities. The document owns every element and
    // attribute string, so it has to live until the walk below is over.
    tinyxml2::XMLDocument doc(true, tinyxml2::COLLAPSE_WHITESPACE);
    // tinyxml2 copies the text; a zero byte inside the buffer ends the document there.
    if (doc.Parse(text, strnlen(text, size)) != tinyxml2::XML_SUCCESS) {
        logFault("not an XML document:", doc.ErrorStr() ? doc.ErrorStr() : "");
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // Well-formed XML with another root is not a failure: the caller gets an empty image, not
    // nullptr.
    if (!root || localName(root) != "svg") {
        logFault("no svg element");
        return image;
    }
    DocumentReader(*image).readRoot(root);
    return image;
}

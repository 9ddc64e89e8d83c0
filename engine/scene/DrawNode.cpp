/*
 * Turns dots, thick segments, polygons and outlines into coloured triangles that pile up in the
 * node until clear(). The shape calls compute corner points, append them with addVertex and join
 * them by index with addTriangle, so positions, straight colours and indices must grow and empty
 * together. Line width and radius are baked into the vertices when a shape is added. Node colour
 * and opacity come in later: draw() builds a tinted, premultiplied copy of the vertices and reuses
 * it until a shape or the node's colour changes.
 */
#include "engine/scene/DrawNode.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// One draw holds at most this many vertices (16-bit indices).
constexpr size_t kMaxVertices = 65532;
}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    return createWith<DrawNode>([&](DrawNode* d) { return d->initWithLineWidth(defaultLineWidth); });
}

bool DrawNode::init() { return initWithLineWidth(kDefaultLineWidth); }

bool DrawNode::initWithLineWidth(float lineWidth) {
    if (!Node::init()) return false;
    _lineWidth = lineWidth;
    return true;
}

// Shape methods ask this before adding any vertex, so a shape that does not fit is left out whole
// rather than cut in half. With 65532 as the limit the highest index is 65531, which addVertex can
// return as uint16_t without wrapping.
bool DrawNode::hasRoom(size_t vertices) const {
    if (_vertices.size() + vertices <= kMaxVertices) return true;
    log("\n## ERROR::DrawNode::draw too many vertices; clear() the node");
    return false;
}

Rect DrawNode::getDumpBounds() const {
    if (_vertices.empty()) return Node::getDumpBounds();
    // The box starts at the first vertex, not at the origin, so shapes far from (0, 0) do not
    // stretch it. Vertices (5, 5) and (9, 7) give origin (5, 5) and size 4 x 2. Line thickness is
    // included because the vertices already lie on the outer edges.
    Rect box(_vertices.front().vertices.x, _vertices.front().vertices.y, 0, 0);
    for (const V3F_C4B_T2F& v : _vertices) box = box.unionWithRect(Rect(v.vertices.x, v.vertices.y, 0, 0));
    return box;
}

// Keeps _vertices and _colors the same length, since draw() pairs them by position. The caller
// must have checked hasRoom first; the returned index is what addTriangle takes.
uint16_t DrawNode::addVertex(const Vec2& p, const Color4F& color) {
    V3F_C4B_T2F v;
    v.vertices = Vec3(p.x, p.y, 0);
    _vertices.push_back(v);
    _colors.push_back(color);
    _colorsDirty = true;
    return static_cast<uint16_t>(_vertices.size() - 1);
}

void DrawNode::addTriangle(uint16_t a, uint16_t b, uint16_t c) {
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

unsigned DrawNode::segmentsFor(float radius, float arc) {
    // About one segment per 2 units of arc, at least 8 per full turn.
    float length = std::fabs(radius * arc);
    // A full turn of radius 10 has length 62.8 and gets 32 segments. Radius 0 gives n = 0 and is
    // raised to the minimum, 8 for a full turn and 4 for a half. Above a radius of about 41 a full
    // turn stays at 128.
    unsigned n = static_cast<unsigned>(std::ceil(length / 2.0f));
    unsigned minimum = std::max(2u, static_cast<unsigned>(std::ceil(8.0f * std::fabs(arc) / (2.0f * kPi))));
    return std::clamp(n, minimum, 128u);
}

// Adds segments + 2 vertices: the centre, the starting rim point and one more rim point per
// segment. Callers reserve exactly that many through hasRoom. Each triangle shares the previous
// rim point, so the fan has no gaps.
void DrawNode::addFan(const Vec2& center, float radius, float startAngle, float endAngle, unsigned segments,
                      const Color4F& color) {
    uint16_t c = addVertex(center, color);
    uint16_t previous = addVertex(center + Vec2(std::cos(startAngle), std::sin(startAngle)) * radius, color);
    for (unsigned i = 1; i <= segments; ++i) {
        float a = startAngle + (endAngle - startAngle) * static_cast<float>(i) / static_cast<float>(segments);
        uint16_t next = addVertex(center + Vec2(std::cos(a), std::sin(a)) * radius, color);
        addTriangle(c, previous, next);
        previous = next;
    }
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    radius = std::fabs(radius);
    unsigned segments = segmentsFor(radius, 2.0f * kPi);
    if (!hasRoom(segments + 2)) return;
    addFan(center, radius, 0.0f, 2.0f * kPi, segments, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    radius = std::fabs(radius);
    Vec2 d = to - from;
    // Two equal points have no direction to build a normal from, so the segment shrinks to its
    // round end, a dot.
    if (d.length() < 1e-6f) {
        drawDot(from, radius, color);
        return;
    }
    unsigned segments = segmentsFor(radius, kPi);
    // Four corners for the band plus two fans of segments + 2. With radius 2 a half turn takes 4
    // segments, so 4 + 2 * 6 = 16 vertices.
    if (!hasRoom(4 + 2 * (segments + 2))) return;
    // n is the direction turned a quarter left and scaled to the radius. From (0, 0) to (10, 0)
    // with radius 2 it is (0, 2), so the band spans y = -2 to 2. Its angle is 90 degrees: the
    // first cap sweeps 90 to 270, the second -90 to 90.
    Vec2 n = Vec2(-d.y, d.x).getNormalized() * radius;
    uint16_t a = addVertex(from + n, color);
    uint16_t b = addVertex(from - n, color);
    uint16_t c = addVertex(to + n, color);
    uint16_t e = addVertex(to - n, color);
    addTriangle(a, b, c);
    addTriangle(c, b, e);
    // Round ends: half discs facing away from the segment.
    float angle = std::atan2(n.y, n.x);
    addFan(from, radius, angle, angle + kPi, segments, color);
    addFan(to, radius, angle - kPi, angle, segments, color);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 1) return;
    // The fill is a fan around points[0], which covers the shape properly only if it is convex. A
    // square gives triangles (0, 1, 2) and (0, 2, 3). If the fill does not fit, the method returns
    // and the border is left out too.
    if (count >= 3 && fillColor.a > 0.0f) {
        if (!hasRoom(static_cast<size_t>(count))) return;
        uint16_t first = addVertex(points[0], fillColor);
        uint16_t previous = addVertex(points[1], fillColor);
        for (int i = 2; i < count; ++i) {
            uint16_t next = addVertex(points[i], fillColor);
            addTriangle(first, previous, next);
            previous = next;
        }
    }
    if (borderWidth > 0.0f && borderColor.a > 0.0f) {
        // The modulo joins the last point back to the first. Each edge is a separate drawSegment
        // with its own room check; a single point becomes a dot.
        for (int i = 0; i < count; ++i) drawSegment(points[i], points[(i + 1) % count], borderWidth, borderColor);
    }
}

void DrawNode::drawSolidPoly(const Vec2* points, int count, const Color4F& color) {
    drawPolygon(points, count, color, 0.0f, Color4F());
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 points[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(points, 4, color);
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 d = destination - origin;
    // Unlike drawSegment, a line of no length draws nothing. Half the line width goes to each
    // side, so width 2 reaches 1 unit from the centre line; a later setLineWidth leaves this line
    // as it is.
    if (d.length() < 1e-6f || !hasRoom(4)) return;
    Vec2 n = Vec2(-d.y, d.x).getNormalized() * (_lineWidth / 2.0f);
    uint16_t a = addVertex(origin + n, color);
    uint16_t b = addVertex(origin - n, color);
    uint16_t c = addVertex(destination + n, color);
    uint16_t e = addVertex(destination - n, color);
    addTriangle(a, b, c);
    addTriangle(c, b, e);
}

void DrawNode::drawPoly(const Vec2* points, int count, bool closePolygon, const Color4F& color) {
    if (!points || count < 2) return;
    for (int i = 0; i + 1 < count; ++i) drawLine(points[i], points[i + 1], color);
    // With two points the closing line would lie on top of the first one, so closing needs at
    // least three.
    if (closePolygon && count > 2) drawLine(points[count - 1], points[0], color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 points[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPoly(points, 4, true, color);
}

// The caller picks the smoothness here, unlike drawDot; fewer than 3 segments become 3. The
// outline runs through points on the radius, so 4 segments give a diamond with corners at distance
// radius.
void DrawNode::drawCircle(const Vec2& center, float radius, unsigned segments, const Color4F& color) {
    segments = std::max(3u, segments);
    std::vector<Vec2> points;
    for (unsigned i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(center + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    drawPoly(points.data(), static_cast<int>(points.size()), true, color);
}

void DrawNode::clear() {
    _vertices.clear();
    _colors.clear();
    _indices.clear();
    _drawVertices.clear();
    _colorsDirty = true;
}

// Only marks the colours; the tint is worked out once in the next draw(), however many changes
// come before it.
void DrawNode::updateColor() { _colorsDirty = true; }

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer || _indices.empty()) return;
    // The copy is rebuilt from the straight colours each time, so tints never build up on one
    // another. Colour channels are multiplied by the node's colour and alpha by its opacity: alpha
    // 0.5 under opacity 128 becomes about 0.25, and then the channels are premultiplied with it.
    if (_colorsDirty || _drawVertices.size() != _vertices.size()) {
        float opacity = static_cast<float>(_displayedOpacity) / 255.0f;
        Color4F tint(_displayedColor, 1.0f);
        _drawVertices = _vertices;
        for (size_t i = 0; i < _drawVertices.size(); ++i) {
            const Color4F& c = _colors[i];
            _drawVertices[i].colors = premultiplied(Color4F(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * opacity));
        }
        _colorsDirty = false;
    }
    renderer->addTriangles(RenderMaterial::forColor(_blendFunc.forPremultiplied()), _drawVertices.data(),
                           _drawVertices.size(), _indices.data(), _indices.size(), transform, _globalZOrder);
}

}  // namespace engine

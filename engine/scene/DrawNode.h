#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/GLStateCache.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

// Shapes made of coloured triangles, kept until clear(): dots, segments with
// round ends, polygons with a border, rectangles and lines.
class DrawNode : public Node {
public:
    static constexpr float kDefaultLineWidth = 2.0f;

    static DrawNode* create(float defaultLineWidth = kDefaultLineWidth);
    bool init() override;
    bool initWithLineWidth(float lineWidth);

    // A filled disc.
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    // A band of half-width radius from a to b with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A convex polygon filled with fillColor; borderWidth > 0 adds a border of
    // that half-width (round joins) centred on the outline.
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidPoly(const Vec2* points, int count, const Color4F& color);
    // Outlines of the line width.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPoly(const Vec2* points, int count, bool closePolygon, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, unsigned segments, const Color4F& color);
    void clear();

    void setLineWidth(float width) { _lineWidth = width; }
    float getLineWidth() const { return _lineWidth; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    size_t getVertexCount() const { return _vertices.size(); }
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // What is drawn, not the content rectangle (shapes lie anywhere).
    Rect getDumpBounds() const override;

protected:
    void updateColor() override;

private:
    // Vertices carry straight colours; the node's opacity is applied when drawing.
    uint16_t addVertex(const Vec2& p, const Color4F& color);
    void addTriangle(uint16_t a, uint16_t b, uint16_t c);
    void addFan(const Vec2& center, float radius, float startAngle, float endAngle, unsigned segments,
                const Color4F& color);
    bool hasRoom(size_t vertices) const;
    static unsigned segmentsFor(float radius, float arc);

    float _lineWidth = kDefaultLineWidth;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<V3F_C4B_T2F> _vertices;
    std::vector<Color4F> _colors;
    std::vector<uint16_t> _indices;
    std::vector<V3F_C4B_T2F> _drawVertices;  // premultiplied and tinted
    bool _colorsDirty = true;
};

}  // namespace engine

#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class RenderTexture;
}
class CVDrawNode;

// A layer that draws into a draw node (its child, tag 10) and keeps a render
// texture of that drawing, redrawn only on the first engine draw after a change.
class CVDrawTextureNode : public engine::Layer {
public:
    static constexpr int kDrawNodeTag = 10;

    // Of the visible size.
    static CVDrawTextureNode* create();
    static CVDrawTextureNode* createWithWidthAndHeight(float width, float height);
    ~CVDrawTextureNode() override;

    bool init() override;
    bool loadWithWidthAndHeight(float width, float height);
    bool isReady() const { return _ready; }
    bool isDirty() const { return _dirty; }

    void drawDot(const engine::Vec2& center, float radius, const engine::Color4F& color);
    void drawSegment(const engine::Vec2& from, const engine::Vec2& to, float radius, const engine::Color4F& color);
    void drawPolyWithVerts(const engine::Vec2* points, int count, const engine::Color4F& fillColor,
                           float borderWidth, const engine::Color4F& borderColor);
    // Clears the drawing without marking the texture for a redraw.
    void clear();
    // Callers pass 0 to 255; the value is truncated.
    void setMyOpacity(float opacity);
    void clearAll() {}

    CVDrawNode* getDrawNode() const { return _drawNode; }
    engine::RenderTexture* getRenderTexture() const { return _renderTexture; }

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

private:
    bool hasDrawNode() const;

    CVDrawNode* _drawNode = nullptr;
    engine::RenderTexture* _renderTexture = nullptr;
    bool _dirty = true;
    bool _ready = false;
};

#pragma once

#include <string>

#include "engine/render/GLStateCache.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

// A textured quad: a rectangle of a texture (or a sprite frame) drawn at the
// node's content size, tinted by its displayed colour and opacity.
class Sprite : public Node {
public:
    static Sprite* create();
    // Picture files are looked up along the search paths; nullptr when missing.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return _texture; }

    // The shown rectangle of the texture in pixels; the content size becomes
    // the untrimmed size (the rectangle's size when not given).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // A new frame describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    // Straight-alpha factors as a caller thinks of them (SRC_ALPHA, ...);
    // the premultiplied equivalent is used for drawing.
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // The quad in node space with premultiplied vertex colours.
    const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }

    // Set by a batch node for its children: they are drawn by the batch.
    void setBatchNode(SpriteBatchNode* batch) { _batchNode = batch; }
    SpriteBatchNode* getBatchNode() const { return _batchNode; }

protected:
    void updateColor() override;
    void updateQuadVertices();
    void updateQuadTexCoords();

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffsetPositionFromCenter;
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    V3F_C4B_T2F_Quad _quad;
    SpriteBatchNode* _batchNode = nullptr;
};

}  // namespace engine

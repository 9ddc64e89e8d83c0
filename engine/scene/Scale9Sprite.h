#pragma once

#include <string>

#include "engine/render/GLStateCache.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A nine-slice picture: corners keep their size, edges stretch along one
// axis and the centre along both as the content size changes. Cap insets
// give the centre rectangle in the picture's pixels; empty insets mean a
// third of each side. With scale-9 off the whole picture stretches.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // nullptr when the picture cannot be loaded.
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& filename) { return create(filename, capInsets); }
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    bool init() override;
    bool initWithFile(const std::string& filename, const Rect& capInsets);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);
    ~Scale9Sprite() override;

    bool setTexture(const std::string& filename);
    Texture2D* getTexture() const { return _texture; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    // The picture's own size.
    const Size& getOriginalSize() const { return _originalSize; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    size_t getQuadCount() const { return _quads.size(); }

protected:
    void updateColor() override;

private:
    void updateQuads();

    Texture2D* _texture = nullptr;
    Rect _rect;  // the picture's rectangle in its texture
    bool _rotated = false;
    Rect _capInsets;
    bool _scale9Enabled = true;
    Size _originalSize;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<V3F_C4B_T2F_Quad> _quads;
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/render/GLStateCache.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

// Draws all its sprite children (and their sprite children) that share its
// texture in one draw call. Children keep their own transforms, colours and
// z-orders; a child of another texture is drawn on its own.
class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* create(const std::string& filename, size_t capacity = kDefaultCapacity);

    bool initWithTexture(Texture2D* texture, size_t capacity);
    bool initWithFile(const std::string& filename, size_t capacity);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    size_t getCapacity() const { return _capacity; }

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    // Only sprites are accepted as children (others are refused with a log line).
    bool acceptChild(Node* child) override;

private:
    void collect(Node* node, const Mat4& parentTransform, Renderer* renderer);
    void flushQuads(Renderer* renderer);

    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    size_t _capacity = kDefaultCapacity;
    std::vector<V3F_C4B_T2F_Quad> _quads;
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/render/GLStateCache.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// Draws its particle-system children that share its texture in one draw
// call; a child with another texture is drawn on its own. The first child
// gives the batch its blend function.
class ParticleBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 500;

    static ParticleBatchNode* createWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);
    static ParticleBatchNode* create(const std::string& filename, size_t capacity = kDefaultCapacity);
    bool initWithTexture(Texture2D* texture, size_t capacity);
    ~ParticleBatchNode() override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    size_t getCapacity() const { return _capacity; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    // Only particle systems are accepted as children (others are refused
    // with a log line).
    bool acceptChild(Node* child) override;

private:
    void flushQuads(Renderer* renderer);

    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendFromChild = true;
    size_t _capacity = kDefaultCapacity;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    std::vector<V3F_C4B_T2F_Quad> _childQuads;
};

}  // namespace engine

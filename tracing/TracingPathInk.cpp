// The child's ink on one stroke and the stroke's markers.
//
// The pen, particle and animated-sprite kinds and the marker removal are
// here; the particle pool, the markers' display and the success burst come
// with the ink of the tracing layer (its pool, batch nodes and sheets).
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "model/TracingModel.h"
#include "platform/CVDrawNode.h"
#include "tracing/TracingPath.h"
#include "tracing/WordTracingLayer.h"

namespace {

// The live ink kind: tracing type 3 pen; type 5 with the preset's animation type.
enum class InkKind { None, Pen, Particles, Sprites };

InkKind liveInkKind() {
    TracingModel* model = TracingModel::shared();
    const int type = model->getLayerTracingType();
    if (type == 3) return InkKind::Pen;
    if (type != 5) return InkKind::None;
    const int animation = model->getAnimationType();
    if (animation == 1) return InkKind::Particles;
    if (animation == 4) return InkKind::Sprites;
    return InkKind::None;
}

void removeLayerChildrenTagged(int tag) {
    engine::Node* layer = TracingModel::shared()->getUniqueTracingLayer();
    if (!layer) return;
    while (layer->getChildByTag(tag)) layer->removeChildByTag(tag);
}

}  // namespace

engine::Node* TracingPath::drawUserPointAt(const engine::Vec2& drawAt, const engine::Vec2& recorded,
                                           bool freshStart, bool noRecord) {
    if (!noRecord) _tracedPoints.push_back(recorded);
    TracingModel* model = TracingModel::shared();
    switch (liveInkKind()) {
        case InkKind::Pen: {
            const engine::Vec2 from = freshStart || _linePositions.empty() ? drawAt : _linePositions.back();
            CVDrawNode* node = CVDrawNode::create();
            const float width = model->getLineSize();
            const engine::Color4F colour = model->getLineColor();
            if (_userTracingPoints.size() < 4 || noRecord) {
                node->drawDot(drawAt, width, colour);
            } else {
                if (std::fabs(from.x - drawAt.x) > 100) engine::log("too large!");
                node->drawSegment(from, drawAt, width, colour);
            }
            node->setTag(kTagPenInk);
            model->traAddChild(node, 2000);
            _linePositions.push_back(drawAt);
            _userNodes.pushBack(node);
            return node;
        }
        case InkKind::Sprites: {
            engine::Sprite* sprite = model->getNextAnimatedSprite(drawAt);
            if (!sprite) {
                engine::log("CVERROR::TracingPath::drawUserPointAt sprite is null !!!");
                return nullptr;
            }
            sprite->setTag(kTagSpriteInk);
            model->addToAnimSpriteBatchNode(sprite);
            _userNodes.pushBack(sprite);
            return sprite;
        }
        case InkKind::Particles: {  // a pooled system of the layer's batch node
            auto* layer = dynamic_cast<TracingLayer*>(model->getUniqueTracingLayer());
            engine::Node* particles = layer ? layer->particleInkAt(this, drawAt) : nullptr;
            if (particles) _userNodes.pushBack(particles);
            return particles;
        }
        case InkKind::None: return nullptr;
    }
    return nullptr;
}

void TracingPath::hideStart() { removeLayerChildrenTagged(kTagStartArrow); }

void TracingPath::hideEnd() { removeLayerChildrenTagged(kTagEndMarker); }

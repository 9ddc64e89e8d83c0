// The child's ink over all strokes of a letter.
#include "model/TracingModel.h"
#include "tracing/TracingObject.h"
#include "tracing/WordTracingLayer.h"

// Works on the shared layer, so pen and particle ink of other letters goes too. Many nodes carry
// the same tag, hence the loop until none is found.
void TracingObject::removeAllUserLines() {
    engine::Node* layer = TracingModel::shared()->getUniqueTracingLayer();
    if (!layer) return;
    for (int tag : {TracingPath::kTagPenInk, TracingPath::kTagParticleInk}) {
        while (layer->getChildByTag(tag)) layer->removeChildByTag(tag);
    }
}

// Nodes come grouped by stroke, in tracing order.
engine::Vector<engine::Node*> TracingObject::getUserTracedNodes() const {
    engine::Vector<engine::Node*> nodes;
    nodes.reserve(500);
    for (TracingPath* path : _paths) nodes.pushBack(path->userNodes());
    return nodes;
}

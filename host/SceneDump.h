#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Value.h"

namespace engine {
class Node;
}

// The visible scene as data (dump FILE / --dump FILE): one JSON object
// {"time": the app's clock, "frame": [w, h] pixels, "visible": [x, y, w, h]
// the part of the design area on the screen, "scene": NODE} where NODE
// is {"type", "tag", "name", "visible", "opacity", "z", "box": [x, y, w, h]
// world bounding box in design units, the node's own fields
// (Node::addDumpFields), "children": [NODE...]}. Invisible subtrees are
// included. Object keys are written in a fixed order, so equal scenes give
// equal text.
std::string sceneDumpJson();
// The same for one node and its subtree (no time or frame).
std::string nodeDumpJson(const engine::Node* node);

// The axis-aligned hull, in world space (design units), of what the node
// shows and where it takes touches: the "box" of its dump.
engine::Rect nodeWorldBox(const engine::Node* node);

// Writes sceneDumpJson() to the file, replacing it only once the new text is
// written. False (logged) when it cannot be written.
bool writeSceneDump(const std::string& path);

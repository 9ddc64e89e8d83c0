#pragma once

#include "engine/base/Math.h"

namespace engine {
class Node;
}

// Empties a panel's background rectangle (a CVLayerColor) of what was drawn
// on it, keeping its own fill, and resizes and places it.
void resetTestBackground(engine::Node* background, const engine::Size& size, const engine::Vec2& position);

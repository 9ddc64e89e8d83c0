/*
 * Converts two opposite corners to world space and returns the box they span.
 */
#include "toolkit/CVClipping.h"

#include <algorithm>
#include <cmath>

engine::Rect cvclip::worldBox(const engine::Node* node, const engine::Rect& localBox) {
    const engine::Vec2 a = node->convertToWorldSpace(localBox.origin);
    const engine::Vec2 b = node->convertToWorldSpace(
        engine::Vec2(localBox.origin.x + localBox.size.width, localBox.origin.y + localBox.size.height));
    // A mirrored node swaps corners, so the size needs fabs.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

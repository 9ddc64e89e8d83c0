/*
 * Picks a way for a sparkle that meets no button, by solving for the overlap instead of sampling
 * the flight. Position and size both change linearly with the eased progress e, so each box edge
 * gives a linear condition on e, and the conditions together cut the range 0 to 1 down to the part
 * spent over the box. Boxes and flight must be in the same space, the layer's, which is where the
 * button search delivers them.
 */
#include "tracing/SuccessBurst.h"

#include <algorithm>
#include <array>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace SuccessBurst {

namespace {

// Narrows [low, high] to the e where a + b e < 0.
void keepBelowZero(float a, float b, float& low, float& high) {
    // With a = -2 and b = 4 the condition holds for e below 0.5, so high drops to 0.5.
    if (b > 0.0f) {
        high = std::min(high, -a / b);
    } else if (b < 0.0f) {
        // Dividing by a negative b turns the comparison round, so this case raises the lower
        // bound.
        low = std::max(low, -a / b);
    } else if (a >= 0.0f) {
        // The condition doesn't depend on e and fails, so the range is emptied.
        high = low;
    }
}

// The overlap along one axis: the sparkle's interval (centre c + m e, half
// h + g e) meets (min, max).
void keepAxisOverlap(float c, float m, float h, float g, float min, float max, float& low, float& high) {
    // The sparkle's lower edge must lie below max, and in the next call its upper edge above min.
    keepBelowZero(c - h - max, m - g, low, high);
    keepBelowZero(min - c - h, -m - g, low, high);
}

// The share of the eased way (0 to 1) during which the sparkle's box lies
// over the box.
float overlapShare(const Flight& flight, const engine::Rect& box) {
    float low = 0.0f, high = 1.0f;
    const float growth = flight.grow - 1.0f;
    keepAxisOverlap(flight.start.x, flight.move.x, flight.half.width, flight.half.width * growth, box.getMinX(),
                    box.getMaxX(), low, high);
    keepAxisOverlap(flight.start.y, flight.move.y, flight.half.height, flight.half.height * growth, box.getMinY(),
                    box.getMaxY(), low, high);
    // Contradicting conditions can leave high below low, which counts as no overlap.
    return std::max(high - low, 0.0f);
}

float overlapOfAll(const Flight& flight, const std::vector<engine::Rect>& boxes) {
    float share = 0.0f;
    for (const engine::Rect& box : boxes) share += overlapShare(flight, box);
    return share;
}

}  // namespace

std::optional<engine::Vec2> clearMove(Flight flight, const Ways& ways, const std::vector<engine::Rect>& boxes) {
    const std::array<engine::Vec2, 8> moves = {
        flight.move,
        engine::Vec2(ways.nearX, ways.farY),
        engine::Vec2(ways.farX, ways.nearY),
        engine::Vec2(ways.farX, ways.farY),
        engine::Vec2(ways.nearX, 0.0f),
        engine::Vec2(0.0f, ways.nearY),
        engine::Vec2(ways.farX, 0.0f),
        engine::Vec2(0.0f, ways.farY),
    };
    // Order is preference: the first clear move wins. Merely touching an edge gives a share of 0
    // and passes.
    for (const engine::Vec2& move : moves) {
        flight.move = move;
        if (overlapOfAll(flight, boxes) <= 0.0f) return move;
    }
    return std::nullopt;
}

std::vector<engine::Rect> shownButtonBoxes(const engine::Node* layer) {
    std::vector<engine::Rect> boxes;
    // Without a layer both entries are null and the result is empty.
    const engine::Node* owners[] = {layer, layer ? layer->getParent() : nullptr};
    for (const engine::Node* owner : owners) {
        if (!owner) continue;
        for (engine::Node* child : owner->getChildren()) {
            if (!child->isVisible() || !dynamic_cast<engine::ui::Button*>(child)) continue;
            const engine::Rect box = child->getBoundingBox();
            // Both corners are converted through world space, so a scale between owner and layer
            // reaches the size as well.
            const engine::Vec2 low = layer->convertToNodeSpace(owner->convertToWorldSpace(box.origin));
            const engine::Vec2 high = layer->convertToNodeSpace(
                owner->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height)));
            boxes.emplace_back(low, engine::Size(high.x - low.x, high.y - low.y));
        }
    }
    return boxes;
}

engine::Color3B rewardColour(int k) {
    static const engine::Color3B colours[] = {
        {255, 255, 255},  // white
        {255, 215, 0},    // gold
        {255, 240, 160},  // pale gold
        {255, 176, 40},   // amber
    };
    // The colours repeat after the last: k = 5 gives index 1, gold.
    return colours[static_cast<size_t>(k) % std::size(colours)];
}

}  // namespace SuccessBurst

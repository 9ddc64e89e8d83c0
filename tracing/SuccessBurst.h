#pragma once

// The flight of one sparkle of the success burst, kept clear of the buttons
// of the screen, and the colours of the pen's sparkles.
#include <optional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class Node;
}

namespace SuccessBurst {

// A sparkle from `start` moved by `move` while its half size grows from
// `half` to `half` x `grow`, its position and size eased alike.
struct Flight {
    engine::Vec2 start;
    engine::Size half;
    engine::Vec2 move;
    float grow = 1.0f;
};

// Where a sparkle may fly: towards the nearer or the farther side edge
// (`nearX`, `farX`) and the nearer or farther bottom or top edge (`nearY`,
// `farY`), each move already shortened as the burst shortens it.
struct Ways {
    float nearX = 0, farX = 0, nearY = 0, farY = 0;
};

// The first of the flight's own move, the other corners, then straight to a
// side or to the bottom or top, that stays clear of every box; none when
// every way touches one (the sparkle starts on or beside a button).
std::optional<engine::Vec2> clearMove(Flight flight, const Ways& ways, const std::vector<engine::Rect>& boxes);

// The boxes, in the layer's space, of the buttons shown on the layer and on
// the menu around it.
std::vector<engine::Rect> shownButtonBoxes(const engine::Node* layer);

// The tint of the k-th sparkle of the pen's burst: white and golds.
engine::Color3B rewardColour(int k);

}  // namespace SuccessBurst

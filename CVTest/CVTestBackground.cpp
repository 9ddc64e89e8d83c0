/*
 * Strips a background panel down to the children tagged as its fill, then gives panel and fill the
 * new size.
 */
#include "CVTest/CVTestBackground.h"

#include <vector>

#include "toolkit/CVLayerColor.h"

void resetTestBackground(engine::Node* background, const engine::Size& size, const engine::Vec2& position) {
    // Collected first, because removing a child while walking the child list would change the list
    // under the loop.
    std::vector<engine::Node*> drawn;
    for (engine::Node* child : background->getChildren()) {
        if (child->getTag() != CVLayerColor::kSquareTag) drawn.push_back(child);
    }
    for (engine::Node* child : drawn) background->removeChild(child, true);
    background->setContentSize(size);
    background->setPosition(position);
    if (engine::Node* fill = background->getChildByTag(CVLayerColor::kSquareTag)) {
        fill->setContentSize(size);
        fill->setPosition(size.width / 2, size.height / 2);
    }
}

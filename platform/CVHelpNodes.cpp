/*
 * Finds, places, scales and replaces scene nodes for the screens, with sizes and scales read from
 * the shared CVDevice. Nodes are addressed by their tag under a parent: a replacement first goes
 * through removeByTag, so the new child takes over a free tag, and the show and hide helpers later
 * reach it by that same tag. The layout helpers only compute points or change the scale of the
 * node they are given. resizeToFitScreen goes further and draws a sprite into a texture to hand
 * back a new sprite.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"

// Does nothing without a parent or a child of that tag, so callers may use it before the child was
// ever made.
void CVHelp::removeByTag(engine::Node* parent, int tag) {
    if (!parent) return;
    engine::Node* child = parent->getChildByTag(tag);
    if (!child) return;
    // Listeners and grandchildren go first, while the parent still holds the child; removing it
    // from the parent may free it, so that step comes last.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(child, false);
    child->removeAllChildrenWithCleanup(true);
    parent->removeChildByTag(tag, true);
}

void CVHelp::hideNodeWithTag(engine::Node* parent, int tag) {
    if (engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr) child->setVisible(false);
}

void CVHelp::showNodeWithTag(engine::Node* parent, int tag) {
    if (engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr) child->setVisible(true);
}

// The origin is added because the visible area need not start at (0, 0).
engine::Vec2 CVHelp::centerOfScreen() {
    const CVDevice* device = CVDevice::shared();
    const engine::Size size = device->getWinSize();
    return device->getOrigin() + engine::Vec2(size.width / 2.0f, size.height / 2.0f);
}

// Gives the centre point of an item that stands one cell padding in from the left edge. With an
// item 40 wide, a padding of 10 and a cell 80 high: x = 20 + 10 = 30, y = 40 - 1 = 39.
engine::Vec2 CVHelp::cellDecoratorPositionAtLeft(const engine::Size& cellSize, const engine::Size& itemSize) {
    return {itemSize.width / 2.0f + CVDevice::shared()->getCellPadding(), cellSize.height / 2.0f - 1.0f};
}

// Mirror of the left version: in a cell 300 wide and 80 high, an item 40 wide with padding 10 gets
// x = 300 - 20 - 10 = 270, y = 39.
engine::Vec2 CVHelp::cellDecoratorPositionAtRight(const engine::Size& cellSize, const engine::Size& itemSize) {
    return {cellSize.width - itemSize.width / 2.0f - CVDevice::shared()->getCellPadding(),
            cellSize.height / 2.0f - 1.0f};
}

float CVHelp::realNodeWidth(engine::Node* node) { return node->getContentSize().width * node->getScaleX(); }

float CVHelp::realNodeHeight(engine::Node* node) { return node->getContentSize().height * node->getScaleY(); }

// Shrinks a node that is too large and never enlarges one; the proportions stay. Both sides of the
// size must be non-zero, as they are divisors.
engine::Node* CVHelp::nodeAutoResize(engine::Node* node, const engine::Size& size) {
    if (!node) return nullptr;
    const float scale = node->getScale();
    const engine::Size& content = node->getContentSize();
    // The side that overflows more decides. Content 200 x 100 at scale 1 in a 100 x 100 area gives
    // r = max(1, 2) = 2, so the scale becomes 0.5 and the node covers 100 x 50.
    const float r = std::max(content.height * scale / size.height, content.width * scale / size.width);
    if (r >= 1.0f) node->setScale(scale / r);
    return node;
}

// Sizes come out of float arithmetic, so each side may differ by less than 0.001 and still count
// as equal.
bool CVHelp::sizeEquals(const engine::Size& a, const engine::Size& b) {
    return std::fabs(a.width - b.width) < 0.001f && std::fabs(a.height - b.height) < 0.001f;
}

engine::Sprite* CVHelp::resizeToFitScreen(engine::Sprite* sprite) {
    if (!sprite) {
        engine::log("Error:CVHelp::resizeToFitScreen nullptr");
        return nullptr;
    }
    const CVDevice* device = CVDevice::shared();
    const float width = device->sizeWidth();
    const float height = device->sizeHeight();
    const engine::Size& content = sprite->getContentSize();
    // Content sizes are divisors below, and a texture needs a real area, so a zero on any side
    // ends in null.
    if (width == 0 || height == 0 || content.width == 0 || content.height == 0) return nullptr;

    // Drawn upside down into the texture, so that a plain sprite of it is upright.
    sprite->setFlippedY(true);
    // Each axis has its own factor, so the picture fills the screen even if its proportions
    // change: 500 x 500 on a 1000 x 750 screen is scaled by 2 and 1.5.
    sprite->setScale(width / content.width, height / content.height);
    // This position is inside the texture, which starts at (0, 0); the screen origin is only added
    // for the resulting sprite.
    sprite->setPosition(width / 2.0f, height / 2.0f);
    engine::RenderTexture* target = engine::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    if (!target) return nullptr;
    // Only what is visited between begin and end lands in the texture.
    target->begin();
    sprite->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY,
                  engine::Node::FLAGS_TRANSFORM_DIRTY);
    target->end();

    engine::Sprite* result = engine::Sprite::createWithTexture(target->getTexture());
    if (result) result->setPosition(centerOfScreen());
    return result;
}

void CVHelp::removeCreateAddGraphic(engine::Node* parent, const std::string& file, int tag, int zOrder) {
    if (!parent) {
        engine::log("\n## CVERROR::CVHelp::removeCreateAddGraphic parent==nullptr");
        return;
    }
    // The old child goes before the new picture is loaded, so when loading fails the tag stays
    // empty.
    removeByTag(parent, tag);
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) {
        engine::log("\n## CVERROR::CVHelp::removeCreateAddGraphic %s not found", file.c_str());
        return;
    }
    // Added hidden: showNodeWithTag with the same parent and tag brings it into view.
    sprite->setVisible(false);
    sprite->setScale(CVDevice::shared()->basicScaledHeight(false));
    parent->addChild(sprite, zOrder, tag);
}

engine::Vec2 CVHelp::fromPhotoshop(const engine::Vec2& point) { return fromPhotoshopAndIphone(point, engine::Vec2::ZERO); }

// Turns a point measured from the top left into one measured from the bottom left. A phone point
// other than (0, 0) is taken unscaled: (10, 20) on a screen 100 high gives (10, 80). With (0, 0),
// which stands for no phone point, the design point is scaled to the screen first.
engine::Vec2 CVHelp::fromPhotoshopAndIphone(const engine::Vec2& point, const engine::Vec2& phonePoint) {
    const engine::Size size = CVDevice::shared()->getWinSize();
    float x = phonePoint.x;
    float y = phonePoint.y;
    if (phonePoint.x == 0 && phonePoint.y == 0) {
        x = point.x * size.width / CVDevice::kDesignWidth;
        y = point.y * size.height / CVDevice::kDesignHeight;
    }
    return {x, size.height - y};
}

engine::Label* CVHelp::createSysLabel(const std::string& text) {
    engine::Label* label = engine::Label::create();
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setAlignment(engine::TextHAlignment::LEFT, label->getVerticalAlignment());
    if (!text.empty()) label->setString(text);
    return label;
}

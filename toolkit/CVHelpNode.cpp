/*
 * Lays out a text, its plate and an optional line and dot, all hidden, then reveals them on
 * request. initHelp sets the font size and measures the text first, because the plate, the shifted
 * centre and the line are computed from that size. It also picks the direction of the spot, which
 * addLine uses to choose a horizontal or vertical line and showWithDelay uses to choose the side
 * from which the bubble slides in. The parts are children, so moving the node moves them together.
 */
#include "toolkit/CVHelpNode.h"

#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "platform/CVDevice.h"
#include "platform/CVNodeMaker.h"
#include "toolkit/CVColors.h"

namespace {

constexpr const char* kPlatePicture = "cvui/cv-vuikit-rounded9.png";
constexpr const char* kLinePicture = "cvui/cv-vuikit-square9.png";
constexpr const char* kDotPicture = "cvui/cv-slider-circle.png";

engine::Scale9Sprite* cyanSlice(const char* picture, const engine::Size& size) {
    engine::Scale9Sprite* slice = engine::Scale9Sprite::create(picture);
    if (!slice) return nullptr;
    slice->setScale9Enabled(true);
    slice->setContentSize(size);
    slice->setColor(CV_MAIN_UI_COLOR);
    return slice;
}

// Shows every child at opacity 0 and fades it in after the delay.
void fadeChildrenIn(engine::Node* node, float delay, float duration) {
    for (engine::Node* child : node->getChildren()) {
        child->setVisible(true);
        child->setOpacity(0);
        child->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(duration)));
    }
}

}  // namespace

CVHelpNode* CVHelpNode::create(const std::string& text, const engine::Vec2& position) {
    return createWithArrow(text, position, engine::Vec2::ZERO);
}

CVHelpNode* CVHelpNode::createWithArrow(const std::string& text, const engine::Vec2& position,
                                        const engine::Vec2& spot) {
    return engine::createWith<CVHelpNode>([&](CVHelpNode* help) { return help->initHelp(text, position, spot); });
}

bool CVHelpNode::initHelp(const std::string& text, const engine::Vec2& position, const engine::Vec2& spot) {
    if (!engine::Node::init()) return false;
    CVDevice* device = CVDevice::shared();
    const float m = device->getPadding();
    const bool pointer = spot.x != 0 || spot.y != 0;
    const float textFactor = pointer ? 1.1f : 0.9f;
    const float plateFactor = pointer ? 1.0f : 2.29f;
    setVisible(false);

    engine::Label* label = CVNodeMaker::titleWithString(text);
    if (!label) return false;
    label->setSystemFontSize(textFactor * device->getFontSize());
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    const engine::Size textSize = label->getContentSize();

    engine::Vec2 centre = position;
    if (pointer) {
        // The horizontal side wins: above and below are tried only when both x are equal. The
        // centre moves half a text width away from the spot, so the text's near edge lies at
        // position.
        if (spot.x < position.x) {
            _direction = kLeft;
            centre.x += textSize.width / 2;
        } else if (spot.x > position.x) {
            _direction = kRight;
            centre.x -= textSize.width / 2;
        } else if (spot.y > position.y) {
            _direction = kAbove;
            centre.y += textSize.height / 2;
            // Near the right edge the bubble moves left: at screen width 1000, centre 900, text
            // width 300 and m 20 it goes to 900 - (150 - 10) = 760.
            if (centre.x > 0.8f * device->sizeWidth()) centre.x -= textSize.width / 2 - m / 2;
        } else if (spot.y < position.y) {
            _direction = kBelow;
            centre.y -= textSize.height / 2;
        }
    }

    const engine::Size plateSize(textSize.width + m * plateFactor, textSize.height + m * plateFactor);
    if (engine::Scale9Sprite* plate = cyanSlice(kPlatePicture, plateSize)) {
        plate->setPosition(centre);
        plate->setVisible(false);
        addChild(plate, 0, kPlateTag);
    }
    label->setPosition(centre);
    label->setVisible(false);
    addChild(label, 3, kTextTag);

    if (pointer) {
        if (engine::Sprite* dot = engine::Sprite::create(kDotPicture)) {
            dot->setColor(CV_MAIN_UI_COLOR);
            dot->setPosition(spot);
            dot->setVisible(false);
            addChild(dot, 2, kDotTag);
        }
        // A spot equal to position leaves no direction, so the dot stands without a line.
        if (_direction != kNone) addLine(centre, plateSize, spot);
    }
    return true;
}

void CVHelpNode::addLine(const engine::Vec2& centre, const engine::Size& plate, const engine::Vec2& spot) {
    engine::Size size;
    engine::Vec2 position;
    if (_direction == kLeft || _direction == kRight) {
        const float s = centre.x < spot.x ? -1.0f : 1.0f;
        // Measures from the plate's edge facing the spot to the spot. With centre.x 400, plate
        // width 220 and spot.x 100, the edge is at 290, the length is 190 and the line's middle is
        // at 195.
        const float length = std::fabs(centre.x - s * plate.width / 2 - spot.x);
        size = engine::Size(length, 6);
        position = engine::Vec2(spot.x + s * length / 2, spot.y);
    } else {
        const float s = centre.y < spot.y ? -1.0f : 1.0f;
        // Uses a quarter of the height, so the line reaches into the plate, whose colour it
        // shares.
        const float length = std::fabs(centre.y - s * plate.height / 4 - spot.y);
        size = engine::Size(6, length);
        position = engine::Vec2(spot.x, spot.y + s * length / 2);
    }
    engine::Scale9Sprite* line = cyanSlice(kLinePicture, size);
    if (!line) return;
    line->setPosition(position);
    line->setVisible(false);
    addChild(line, 1, kLineTag);
}

void CVHelpNode::showWithDelay(float delay) {
    CVDevice* device = CVDevice::shared();
    if (_direction == kNone) {
        setOpacity(0);
        setVisible(true);
        fadeChildrenIn(this, delay, 1.0f);
        return;
    }
    // Home is read before the node is moved, so call this with the node at rest: during a slide it
    // would take a midway point as home.
    const engine::Vec2 home = getPosition();
    const float w = 2.0f / 3.0f * device->sizeWidth();
    const float h = 2.0f / 3.0f * device->sizeHeight();
    // Indexed by Direction, so the order must follow that enum. The bubble starts two thirds of a
    // screen away on the spot's side.
    const engine::Vec2 offsets[] = {{0, 0}, {-w, 0}, {w, 0}, {0, h}, {0, -h}};
    setPosition(home + offsets[_direction]);
    setVisible(true);
    fadeChildrenIn(this, delay, 0.2f);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::EaseOut::create(engine::MoveTo::create(0.5f, home), 0.5f)));
}

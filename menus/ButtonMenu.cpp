/*
 * Builds an item button from one thumbnail or from a row of letter sprites, then turns touches on
 * it into a choice. Both ways measure the picture, centre it in the content rectangle and install
 * the touch listener last, so a button whose picture failed has none. The content rectangle is
 * also the touch area. From the start to the end of a touch, _touchInside and _farthestMove carry
 * what is needed to tell a tap from a swipe, and the delegate then gets the index and the tag.
 */
#include "menus/ButtonMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "letters/CVSvgHelp.h"
#include "letters/FontHelp.h"
#include "letters/WordSvgHelp.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "tracing/TracingObject.h"

ButtonMenu* ButtonMenu::createWithIndex(int index) {
    return engine::createWith<ButtonMenu>([&](ButtonMenu* button) { return button->initWithIndex(index); });
}

ButtonMenu* ButtonMenu::createWithWord(int index, const std::string& word) {
    return engine::createWith<ButtonMenu>([&](ButtonMenu* button) { return button->initWithWord(index, word); });
}

ButtonMenu::~ButtonMenu() {
    // The pointer is still null when an init gave up before installing the listener.
    if (_touchListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
}

bool ButtonMenu::initWithIndex(int index) {
    if (!engine::Node::init()) return false;
    _index = index;
    CVSvgHelp* svg = CVSvgHelp::shared();
    const int files = static_cast<int>(svg->letterFiles.size());
    // With 49 files the indexes 0 to 48 pass; 49, a negative index or an empty list makes the init
    // fail.
    if (files == 0 || index < 0 || index >= files) {
        engine::log("CVError ButtonMenu::initWithIndex files is empty or index too high %i %i", index, files);
        return false;
    }
    // The texture is looked up under its file's key. The form menu calls doTextures before it
    // creates its buttons for this reason.
    engine::Texture2D* texture = svg->getTextureForKey(svg->keyForFileName(svg->fileNameForIndex(index)));
    engine::Sprite* sprite = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!sprite) {
        engine::log("CVError ButtonMenu::initWithIndex no texture founded");
        return false;
    }
    addChild(sprite, 100, kContentTag);
    const engine::Size size = showAtDesignSize(sprite);
    // A narrow drawing still gets a usable touch area: a picture 20 wide sits in the middle of a
    // rectangle 50 wide, with its height unchanged.
    centreContent(sprite, engine::Size(std::max(size.width, kMinimumTouchWidth), size.height), 0.0f);
    installTouchListener();
    return true;
}

bool ButtonMenu::initWithWord(int index, const std::string& word) {
    if (!engine::Node::init()) return false;
    _index = index;
    _word = word;
    if (!doWord()) return false;
    installTouchListener();
    return true;
}

// Lays the word out around the origin of an inner node, then centres that node. The steps depend
// on each other: the word is prepared, the scale is updated, the pen width is taken from that
// scale, and only then are the textures made.
bool ButtonMenu::doWord() {
    CVSvgHelp* svg = CVSvgHelp::shared();
    svg->prepareWord(_word);
    WordSvgHelp::updateScaleAndPosition(_word, {});
    engine::Node* inner = engine::Node::create();
    if (!inner) return false;
    addChild(inner, 0);
    const float contentScale = CVDevice::shared()->getContentScaleFactor();
    svg->penWidth = svg->scale * FontHelp::strokeCoefForSvgMenu() * 42.0f / contentScale;
    svg->doWordTexturesIfNeeded(0);
    const float s = svg->scale / contentScale;
    const float top = TracingModel::shared()->isFrenchCursive() ? svg->maxMinY : svg->minMinY;
    // Half the height range in screen units. With s = 0.5, maxMaxY = 120 and minMinY = 20 the
    // letters rise by 25; in French cursive a maxMinY of 60 gives 15.
    const float raise = 0.5f * s * (svg->maxMaxY - top);
    const std::vector<std::string> letters = CVHelp::lettersOfWord(_word);
    float left = 0.0f;
    float right = 0.0f;
    bool first = true;
    for (size_t i = 0; i < letters.size(); ++i) {
        const std::string file = svg->fileNameForIndex(static_cast<int>(i));
        // Spaces and letters without a file draw nothing, but i still counts them, so files and
        // offsets keep matching their letters.
        if (letters[i] == " " || file.empty()) continue;
        engine::Texture2D* texture = svg->getTextureForKey(svg->keyForFileName(file));
        engine::Sprite* sprite = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
        // One missing texture fails the whole button, so an incomplete word is not shown.
        if (!sprite) return false;
        const float offset = i < svg->letterOffsets.size() ? svg->letterOffsets[i] : 0.0f;
        engine::Vec2 position = svg->translateToRealignHeight(svg->svgForFile(file), false) + engine::Vec2(offset, 0);
        position.y += raise;
        sprite->setPosition(position);
        inner->addChild(sprite, 10, kContentTag);
        const float half = showAtDesignSize(sprite).width / 2;
        if (first) left = position.x - half;
        right = position.x + half;
        first = false;
    }
    // The left edge comes from the first drawn letter and the right edge from the last. Centres at
    // 0 and 60 with half widths 20 and 25 give -20 and 85: a width of 105 and a middle of 32.5.
    centreContent(inner, engine::Size(right - left, s * (svg->maxMaxY - svg->minMinY)), 0.5f * (left + right));
    return true;
}

// Thumbnails are rendered at the content scale (2 on a frame larger than
// 1024 x 768) for a sharp picture, and a texture shows its pixels as design
// units: the picture is scaled back to the thumbnail's design size.
engine::Size ButtonMenu::showAtDesignSize(engine::Sprite* sprite) {
    const float contentScale = CVDevice::shared()->getContentScaleFactor();
    // The test keeps a zero scale factor from dividing. At factor 2, a picture of 200 pixels is
    // shown 100 units wide.
    if (contentScale > 0) sprite->setScale(1.0f / contentScale);
    const engine::Size size = sprite->getContentSize();
    return {size.width * sprite->getScaleX(), size.height * sprite->getScaleY()};
}

// The button's position is the centre of its picture and of its touch area:
// the content rectangle is centred on the anchor, and the picture (drawn
// around its own origin, centreX along x) is moved to the rectangle's centre.
void ButtonMenu::centreContent(engine::Node* picture, const engine::Size& size, float centreX) {
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(size);
    picture->setPosition(engine::Vec2(size.width / 2 - centreX, size.height / 2));
}

void ButtonMenu::installTouchListener() {
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(false);
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    _touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

bool ButtonMenu::containsWorldPoint(const engine::Vec2& point) const {
    const engine::Size size = getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(point));
}

void ButtonMenu::addDumpFields(engine::ValueMap& fields) const { fields["enabled"] = engine::Value(_enabled); }

bool ButtonMenu::onTouchBegan(engine::Touch* touch) {
    // A touch that begins while the button is disabled or hidden stays refused, even if the button
    // is enabled before the finger lifts.
    _touchInside = _enabled && isVisible() && containsWorldPoint(touch->getLocation());
    _farthestMove = 0.0f;
    return true;
}

void ButtonMenu::onTouchMoved(engine::Touch* touch) {
    _farthestMove = std::max(_farthestMove, touch->getLocation().distance(touch->getStartLocation()));
}

void ButtonMenu::onTouchEnded(engine::Touch* touch) {
    if (!_touchInside || !_enabled || !_delegate) return;
    _touchInside = false;
    // The farthest distance counts, not the last one. On a screen 1024 wide the limit is 51.2, so
    // a finger that went 80 away and came back chooses nothing.
    const float moved = std::max(_farthestMove, touch->getLocation().distance(touch->getStartLocation()));
    if (moved > kMaximumMove * CVDevice::shared()->sizeWidth()) return;
    if (!containsWorldPoint(touch->getLocation())) return;
    // The delegate may drop this button while handling the choice; the reference keeps it alive
    // until the call returns.
    engine::RefPtr<ButtonMenu> keep(this);
    _delegate->buttonChoiceDone(_index, getTag());
}

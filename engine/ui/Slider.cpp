/*
 * Keeps an integer percent and draws it as a ball position and a progress width over a bar. Touch
 * outcomes arrive through the press hooks, which turn the touch point into a percent, store it
 * through setPercent and tell the listener. Loading a progress picture, changing the percent and
 * resizing all end in layoutRenderers, which places everything from _percent, _maxPercent and the
 * content size. The press-state hooks only choose which ball picture is visible.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

namespace {
// Negative orders put the three renderers behind children added at order 0 or above; among
// themselves the bar is lowest and the ball on top.
constexpr int kBarZ = -3;
constexpr int kProgressZ = -2;
constexpr int kBallZ = -1;
}  // namespace

Slider* Slider::create() { return createDefault<Slider>(); }

Slider* Slider::create(const std::string& bar, const std::string& ballNormal, const std::string& progress) {
    return createWith<Slider>([&](Slider* slider) {
        if (!slider->init()) return false;
        slider->loadBarTexture(bar);
        slider->loadSlidBallTextures(ballNormal);
        slider->loadProgressBarTexture(progress);
        return true;
    });
}

void Slider::addDumpFields(ValueMap& fields) const {
    Widget::addDumpFields(fields);
    fields["percent"] = _percent;
}

bool Slider::init() {
    _ignoreSize = true;
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Slider::initRenderer() {
    _bar = Scale9Sprite::create();
    _progress = Scale9Sprite::create();
    _ball = Node::create();
    _ballNormal = Scale9Sprite::create();
    _ballPressed = Scale9Sprite::create();
    _ballDisabled = Scale9Sprite::create();
    for (Scale9Sprite* renderer : {_bar, _progress, _ballNormal, _ballPressed, _ballDisabled}) {
        renderer->setScale9Enabled(false);
    }
    // Anchored at the middle of its left edge, so a wider progress bar grows to the right from x =
    // 0.
    _progress->setAnchorPoint(Vec2(0.0f, 0.5f));
    _progress->setVisible(false);
    _ball->setCascadeColorEnabled(true);
    _ball->setCascadeOpacityEnabled(true);
    _ball->addChild(_ballNormal);
    _ball->addChild(_ballPressed);
    _ball->addChild(_ballDisabled);
    _ballPressed->setVisible(false);
    _ballDisabled->setVisible(false);
    Node::addChild(_bar, kBarZ);
    Node::addChild(_progress, kProgressZ);
    Node::addChild(_ball, kBallZ);
}

Node* Slider::getVirtualRenderer() { return _bar; }

// --- pictures ------------------------------------------------------------------

bool Slider::load(Scale9Sprite* renderer, std::string& name, const std::string& file) {
    // The name is stored even when loading fails, so copySpecialProperties tries the same file on
    // a clone. An empty name returns before the renderer is touched.
    name = file;
    if (file.empty()) return false;
    if (!renderer->setTexture(file)) {
        log("\n## ERROR::Slider::loadTexture cannot load %s", file.c_str());
        return false;
    }
    return true;
}

void Slider::loadBarTexture(const std::string& file) {
    bool loaded = load(_bar, _barFile, file);
    // The insets are held in the slider, so a picture loaded after setCapInsets gets them too.
    if (loaded) _bar->setCapInsets(_capInsetsBar);
    _bar->setScale9Enabled(_scale9Enabled);
    _barTextureSize = loaded ? _bar->getOriginalSize() : Size::ZERO;
    updateContentSizeWithTextureSize(_barTextureSize);
}

void Slider::loadProgressBarTexture(const std::string& file) {
    _progressLoaded = load(_progress, _progressFile, file);
    if (_progressLoaded) _progress->setCapInsets(_capInsetsProgress);
    _progress->setScale9Enabled(_scale9Enabled);
    layoutRenderers();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadSlidBallTextureNormal(normal);
    loadSlidBallTexturePressed(pressed);
    loadSlidBallTextureDisabled(disabled);
}

void Slider::loadSlidBallTextureNormal(const std::string& file) {
    load(_ballNormal, _ballNormalFile, file);
    setBright(_bright);
}

void Slider::loadSlidBallTexturePressed(const std::string& file) {
    _ballPressedLoaded = load(_ballPressed, _ballPressedFile, file);
    setBright(_bright);
}

void Slider::loadSlidBallTextureDisabled(const std::string& file) {
    _ballDisabledLoaded = load(_ballDisabled, _ballDisabledFile, file);
    setBright(_bright);
}

void Slider::setScale9Enabled(bool enabled) {
    // Repeated calls must stop here. With _ignoreSize true, the first enabling saves true and
    // switches to false; a second one would save that false, and disabling could no longer restore
    // true.
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    _bar->setScale9Enabled(enabled);
    _progress->setScale9Enabled(enabled);
    if (enabled) {
        _ignoreSizeBeforeScale9 = _ignoreSize;
        ignoreContentAdaptWithSize(false);
    } else {
        ignoreContentAdaptWithSize(_ignoreSizeBeforeScale9);
    }
}

void Slider::setCapInsets(const Rect& capInsets) {
    setCapInsetsBarRenderer(capInsets);
    setCapInsetProgressBarRenderer(capInsets);
}

void Slider::setCapInsetsBarRenderer(const Rect& capInsets) {
    _capInsetsBar = capInsets;
    _bar->setCapInsets(capInsets);
}

void Slider::setCapInsetProgressBarRenderer(const Rect& capInsets) {
    _capInsetsProgress = capInsets;
    _progress->setCapInsets(capInsets);
}

// --- percent -------------------------------------------------------------------

void Slider::setMaxPercent(int maxPercent) {
    // A maximum of at least 1 keeps the division in layoutRenderers valid. Setting the percent
    // again clamps it: 80 becomes 50 when the maximum drops to 50.
    _maxPercent = std::max(1, maxPercent);
    setPercent(_percent);
}

void Slider::setPercent(int percent) {
    _percent = std::clamp(percent, 0, _maxPercent);
    layoutRenderers();
}

int Slider::percentForPosition(const Vec2& local) const {
    const float length = _contentSize.width;
    // A slider without width maps every point to 0 instead of dividing by zero.
    if (length <= 0) return 0;
    const float x = std::clamp(local.x, 0.0f, length);
    // Rounds to the nearest step: with width 200 and maximum 10, x = 50 gives 2.5 and so 3. Points
    // beyond the ends were clamped to 0 or the maximum.
    return static_cast<int>(std::lround(x / length * static_cast<float>(_maxPercent)));
}

void Slider::setPercentFromTouch(const Vec2& worldPoint) {
    const int before = _percent;
    setPercent(percentForPosition(convertToNodeSpace(worldPoint)));
    // Fires only when the whole percent changes, so small finger moves within one step stay
    // silent.
    if (_percent != before) dispatch(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::dispatch(EventType type) {
    // Calls a copy, so a listener may replace _eventCallback while it is running.
    if (auto callback = _eventCallback) callback(this, type);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint)) return true;
    const Vec2 inBall = _ball->convertToNodeSpace(worldPoint);
    const Size& ballSize = _ballNormal->getContentSize();
    // The rectangle is centred on the ball's origin and sized by the normal picture, whichever
    // picture is shown. At percent 0 an unscaled ball 40 wide can be hit up to 20 left of the bar.
    return Rect(-ballSize.width / 2, -ballSize.height / 2, ballSize.width, ballSize.height).containsPoint(inBall);
}

// --- touch outcomes ------------------------------------------------------------

void Slider::pushDownEvent() {
    // Holds a reference until the end, because a listener may release the slider while members are
    // still needed. The down event comes first, then any percentage change caused by the press
    // itself.
    RefPtr<Slider> keep(this);
    Widget::pushDownEvent();
    dispatch(EventType::ON_SLIDEBALL_DOWN);
    setPercentFromTouch(_touchBeganPosition);
}

void Slider::moveEvent() {
    RefPtr<Slider> keep(this);
    Widget::moveEvent();
    setPercentFromTouch(_touchMovePosition);
}

void Slider::releaseUpEvent() {
    RefPtr<Slider> keep(this);
    Widget::releaseUpEvent();
    // The percent stays as the last press or move left it; the release point is not read.
    dispatch(EventType::ON_SLIDEBALL_UP);
}

void Slider::cancelUpEvent() {
    RefPtr<Slider> keep(this);
    Widget::cancelUpEvent();
    // Cancelling keeps the percent reached so far and does not return to the one before the press.
    dispatch(EventType::ON_SLIDEBALL_CANCEL);
}

// --- states and layout -----------------------------------------------------------

void Slider::onPressStateChangedToNormal() {
    _ballNormal->setVisible(true);
    _ballPressed->setVisible(false);
    _ballDisabled->setVisible(false);
}

void Slider::onPressStateChangedToPressed() {
    // Without a pressed picture the normal one stays visible, so the ball never vanishes.
    _ballNormal->setVisible(!_ballPressedLoaded);
    _ballPressed->setVisible(_ballPressedLoaded);
    _ballDisabled->setVisible(false);
}

void Slider::onPressStateChangedToDisabled() {
    _ballNormal->setVisible(!_ballDisabledLoaded);
    _ballPressed->setVisible(false);
    _ballDisabled->setVisible(_ballDisabledLoaded);
}

void Slider::onSizeChanged() {
    Widget::onSizeChanged();
    layoutRenderers();
}

void Slider::layoutRenderers() {
    // The renderers are null until initRenderer has run, and a size change before that has nothing
    // to lay out.
    if (!_bar) return;
    const float length = _contentSize.width;
    const float midY = _contentSize.height / 2;
    _bar->setPosition(length / 2, midY);
    // Pictures follow the content size in scale-9 mode or with a custom size; otherwise the bar
    // and the progress height keep their original measures.
    const bool stretched = _scale9Enabled || !_ignoreSize;
    _bar->setContentSize(stretched ? _contentSize : _bar->getOriginalSize());
    // Both casts avoid integer division. At 30 of 100 and length 200 the ball sits at x = 60 and
    // the progress bar is 60 wide, ending at the ball's position.
    const float ratio = static_cast<float>(_percent) / static_cast<float>(_maxPercent);
    _ball->setPosition(length * ratio, midY);
    _progress->setVisible(_progressLoaded && _percent > 0);
    _progress->setPosition(0, midY);
    const float progressHeight = stretched ? _contentSize.height : _progress->getOriginalSize().height;
    _progress->setContentSize(Size(length * ratio, progressHeight));
}

// --- cloning -------------------------------------------------------------------

Widget* Slider::createCloneInstance() const { return Slider::create(); }

void Slider::copySpecialProperties(const Widget* model) {
    const auto* slider = dynamic_cast<const Slider*>(model);
    if (!slider) return;
    // Insets are copied before the pictures because the load methods apply them.
    _capInsetsBar = slider->_capInsetsBar;
    _capInsetsProgress = slider->_capInsetsProgress;
    loadBarTexture(slider->_barFile);
    loadProgressBarTexture(slider->_progressFile);
    loadSlidBallTextures(slider->_ballNormalFile, slider->_ballPressedFile, slider->_ballDisabledFile);
    setScale9Enabled(slider->_scale9Enabled);
    // Written after setScale9Enabled, which may overwrite both size flags on the clone.
    _ignoreSizeBeforeScale9 = slider->_ignoreSizeBeforeScale9;
    _ignoreSize = slider->_ignoreSize;
    // The maximum must precede the percent: 150 of 200 would otherwise be clamped to the default
    // maximum of 100.
    setMaxPercent(slider->_maxPercent);
    setPercent(slider->_percent);
    _bar->setColor(slider->_bar->getColor());
    _progress->setColor(slider->_progress->getColor());
    // The clone reports to a copy of the same listener, which can tell the sliders apart by the
    // sender argument.
    _eventCallback = slider->_eventCallback;
}

}  // namespace engine::ui

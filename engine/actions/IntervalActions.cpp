/*
 * Changes one property of a node gradually over a duration. Creation stores just the requested
 * change or goal; startWithTarget then reads the node's current state, and update computes the
 * value for progress t from that start. An action can therefore be started again and will begin
 * from wherever the node is then. Relative actions can build a reverse from their own values,
 * while those aimed at an absolute goal depend on a start known only at run time.
 */
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// An autoreleased T from its initWithDuration(duration, args...).
template <class T, class... Args>
T* make(float duration, const Args&... args) {
    // Picks the overload of T or its nearest base that declares one, so FadeIn and FadeOut use the
    // one in FadeTo.
    return createWith<T>([&](T* a) { return a->initWithDuration(duration, args...); });
}

// Rounds to the nearest value instead of cutting off: from 255 to 0 at t = 0.5 gives 127.5, stored
// as 128. The result fits a byte as long as t stays within 0 to 1.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

// Cubic Bezier weights, which add up to 1. At t = 0 the result is a, at t = 1 it is d, and at t =
// 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}
}  // namespace

// --- MoveBy / MoveTo -----------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return make<MoveBy>(duration, delta); }

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    _positionDelta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    // Equal to the start, so the first update sees only movement made after this point.
    _previousPosition = _startPosition;
}

// Moves stack: whatever else moved the target since the last update (another
// move, a follow) is kept and this move's progress is added to it.
void MoveBy::update(float t) {
    if (!_target) return;
    // Shifts the start by outside movement. With start (0, 0) and delta (100, 0), t = 0.25 sets
    // (25, 0). If something then moves the target to (25, 10), the start becomes (0, 10) and t =
    // 0.5 sets (50, 10).
    _startPosition += _target->getPosition() - _previousPosition;
    Vec2 position = _startPosition + _positionDelta * t;
    _target->setPosition(position);
    _previousPosition = position;
}

MoveBy* MoveBy::clone() const { return create(_duration, _positionDelta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_positionDelta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) { return make<MoveTo>(duration, position); }

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    ActionInterval::initWithDuration(duration);
    _endPosition = position;
    return true;
}

// Turns the goal into a delta once, at the start, and leaves the rest to MoveBy::update. Outside
// movement during the run is kept there too, so it shifts the final position away from
// _endPosition by the same amount.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _positionDelta = _endPosition - target->getPosition();
}

// Copies the goal, not _positionDelta, which holds only for the current run.
MoveTo* MoveTo::clone() const { return create(_duration, _endPosition); }

// --- ScaleTo / ScaleBy ---------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) { return make<ScaleTo>(duration, scaleX, scaleY); }

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    _endX = scaleX;
    _endY = scaleY;
    return true;
}

// Stores start and difference separately so that ScaleBy can replace the difference and reuse
// update.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) { return make<ScaleBy>(duration, scaleX, scaleY); }

// The base call is needed for _startX and _startY; the differences it computes are then
// overwritten. A start of 2 with factor 1.5 gives a difference of 1 and ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // _endX/_endY hold the factors here.
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _endX, _endY); }
// Reciprocal factors undo the scaling, as 2 followed by 0.5 does; this needs factors other than
// zero.
ScaleBy* ScaleBy::reverse() const { return create(_duration, 1.0f / _endX, 1.0f / _endY); }

// --- RotateTo / RotateBy -------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    _destination = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the plain difference is -340, which the correction below turns into 20. The
    // target then turns from 350 to 370 instead of going back through most of a circle. A
    // difference of exactly 180 either way is left as it is.
    _delta = std::fmod(_destination, 360.0f) - _start;
    if (_delta > 180.0f) _delta -= 360.0f;
    if (_delta < -180.0f) _delta += 360.0f;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

RotateTo* RotateTo::clone() const { return create(_duration, _destination); }

RotateBy* RotateBy::create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }

bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    _delta = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Not reduced to one turn, unlike RotateTo, so a delta of 720 makes two full turns.
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

RotateBy* RotateBy::clone() const { return create(_duration, _delta); }
RotateBy* RotateBy::reverse() const { return create(_duration, -_delta); }

// --- FadeTo / FadeIn / FadeOut -------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    _toOpacity = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Fades begin at the current opacity, so a FadeIn on a half visible target continues from
    // there and does not jump to 0.
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_fromOpacity, _toOpacity, t));
}

FadeTo* FadeTo::clone() const { return create(_duration, _toOpacity); }

FadeIn* FadeIn::create(float duration) { return make<FadeIn>(duration, uint8_t{255}); }

FadeIn* FadeIn::clone() const { return create(_duration); }
// Goes down to 0, not to the opacity at which the fade in began.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) { return make<FadeOut>(duration, uint8_t{0}); }

FadeOut* FadeOut::clone() const { return create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// --- TintTo --------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return make<TintTo>(duration, color); }

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    _to = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    // Each channel moves on its own in a straight line between the two colours.
    _target->setColor(Color3B(lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)));
}

TintTo* TintTo::clone() const { return create(_duration, _to); }

// --- BezierBy / BezierTo -------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) { return make<BezierBy>(duration, config); }

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    _config = config;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

// The curve starts at zero because the control points are offsets from the start position. The
// position is set outright from that start, so unlike MoveBy it does not keep movement made by
// others.
void BezierBy::update(float t) {
    if (!_target) return;
    float x = bezierAt(0.0f, _config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, t);
    float y = bezierAt(0.0f, _config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, t);
    _target->setPosition(_startPosition + Vec2(x, y));
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, relative to the end point.
    BezierConfig r;
    // Points are measured from the old end and the controls swap places. Controls (20, 50) and
    // (80, 50) with end (100, 0) become (-20, 50) and (-80, 50) with end (-100, 0).
    r.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    r.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    r.endPosition = -_config.endPosition;
    return create(_duration, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) { return make<BezierTo>(duration, config); }

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    // Kept apart from _config, which each start rewrites; converting in place would subtract the
    // start position again on the next run.
    _toConfig = config;
    return true;
}

// The base call comes first because it sets _startPosition. Starting at (10, 0), a goal of (110,
// 0) becomes the offset (100, 0), and BezierBy::update does the rest.
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    _config.controlPoint1 = _toConfig.controlPoint1 - _startPosition;
    _config.controlPoint2 = _toConfig.controlPoint2 - _startPosition;
    _config.endPosition = _toConfig.endPosition - _startPosition;
}

BezierTo* BezierTo::clone() const { return create(_duration, _toConfig); }

// --- DelayTime -----------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return create(_duration); }
// A wait is the same in both directions, so a Sequence with delays can still be reversed.
DelayTime* DelayTime::reverse() const { return create(_duration); }

}  // namespace engine

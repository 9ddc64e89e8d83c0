/*
 * Holds sprite frames with their timing and plays them on a sprite as an interval action. An
 * Animation adds up delay units as frames are added; Animate turns them into start fractions once,
 * at init, and update() moves through these with _nextFrame as its cursor. Frames, animations and
 * the saved original frame are retained by the object that stores them and released in its
 * destructor or when replaced.
 */
#include "engine/scene/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    return createWith<AnimationFrame>([&](AnimationFrame* f) { return f->init(frame, delayUnits); });
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits) {
    if (!frame) return false;
    frame->retain();
    _frame = frame;
    _delayUnits = delayUnits;
    return true;
}

AnimationFrame::~AnimationFrame() {
    if (_frame) _frame->release();
}

Animation* Animation::create() {
    return createWith<Animation>([](Animation* a) { return a->initWithSpriteFrames(Vector<SpriteFrame*>(), 0.0f, 1); });
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return createWith<Animation>([&](Animation* a) { return a->initWithSpriteFrames(frames, delayPerUnit, loops); });
}

bool Animation::initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // A null sprite frame makes init() fail, so nothing is added and the total delay stays in step
    // with the list.
    AnimationFrame* f = AnimationFrame::create(frame, 1.0f);
    if (!f) return;
    _frames.pushBack(f);
    _totalDelayUnits += 1.0f;
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("\n## ERROR::Animation::addSpriteFrameWithFile cannot load %s", filename.c_str());
        return;
    }
    // The texture comes from the shared cache, so adding the same file twice makes two frames over
    // one texture.
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

Animation* Animation::clone() const {
    Animation* a = Animation::create();
    for (AnimationFrame* f : _frames) {
        // Frames are built directly because addSpriteFrame() would give them one unit apiece; the
        // total is copied below instead. The sprite frames themselves are shared with the source.
        a->_frames.pushBack(AnimationFrame::create(f->getSpriteFrame(), f->getDelayUnits()));
    }
    a->_totalDelayUnits = _totalDelayUnits;
    a->_delayPerUnit = _delayPerUnit;
    a->_loops = _loops;
    a->_restoreOriginalFrame = _restoreOriginalFrame;
    return a;
}

Animate* Animate::create(Animation* animation) {
    return createWith<Animate>([&](Animate* a) { return a->initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("\n## ERROR::Animate::initWithAnimation no animation");
        return false;
    }
    // A loop count of 0 plays once, here and in update().
    float loops = static_cast<float>(std::max(1u, animation->getLoops()));
    if (!initWithDuration(animation->getDuration() * loops)) return false;
    animation->retain();
    _animation = animation;
    float total = animation->getTotalDelayUnits();
    float accumulated = 0.0f;
    for (AnimationFrame* frame : animation->getFrames()) {
        // Each entry is the sum of the delays before that frame over the total: four frames of one
        // unit start at 0, 0.25, 0.5 and 0.75. update() indexes this list by frame number, so the
        // animation must keep the same number of frames from here on.
        _splitTimes.push_back(total > 0 ? accumulated / total : 0.0f);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

Animate::~Animate() {
    if (_animation) _animation->release();
    if (_originalFrame) _originalFrame->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // An action can be started again, so the frame saved by an earlier run is released before a
    // new one is taken.
    if (_originalFrame) _originalFrame->release();
    _originalFrame = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && _animation->getRestoreOriginalFrame()) {
        _originalFrame = sprite->getSpriteFrame();
        // The sprite is about to be given other frames, so the action holds its own reference
        // until it is restarted or destroyed.
        if (_originalFrame) _originalFrame->retain();
    }
    _nextFrame = 0;
    _executedLoops = 0;
}

void Animate::stop() {
    // The restore reads _target, so it comes before control passes to the base stop().
    if (auto* sprite = dynamic_cast<Sprite*>(_target); sprite && _originalFrame && _animation->getRestoreOriginalFrame()) {
        sprite->setSpriteFrame(_originalFrame);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;
    unsigned loops = std::max(1u, _animation->getLoops());
    // Progress within the current loop.
    if (t < 1.0f) {
        // With 2 loops, t = 0.7 becomes 1.4: loop 1 begins, the cursor goes back to 0 and t
        // becomes 0.4. Of four equal frames, those starting at 0 and 0.25 are then set in turn,
        // and the second one stays.
        t *= static_cast<float>(loops);
        unsigned loop = static_cast<unsigned>(t);
        if (loop > _executedLoops) {
            _nextFrame = 0;
            _executedLoops = loop;
        }
        t -= static_cast<float>(loop);
    } else {
        // The end: the last frame shows.
        t = 1.0f;
        _executedLoops = loops;
    }
    int count = static_cast<int>(frames.size());
    // Starts at the cursor, so a frame already set is not set again in the same loop. A long step
    // passes through the frames it skipped and ends on the latest one due.
    for (int i = _nextFrame; i < count; ++i) {
        if (_splitTimes[static_cast<size_t>(i)] <= t) {
            sprite->setSpriteFrame(frames.at(static_cast<size_t>(i))->getSpriteFrame());
            _nextFrame = i + 1;
        } else {
            break;
        }
    }
}

// The animation is copied too, so changing the clone's timing or loops leaves this action alone.
Animate* Animate::clone() const { return Animate::create(_animation->clone()); }

Animate* Animate::reverse() const {
    Vector<SpriteFrame*> frames;
    const auto& own = _animation->getFrames();
    // The test compares before it decrements, so the unsigned index ends cleanly at 0 and an empty
    // list runs no pass.
    for (size_t i = own.size(); i-- > 0;) frames.pushBack(own.at(i)->getSpriteFrame());
    Animation* reversed = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return Animate::create(reversed);
}

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Vector.h"

namespace engine {

class SpriteFrame;

// One frame of an animation: a sprite frame shown for delayUnits times the
// animation's delay per unit.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    bool init(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return _frame; }
    float getDelayUnits() const { return _delayUnits; }

private:
    SpriteFrame* _frame = nullptr;
    float _delayUnits = 1.0f;
};

// Sprite frames played in order, each for its delay units x delay per unit.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    bool initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the picture file, the whole picture.
    void addSpriteFrameWithFile(const std::string& filename);

    const Vector<AnimationFrame*>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    // One loop.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

    Animation* clone() const;

private:
    Vector<AnimationFrame*> _frames;
    float _delayPerUnit = 0.0f;
    float _totalDelayUnits = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

// Plays an animation on a sprite over loops x duration; with the
// animation's restore flag the sprite gets its first frame back when the
// action stops.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    Animation* _animation = nullptr;
    std::vector<float> _splitTimes;  // start of each frame, as a fraction of one loop
    int _nextFrame = 0;
    unsigned _executedLoops = 0;
    SpriteFrame* _originalFrame = nullptr;
};

}  // namespace engine

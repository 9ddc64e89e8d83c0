#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleBatchNode;
class Texture2D;

// A particle emitter with the particle-designer model: gravity mode (speed,
// gravity, radial and tangential acceleration) or radius mode (particles
// circling the source between a start and an end radius), sizes, colours and
// spins interpolated over each particle's life. Each particle is a textured
// quad. It updates every frame while running and through update(dt) when
// driven by hand.
class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // FREE: particles stay where they were emitted in the world; RELATIVE:
    // they follow the node's parent; GROUPED: they move with the node.
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };

    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    // A decoded embedded texture may not be larger than this.
    static constexpr size_t kMaxEmbeddedImageBytes = 64u << 20;

    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        Color4F color;
        Color4F deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    // From a particle-designer plist along the search paths; nullptr (logged)
    // when the file is missing, malformed or its texture cannot be made.
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithTotalParticles(int count);

    bool initWithFile(const std::string& plist);
    bool initWithDictionary(const ValueMap& dict, const std::string& folder = "");
    bool initWithTotalParticles(int count);
    ~ParticleSystem() override;

    // Emission.
    void resetSystem();
    void stopSystem();
    bool isActive() const { return _active; }
    bool isFull() const { return _particles.size() >= static_cast<size_t>(_totalParticles); }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    void update(float dt) override;
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // Properties (sizes and distances in units, angles in degrees, times in seconds).
    void setDuration(float d) { _duration = d; }
    float getDuration() const { return _duration; }
    void setEmitterMode(Mode mode) { _mode = mode; }
    Mode getEmitterMode() const { return _mode; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return _totalParticles; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }
    void setSourcePosition(const Vec2& p) { _sourcePosition = p; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setPosVar(const Vec2& v) { _posVar = v; }
    const Vec2& getPosVar() const { return _posVar; }
    void setLife(float v) { _life = v; }
    float getLife() const { return _life; }
    void setLifeVar(float v) { _lifeVar = v; }
    float getLifeVar() const { return _lifeVar; }
    void setAngle(float v) { _angle = v; }
    float getAngle() const { return _angle; }
    void setAngleVar(float v) { _angleVar = v; }
    float getAngleVar() const { return _angleVar; }
    void setStartSize(float v) { _startSize = v; }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float v) { _startSizeVar = v; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setEndSize(float v) { _endSize = v; }
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float v) { _endSizeVar = v; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setStartColor(const Color4F& c) { _startColor = c; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColorVar(const Color4F& c) { _startColorVar = c; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setEndColor(const Color4F& c) { _endColor = c; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColorVar(const Color4F& c) { _endColorVar = c; }
    const Color4F& getEndColorVar() const { return _endColorVar; }
    void setStartSpin(float v) { _startSpin = v; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpinVar(float v) { _startSpinVar = v; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setEndSpin(float v) { _endSpin = v; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpinVar(float v) { _endSpinVar = v; }
    float getEndSpinVar() const { return _endSpinVar; }
    // Gravity mode.
    void setGravity(const Vec2& g) { _gravity = g; }
    const Vec2& getGravity() const { return _gravity; }
    void setSpeed(float v) { _speed = v; }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float v) { _speedVar = v; }
    float getSpeedVar() const { return _speedVar; }
    void setRadialAccel(float v) { _radialAccel = v; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccelVar(float v) { _radialAccelVar = v; }
    float getRadialAccelVar() const { return _radialAccelVar; }
    void setTangentialAccel(float v) { _tangentialAccel = v; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccelVar(float v) { _tangentialAccelVar = v; }
    float getTangentialAccelVar() const { return _tangentialAccelVar; }
    void setRotationIsDir(bool v) { _rotationIsDir = v; }
    bool getRotationIsDir() const { return _rotationIsDir; }
    // Radius mode.
    void setStartRadius(float v) { _startRadius = v; }
    float getStartRadius() const { return _startRadius; }
    void setStartRadiusVar(float v) { _startRadiusVar = v; }
    float getStartRadiusVar() const { return _startRadiusVar; }
    void setEndRadius(float v) { _endRadius = v; }
    float getEndRadius() const { return _endRadius; }
    void setEndRadiusVar(float v) { _endRadiusVar = v; }
    float getEndRadiusVar() const { return _endRadiusVar; }
    void setRotatePerSecond(float v) { _rotatePerSecond = v; }
    float getRotatePerSecond() const { return _rotatePerSecond; }
    void setRotatePerSecondVar(float v) { _rotatePerSecondVar = v; }
    float getRotatePerSecondVar() const { return _rotatePerSecondVar; }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // As the file gives it (straight alpha); drawn with its premultiplied equivalent.
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    const std::string& getPlistFile() const { return _plistFile; }

    const std::vector<Particle>& getParticles() const { return _particles; }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // Where the live particles are drawn (the content rectangle without any).
    Rect getDumpBounds() const override;
    // Appends this system's quads in node space (the batch node transforms them).
    void appendQuads(std::vector<V3F_C4B_T2F_Quad>& quads) const;

    void setBatchNode(ParticleBatchNode* batch) { _batchNode = batch; }
    ParticleBatchNode* getBatchNode() const { return _batchNode; }

protected:
    void addParticle();
    void initParticle(Particle& p);
    bool loadTexture(const ValueMap& dict, const std::string& folder);

    std::vector<Particle> _particles;
    mutable std::vector<V3F_C4B_T2F_Quad> _quads;
    bool _active = true;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;
    bool _autoRemoveOnFinish = false;
    ParticleBatchNode* _batchNode = nullptr;

    float _duration = DURATION_INFINITY;
    Mode _mode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    int _totalParticles = 0;
    float _emissionRate = 0.0f;
    Vec2 _sourcePosition;
    Vec2 _posVar;
    float _life = 0, _lifeVar = 0;
    float _angle = 0, _angleVar = 0;
    float _startSize = 0, _startSizeVar = 0, _endSize = 0, _endSizeVar = 0;
    Color4F _startColor, _startColorVar, _endColor, _endColorVar;
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    Vec2 _gravity;
    float _speed = 0, _speedVar = 0;
    float _radialAccel = 0, _radialAccelVar = 0;
    float _tangentialAccel = 0, _tangentialAccelVar = 0;
    bool _rotationIsDir = false;
    float _startRadius = 0, _startRadiusVar = 0, _endRadius = 0, _endRadiusVar = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVar = 0;
    float _yCoordFlipped = 1.0f;

    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::string _plistFile;
};

// The usual name for the quad-drawing particle system.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plist);
    static ParticleSystemQuad* createWithTotalParticles(int count);
};

}  // namespace engine

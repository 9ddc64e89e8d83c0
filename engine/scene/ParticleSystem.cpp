/*
 * Simulates a pool of particles and turns them into textured quads. Settings come from a plist
 * dictionary or from a bare particle count; initParticle then draws random values around them and
 * stores per-second rates, which update applies while it also emits new particles and drops dead
 * ones. appendQuads converts the living particles to quads in node space, and draw, the bounds
 * query and a batch node all build on it. Emission and ageing are separate steps, so a stopped
 * system still plays out the particles it has.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Compression.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Uniform in [-1, 1).
float randomMinus1To1() { return static_cast<float>(random01() * 2.0 - 1.0); }

float number(const ValueMap& dict, const char* key, float fallback = 0.0f) {
    auto it = dict.find(key);
    return it == dict.end() ? fallback : it->second.asFloat();
}

std::string text(const ValueMap& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? std::string() : it->second.asString();
}

// Builds four keys from one prefix, such as "startColorRed" and "startColorAlpha". A missing
// channel reads as 0, so a colour without an alpha key is fully transparent.
Color4F colorFrom(const ValueMap& dict, const std::string& prefix) {
    return Color4F(number(dict, (prefix + "Red").c_str()), number(dict, (prefix + "Green").c_str()),
                   number(dict, (prefix + "Blue").c_str()), number(dict, (prefix + "Alpha").c_str()));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// base + var * u, u uniform in [-1, 1).
float varied(float base, float var) { return base + var * randomMinus1To1(); }

// Each channel varied on its own and kept in [0, 1].
Color4F variedColor(const Color4F& base, const Color4F& var) {
    // Named locals fix the order of the random draws, which function arguments would leave
    // unspecified. A base of 0.9 with variance 0.3 and a draw of 0.5 gives 1.05, kept as 1.
    float r = clamp01(varied(base.r, var.r));
    float g = clamp01(varied(base.g, var.g));
    float b = clamp01(varied(base.b, var.b));
    float a = clamp01(varied(base.a, var.a));
    return Color4F(r, g, b, a);
}

// c + d * k, channel by channel.
Color4F addScaled(const Color4F& c, const Color4F& d, float k) {
    return Color4F(c.r + d.r * k, c.g + d.g * k, c.b + d.b * k, c.a + d.a * k);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist) { return ParticleSystemQuad::create(plist); }

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    return ParticleSystemQuad::createWithTotalParticles(count);
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plist) {
    return createWith<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithFile(plist); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    return createWith<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithTotalParticles(count); });
}

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    // The count goes through setTotalParticles, so a negative one gives a system with no slots
    // instead of a failed init.
    setTotalParticles(count);
    _active = true;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plist);
    if (full.empty()) {
        log("\n## ERROR::ParticleSystem::initWithFile file not found %s", plist.c_str());
        return false;
    }
    ValueMap dict = files->getValueMapFromFile(full);
    if (dict.empty()) {
        log("\n## ERROR::ParticleSystem::initWithFile cannot read %s", plist.c_str());
        return false;
    }
    // Stored before the dictionary is read because loadTexture uses it for the cache key and the
    // error text.
    _plistFile = full;
    size_t slash = full.find_last_of('/');
    // The folder keeps its trailing slash so a texture name can be appended directly:
    // "fx/fire.plist" gives "fx/". A path without a slash gives an empty folder.
    return initWithDictionary(dict, slash == std::string::npos ? std::string() : full.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(const ValueMap& dict, const std::string& folder) {
    int maxParticles = static_cast<int>(number(dict, "maxParticles"));
    // This has to run before the fields are filled, since it sets the default blend function that
    // the file's values then replace.
    if (!initWithTotalParticles(maxParticles)) return false;
    // Plain numbers, each read from its key (0 when absent).
    static constexpr std::pair<float ParticleSystem::*, const char*> kNumbers[] = {
        {&ParticleSystem::_angle, "angle"},
        {&ParticleSystem::_angleVar, "angleVariance"},
        {&ParticleSystem::_startSize, "startParticleSize"},
        {&ParticleSystem::_startSizeVar, "startParticleSizeVariance"},
        {&ParticleSystem::_endSize, "finishParticleSize"},
        {&ParticleSystem::_endSizeVar, "finishParticleSizeVariance"},
        {&ParticleSystem::_startSpin, "rotationStart"},
        {&ParticleSystem::_startSpinVar, "rotationStartVariance"},
        {&ParticleSystem::_endSpin, "rotationEnd"},
        {&ParticleSystem::_endSpinVar, "rotationEndVariance"},
        {&ParticleSystem::_speed, "speed"},
        {&ParticleSystem::_speedVar, "speedVariance"},
        {&ParticleSystem::_radialAccel, "radialAcceleration"},
        {&ParticleSystem::_radialAccelVar, "radialAccelVariance"},
        {&ParticleSystem::_tangentialAccel, "tangentialAcceleration"},
        {&ParticleSystem::_tangentialAccelVar, "tangentialAccelVariance"},
        {&ParticleSystem::_startRadius, "maxRadius"},
        {&ParticleSystem::_startRadiusVar, "maxRadiusVariance"},
        {&ParticleSystem::_endRadius, "minRadius"},
        {&ParticleSystem::_endRadiusVar, "minRadiusVariance"},
        {&ParticleSystem::_rotatePerSecond, "rotatePerSecond"},
        {&ParticleSystem::_rotatePerSecondVar, "rotatePerSecondVariance"},
        {&ParticleSystem::_life, "particleLifespan"},
        {&ParticleSystem::_lifeVar, "particleLifespanVariance"},
    };
    // Each entry pairs a member pointer with its key, so a new plain setting needs just one more
    // row. Note the radius rows: "maxRadius" fills the start and "minRadius" the end, so
    // radius-mode particles normally travel inwards.
    for (const auto& [field, key] : kNumbers) this->*field = number(dict, key);
    static constexpr std::pair<Color4F ParticleSystem::*, const char*> kColors[] = {
        {&ParticleSystem::_startColor, "startColor"},
        {&ParticleSystem::_startColorVar, "startColorVariance"},
        {&ParticleSystem::_endColor, "finishColor"},
        {&ParticleSystem::_endColorVar, "finishColorVariance"},
    };
    for (const auto& [field, prefix] : kColors) this->*field = colorFrom(dict, prefix);
    _duration = number(dict, "duration", DURATION_INFINITY);
    _yCoordFlipped = number(dict, "yCoordFlipped", 1.0f);
    // The fallbacks are the blend pair for premultiplied colours, which is the form appendQuads
    // produces.
    _blendFunc.src = static_cast<GLenum>(number(dict, "blendFuncSource", GL_ONE));
    _blendFunc.dst = static_cast<GLenum>(number(dict, "blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA));
    // The file's source position places the emitter.
    setPosition(Vec2(number(dict, "sourcePositionx"), number(dict, "sourcePositiony")));
    _posVar = Vec2(number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey"));
    _gravity = Vec2(number(dict, "gravityx"), number(dict, "gravityy"));
    // Exactly 1 selects radius mode; any other value, or a missing key, means gravity mode.
    _mode = static_cast<int>(number(dict, "emitterType")) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    _rotationIsDir = number(dict, "rotationIsDir") != 0.0f;
    int positionType = static_cast<int>(number(dict, "positionType", 0));
    _positionType = positionType == 1 ? PositionType::RELATIVE
                    : positionType == 2 ? PositionType::GROUPED
                                        : PositionType::FREE;
    // One particle born per life span and slot: the pool stays full.
    _emissionRate = _life > 0 ? static_cast<float>(_totalParticles) / _life : 0.0f;
    return loadTexture(dict, folder);
}

// Tries the sources in order: a file beside the plist, the same name through the search paths,
// then the picture embedded in the dictionary. The first that yields a texture wins, and init
// fails if none does.
bool ParticleSystem::loadTexture(const ValueMap& dict, const std::string& folder) {
    std::string name = text(dict, "textureFileName");
    TextureCache* cache = TextureCache::getInstance();
    FileUtils* files = FileUtils::getInstance();
    Texture2D* texture = nullptr;
    // A name containing ".." is not looked up on disk and goes straight to the embedded data.
    if (!name.empty() && name.find("..") == std::string::npos) {
        std::string besides = FileUtils::isAbsolutePath(name) ? name : folder + name;
        if (files->isFileExist(besides)) {
            texture = cache->addImage(besides);
        } else if (!files->fullPathForFilename(name).empty()) {
            texture = cache->addImage(name);
        }
    }
    if (!texture) {
        std::string data = text(dict, "textureImageData");
        if (!data.empty()) {
            // Without a name the key comes from the plist path, so a second system made from the
            // same file finds the cached texture and skips the decoding.
            std::string key = name.empty() ? _plistFile + "#texture" : name;
            texture = cache->getTextureForKey(key);
            if (!texture) {
                std::vector<unsigned char> bytes = decodeBase64(data);
                // Embedded pictures are usually gzipped; a plain PNG is taken as it is.
                if (isGzip(bytes.data(), bytes.size()) || (bytes.size() >= 2 && bytes[0] == 0x78)) {
                    bytes = inflateMemory(bytes.data(), bytes.size(), kMaxEmbeddedImageBytes);
                }
                // Empty bytes make no image, which leaves texture null and leads to the failure
                // below.
                Image* image = bytes.empty() ? nullptr : Image::createWithData(bytes.data(), bytes.size());
                if (image) texture = cache->addImage(image, key);
            }
        }
    }
    if (!texture) {
        log("\n## ERROR::ParticleSystem::initWithDictionary no texture (%s) in %s", name.c_str(), _plistFile.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

ParticleSystem::~ParticleSystem() {
    // Gives back the reference taken in setTexture.
    if (_texture) _texture->release();
}

void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::max(0, count);
    // Shrinking drops particles from the tail at once, so the pool does not exceed the new limit.
    if (_particles.size() > static_cast<size_t>(_totalParticles)) _particles.resize(static_cast<size_t>(_totalParticles));
    // Reserves at most 4096 slots up front, so a huge count does not claim its memory at once; a
    // limit of 10000 reserves 4096 and the vector grows later if needed.
    _particles.reserve(static_cast<size_t>(std::min(_totalParticles, 4096)));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    // The new texture is retained before the old one is released, and setting the current texture
    // again leaves both counts alone.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    // Particles are only marked dead here; the ageing loop of the next update removes them, even
    // with a dt of 0.
    for (Particle& p : _particles) p.timeToLive = 0.0f;
}

// Ends emission only. Living particles keep moving and ageing in update until their time runs out.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0.0f;
}

void ParticleSystem::onEnter() {
    // The base class enters first and, in onExit, leaves last, so updates are scheduled only while
    // the node is entered.
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::addParticle() {
    if (isFull()) return;
    _particles.emplace_back();
    initParticle(_particles.back());
}

void ParticleSystem::initParticle(Particle& p) {
    // A variance larger than the life could give a negative span, so it stops at 0.
    p.timeToLive = std::max(0.0f, varied(_life, _lifeVar));
    p.pos = _sourcePosition + Vec2(varied(0.0f, _posVar.x), varied(0.0f, _posVar.y));

    Color4F start = variedColor(_startColor, _startColorVar);
    Color4F end = variedColor(_endColor, _endColorVar);
    p.color = start;
    // A zero life would divide by zero in the rates below, so 1 stands in as the divisor;
    // timeToLive itself stays 0.
    float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    // The inner call gives end minus start, the outer one divides it by the life. Alpha going from
    // 1 to 0 over 2 seconds becomes -0.5 per second.
    p.deltaColor = addScaled(Color4F(), addScaled(end, start, -1.0f), 1.0f / life);

    float startSize = std::max(0.0f, varied(_startSize, _startSizeVar));
    p.size = startSize;
    // The sentinel is compared with the configured end size, before any variance, and means the
    // particle keeps its starting size.
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.0f;
    } else {
        float endSize = std::max(0.0f, varied(_endSize, _endSizeVar));
        p.deltaSize = (endSize - startSize) / life;
    }

    float startSpin = varied(_startSpin, _startSpinVar);
    float endSpin = varied(_endSpin, _endSpinVar);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    // Remembers where the emitter was at birth, in world space for free particles and in the
    // parent's space for relative ones. appendQuads must map it back from the same space. Grouped
    // particles follow the node and need no birthplace.
    if (_positionType == PositionType::FREE) {
        p.startPos = convertToWorldSpace(Vec2::ZERO);
    } else if (_positionType == PositionType::RELATIVE) {
        p.startPos = _position;
    }

    float a = degreesToRadians(varied(_angle, _angleVar));
    if (_mode == Mode::GRAVITY) {
        p.dir = Vec2(std::cos(a), std::sin(a)) * varied(_speed, _speedVar);
        p.radialAccel = varied(_radialAccel, _radialAccelVar);
        p.tangentialAccel = varied(_tangentialAccel, _tangentialAccelVar);
        // Angles here run counterclockwise while rotation is in clockwise degrees, hence the
        // minus: a particle flying straight up (90) gets rotation -90.
        if (_rotationIsDir) p.rotation = -radiansToDegrees(p.dir.getAngle());
    } else {
        float startRadius = varied(_startRadius, _startRadiusVar);
        float endRadius = varied(_endRadius, _endRadiusVar);
        p.radius = startRadius;
        p.deltaRadius = _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS ? 0.0f : (endRadius - startRadius) / life;
        p.angle = a;
        // Despite its field name this holds radians per second, matching p.angle, which is in
        // radians too.
        p.degreesPerSecond = degreesToRadians(varied(_rotatePerSecond, _rotatePerSecondVar));
    }
}

void ParticleSystem::update(float dt) {
    // A negative step would lengthen lives and run the motion backwards.
    if (dt < 0) dt = 0;
    if (_active && _emissionRate > 0) {
        // Seconds between births. At 50 per second this is 0.02, so a step of 0.05 from an empty
        // counter emits two particles and carries 0.01 over to the next update.
        float rate = 1.0f / _emissionRate;
        if (!isFull()) _emitCounter += dt;
        while (!isFull() && _emitCounter > rate) {
            addParticle();
            _emitCounter -= rate;
        }
        // Time that could not be spent on a full system is not saved up.
        if (isFull()) _emitCounter = std::min(_emitCounter, rate);
        _elapsed += dt;
        // The infinite sentinel must be ruled out first, as it is not a length of time to compare
        // with.
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }

    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // Overwrites the dead particle with the last one and shortens the vector, which avoids
            // shifting but changes the order. The index stays put so the moved particle is aged
            // too: [A, B, C] losing A becomes [C, B], and C comes next. After pop_back p may refer
            // to a removed element, so it must not be used again.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        if (_mode == Mode::GRAVITY) {
            Vec2 radial;
            // At exactly the origin there is no outward direction to normalize.
            if (p.pos.x != 0.0f || p.pos.y != 0.0f) radial = p.pos.getNormalized();
            // The radial direction turned a quarter counterclockwise: (1, 0) gives (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _gravity;
            p.dir += accel * dt;
            // The velocity is updated first and then moves the particle. The flip factor applies
            // to the vertical movement alone, so p.dir stays unflipped for the next step.
            p.pos += Vec2(p.dir.x, p.dir.y * _yCoordFlipped) * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Position is recomputed from angle and radius on each step, which replaces the random
            // start position from initParticle.
            p.pos.x = -std::cos(p.angle) * p.radius;
            p.pos.y = -std::sin(p.angle) * p.radius * _yCoordFlipped;
        }
        p.color = addScaled(p.color, p.deltaColor, dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits for both the end of emission and the death of the last particle, so the visible tail
    // is not cut off.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && _parent) {
        // Removing may free this system: keep it until the frame is over.
        retain();
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

Rect ParticleSystem::getDumpBounds() const {
    std::vector<V3F_C4B_T2F_Quad> quads;
    appendQuads(quads);
    if (quads.empty()) return Node::getDumpBounds();
    // Starts from the first real corner; an empty box at the origin would pull (0, 0) into the
    // bounds.
    Rect box(quads.front().bl.vertices.x, quads.front().bl.vertices.y, 0, 0);
    for (const V3F_C4B_T2F_Quad& q : quads) {
        for (const V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            box = box.unionWithRect(Rect(v->vertices.x, v->vertices.y, 0, 0));
        }
    }
    return box;
}

// Adds to the caller's vector without clearing it, so draw and the batch node empty theirs
// beforehand. The result is in node space.
void ParticleSystem::appendQuads(std::vector<V3F_C4B_T2F_Quad>& quads) const {
    if (!_texture || _particles.empty()) return;
    // Free particles stay where the emitter was in the world when they were
    // born, relative ones where it was in its parent: map those places back
    // into the node's space as it is now.
    Mat4 back;
    if (_positionType == PositionType::FREE) back = getWorldToNodeTransform();
    if (_positionType == PositionType::RELATIVE) back = getParentToNodeTransform();
    float opacity = static_cast<float>(_displayedOpacity) / 255.0f;
    Color4F tint(_displayedColor, 1.0f);
    for (const Particle& p : _particles) {
        Vec2 pos = p.pos;
        // p.pos is an offset from the birthplace. If a relative emitter at x = 10 has since moved
        // to 15, unrotated, its birthplace maps to -5, and a particle with offset 1 is drawn at
        // -4, which is still 11 in the parent.
        if (_positionType != PositionType::GROUPED) pos = p.pos + back.transformPoint(p.startPos);
        float half = p.size / 2.0f;
        V3F_C4B_T2F_Quad q;
        // Update does not clamp colours, so it happens here. Node opacity scales alpha alone, and
        // premultiplying then carries it into the colour channels.
        Color4B c = premultiplied(Color4F(clamp01(p.color.r) * tint.r, clamp01(p.color.g) * tint.g,
                                          clamp01(p.color.b) * tint.b, clamp01(p.color.a) * opacity));
        q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
        q.bl.texCoords = {0, 1};
        q.br.texCoords = {1, 1};
        q.tl.texCoords = {0, 0};
        q.tr.texCoords = {1, 0};
        // Clockwise degrees, as node rotation; unrotated quads skip the trigonometry.
        float r = -degreesToRadians(p.rotation);
        float cr = p.rotation != 0.0f ? std::cos(r) : 1.0f;
        float sr = p.rotation != 0.0f ? std::sin(r) : 0.0f;
        // Rotates the corner offset about the centre, then moves it to the particle. With rotation
        // 90 and half size 5, the lower left corner (-5, -5) lands at (-5, 5), a clockwise quarter
        // turn.
        auto corner = [&](float x, float y) { return Vec3(pos.x + x * cr - y * sr, pos.y + x * sr + y * cr, 0); };
        q.bl.vertices = corner(-half, -half);
        q.br.vertices = corner(half, -half);
        q.tl.vertices = corner(-half, half);
        q.tr.vertices = corner(half, half);
        quads.push_back(q);
    }
}

void ParticleSystem::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer || !_texture || _particles.empty()) return;
    _quads.clear();
    appendQuads(_quads);
    // The transform is passed along with the quads here, whereas a batch node applies it to the
    // vertices itself.
    renderer->addQuads(RenderMaterial::forTexture(_texture, _blendFunc.forPremultiplied()), _quads.data(),
                       _quads.size(), transform, _globalZOrder);
}

}  // namespace engine

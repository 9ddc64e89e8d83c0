#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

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

Color4F colorFrom(const ValueMap& dict, const std::string& prefix) {
    return Color4F(number(dict, (prefix + "Red").c_str()), number(dict, (prefix + "Green").c_str()),
                   number(dict, (prefix + "Blue").c_str()), number(dict, (prefix + "Alpha").c_str()));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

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
    _plistFile = full;
    size_t slash = full.find_last_of('/');
    return initWithDictionary(dict, slash == std::string::npos ? std::string() : full.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(const ValueMap& dict, const std::string& folder) {
    int maxParticles = static_cast<int>(number(dict, "maxParticles"));
    if (!initWithTotalParticles(maxParticles)) return false;
    _angle = number(dict, "angle");
    _angleVar = number(dict, "angleVariance");
    _duration = number(dict, "duration", DURATION_INFINITY);
    _blendFunc.src = static_cast<GLenum>(number(dict, "blendFuncSource", GL_ONE));
    _blendFunc.dst = static_cast<GLenum>(number(dict, "blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA));
    _startColor = colorFrom(dict, "startColor");
    _startColorVar = colorFrom(dict, "startColorVariance");
    _endColor = colorFrom(dict, "finishColor");
    _endColorVar = colorFrom(dict, "finishColorVariance");
    _startSize = number(dict, "startParticleSize");
    _startSizeVar = number(dict, "startParticleSizeVariance");
    _endSize = number(dict, "finishParticleSize");
    _endSizeVar = number(dict, "finishParticleSizeVariance");
    // The file's source position places the emitter.
    setPosition(Vec2(number(dict, "sourcePositionx"), number(dict, "sourcePositiony")));
    _posVar = Vec2(number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey"));
    _startSpin = number(dict, "rotationStart");
    _startSpinVar = number(dict, "rotationStartVariance");
    _endSpin = number(dict, "rotationEnd");
    _endSpinVar = number(dict, "rotationEndVariance");
    _mode = static_cast<int>(number(dict, "emitterType")) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    _gravity = Vec2(number(dict, "gravityx"), number(dict, "gravityy"));
    _speed = number(dict, "speed");
    _speedVar = number(dict, "speedVariance");
    _radialAccel = number(dict, "radialAcceleration");
    _radialAccelVar = number(dict, "radialAccelVariance");
    _tangentialAccel = number(dict, "tangentialAcceleration");
    _tangentialAccelVar = number(dict, "tangentialAccelVariance");
    _rotationIsDir = number(dict, "rotationIsDir") != 0.0f;
    _startRadius = number(dict, "maxRadius");
    _startRadiusVar = number(dict, "maxRadiusVariance");
    _endRadius = number(dict, "minRadius");
    _endRadiusVar = number(dict, "minRadiusVariance");
    _rotatePerSecond = number(dict, "rotatePerSecond");
    _rotatePerSecondVar = number(dict, "rotatePerSecondVariance");
    _life = number(dict, "particleLifespan");
    _lifeVar = number(dict, "particleLifespanVariance");
    _yCoordFlipped = number(dict, "yCoordFlipped", 1.0f);
    int positionType = static_cast<int>(number(dict, "positionType", 0));
    _positionType = positionType == 1 ? PositionType::RELATIVE
                    : positionType == 2 ? PositionType::GROUPED
                                        : PositionType::FREE;
    // One particle born per life span and slot: the pool stays full.
    _emissionRate = _life > 0 ? static_cast<float>(_totalParticles) / _life : 0.0f;
    return loadTexture(dict, folder);
}

bool ParticleSystem::loadTexture(const ValueMap& dict, const std::string& folder) {
    std::string name = text(dict, "textureFileName");
    TextureCache* cache = TextureCache::getInstance();
    FileUtils* files = FileUtils::getInstance();
    Texture2D* texture = nullptr;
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
            std::string key = name.empty() ? _plistFile + "#texture" : name;
            texture = cache->getTextureForKey(key);
            if (!texture) {
                std::vector<unsigned char> bytes = decodeBase64(data);
                // Embedded pictures are usually gzipped; a plain PNG is taken as it is.
                if (isGzip(bytes.data(), bytes.size()) || (bytes.size() >= 2 && bytes[0] == 0x78)) {
                    bytes = inflateMemory(bytes.data(), bytes.size(), kMaxEmbeddedImageBytes);
                }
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
    if (_texture) _texture->release();
}

void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::max(0, count);
    if (_particles.size() > static_cast<size_t>(_totalParticles)) _particles.resize(static_cast<size_t>(_totalParticles));
    _particles.reserve(static_cast<size_t>(std::min(_totalParticles, 4096)));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    for (Particle& p : _particles) p.timeToLive = 0.0f;
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0.0f;
}

void ParticleSystem::onEnter() {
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
    p.timeToLive = std::max(0.0f, _life + _lifeVar * randomMinus1To1());
    p.pos = _sourcePosition + Vec2(_posVar.x * randomMinus1To1(), _posVar.y * randomMinus1To1());

    Color4F start(clamp01(_startColor.r + _startColorVar.r * randomMinus1To1()),
                  clamp01(_startColor.g + _startColorVar.g * randomMinus1To1()),
                  clamp01(_startColor.b + _startColorVar.b * randomMinus1To1()),
                  clamp01(_startColor.a + _startColorVar.a * randomMinus1To1()));
    Color4F end(clamp01(_endColor.r + _endColorVar.r * randomMinus1To1()),
                clamp01(_endColor.g + _endColorVar.g * randomMinus1To1()),
                clamp01(_endColor.b + _endColorVar.b * randomMinus1To1()),
                clamp01(_endColor.a + _endColorVar.a * randomMinus1To1()));
    p.color = start;
    float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);

    float startSize = std::max(0.0f, _startSize + _startSizeVar * randomMinus1To1());
    p.size = startSize;
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.0f;
    } else {
        float endSize = std::max(0.0f, _endSize + _endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - startSize) / life;
    }

    float startSpin = _startSpin + _startSpinVar * randomMinus1To1();
    float endSpin = _endSpin + _endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    if (_positionType == PositionType::FREE) {
        p.startPos = convertToWorldSpace(Vec2::ZERO);
    } else if (_positionType == PositionType::RELATIVE) {
        p.startPos = _position;
    }

    float a = degreesToRadians(_angle + _angleVar * randomMinus1To1());
    if (_mode == Mode::GRAVITY) {
        float speed = _speed + _speedVar * randomMinus1To1();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = _radialAccel + _radialAccelVar * randomMinus1To1();
        p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * randomMinus1To1();
        if (_rotationIsDir) p.rotation = -radiansToDegrees(p.dir.getAngle());
    } else {
        float startRadius = _startRadius + _startRadiusVar * randomMinus1To1();
        float endRadius = _endRadius + _endRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS ? 0.0f : (endRadius - startRadius) / life;
        p.angle = a;
        p.degreesPerSecond = degreesToRadians(_rotatePerSecond + _rotatePerSecondVar * randomMinus1To1());
    }
}

void ParticleSystem::update(float dt) {
    if (dt < 0) dt = 0;
    if (_active && _emissionRate > 0) {
        float rate = 1.0f / _emissionRate;
        if (!isFull()) _emitCounter += dt;
        while (!isFull() && _emitCounter > rate) {
            addParticle();
            _emitCounter -= rate;
        }
        // Time that could not be spent on a full system is not saved up.
        if (isFull()) _emitCounter = std::min(_emitCounter, rate);
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }

    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        if (_mode == Mode::GRAVITY) {
            Vec2 radial;
            if (p.pos.x != 0.0f || p.pos.y != 0.0f) radial = p.pos.getNormalized();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _gravity;
            p.dir += accel * dt;
            p.pos += Vec2(p.dir.x, p.dir.y * _yCoordFlipped) * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos.x = -std::cos(p.angle) * p.radius;
            p.pos.y = -std::sin(p.angle) * p.radius * _yCoordFlipped;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!_active && _particles.empty() && _autoRemoveOnFinish && _parent) {
        // Removing may free this system: keep it until the frame is over.
        retain();
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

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
        if (_positionType != PositionType::GROUPED) pos = p.pos + back.transformPoint(p.startPos);
        float half = p.size / 2.0f;
        V3F_C4B_T2F_Quad q;
        Color4B c = premultiplied(Color4F(clamp01(p.color.r) * tint.r, clamp01(p.color.g) * tint.g,
                                          clamp01(p.color.b) * tint.b, clamp01(p.color.a) * opacity));
        q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
        q.bl.texCoords = {0, 1};
        q.br.texCoords = {1, 1};
        q.tl.texCoords = {0, 0};
        q.tr.texCoords = {1, 0};
        if (p.rotation != 0.0f) {
            // Clockwise degrees, as node rotation.
            float r = -degreesToRadians(p.rotation);
            float cr = std::cos(r), sr = std::sin(r);
            auto corner = [&](float x, float y) {
                return Vec3(pos.x + x * cr - y * sr, pos.y + x * sr + y * cr, 0);
            };
            q.bl.vertices = corner(-half, -half);
            q.br.vertices = corner(half, -half);
            q.tl.vertices = corner(-half, half);
            q.tr.vertices = corner(half, half);
        } else {
            q.bl.vertices = Vec3(pos.x - half, pos.y - half, 0);
            q.br.vertices = Vec3(pos.x + half, pos.y - half, 0);
            q.tl.vertices = Vec3(pos.x - half, pos.y + half, 0);
            q.tr.vertices = Vec3(pos.x + half, pos.y + half, 0);
        }
        quads.push_back(q);
    }
}

void ParticleSystem::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer || !_texture || _particles.empty()) return;
    _quads.clear();
    appendQuads(_quads);
    renderer->addQuads(RenderMaterial::forTexture(_texture, _blendFunc.forPremultiplied()), _quads.data(),
                       _quads.size(), transform, _globalZOrder);
}

}  // namespace engine

// Particle descriptions in the common particle-designer keys: the ten ink presets of the tracing
// layer and the floating bubbles of the home screen. Each file names its texture, which lies next
// to it, and also carries the texture inline (gzip, then base64) so that it loads on its own.

#include "tools/art/ArtOutput.h"
#include "tools/art/Canvas.h"
#include "tools/art/Pictures.h"
#include "tools/art/Shapes.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kGlSrcAlpha = 770, kGlOne = 1, kGlOneMinusSrcAlpha = 771;

struct Rgba {
    double r, g, b, a;
};

// Every value a particle system reads, with calm defaults; each preset changes a few.
struct Emitter {
    std::string texture;
    int emitterType = 0;  // 0 gravity, 1 radius
    int maxParticles = 12;
    double duration = -1;  // emits for ever: ink stays alive until it is wiped
    double angle = 90, angleVariance = 360;
    double speed = 15, speedVariance = 8;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    double startSize = 24, startSizeVariance = 6, finishSize = 6, finishSizeVariance = 2;
    Rgba start{1, 1, 1, 1}, startVariance{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVariance{0, 0, 0, 0};
    double life = 1.0, lifeVariance = 0.3;
    double positionVarianceX = 3, positionVarianceY = 3;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    int blendSource = kGlSrcAlpha, blendDestination = kGlOne;
};

std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += digits[v >> 6 & 63];
        out += digits[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (i + 1 < bytes.size()) v |= (unsigned char)bytes[i + 1] << 8;
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string gzip(const std::string& bytes) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(deflateBound(&zs, bytes.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return status == Z_STREAM_END ? out : std::string();
}

void setColor(plist_t d, const char* prefix, const Rgba& c) {
    const std::string p = prefix;
    plistSet(d, (p + "Red").c_str(), c.r);
    plistSet(d, (p + "Green").c_str(), c.g);
    plistSet(d, (p + "Blue").c_str(), c.b);
    plistSet(d, (p + "Alpha").c_str(), c.a);
}

void writeEmitter(ArtOutput& out, const std::string& folder, const std::string& name, const Emitter& e,
                  const std::string& texturePng) {
    plist_t d = plist_new_dict();
    plistSet(d, "configName", name);
    plistSetInt(d, "emitterType", static_cast<unsigned>(e.emitterType));
    plistSetInt(d, "maxParticles", static_cast<unsigned>(e.maxParticles));
    plistSet(d, "duration", e.duration);
    plistSet(d, "angle", e.angle);
    plistSet(d, "angleVariance", e.angleVariance);
    plistSet(d, "speed", e.speed);
    plistSet(d, "speedVariance", e.speedVariance);
    plistSet(d, "gravityx", e.gravityX);
    plistSet(d, "gravityy", e.gravityY);
    plistSet(d, "radialAcceleration", e.radialAcceleration);
    plistSet(d, "radialAccelVariance", e.radialAccelVariance);
    plistSet(d, "tangentialAcceleration", e.tangentialAcceleration);
    plistSet(d, "tangentialAccelVariance", e.tangentialAccelVariance);
    plistSet(d, "startParticleSize", e.startSize);
    plistSet(d, "startParticleSizeVariance", e.startSizeVariance);
    plistSet(d, "finishParticleSize", e.finishSize);
    plistSet(d, "finishParticleSizeVariance", e.finishSizeVariance);
    setColor(d, "startColor", e.start);
    setColor(d, "startColorVariance", e.startVariance);
    setColor(d, "finishColor", e.finish);
    setColor(d, "finishColorVariance", e.finishVariance);
    plistSet(d, "particleLifespan", e.life);
    plistSet(d, "particleLifespanVariance", e.lifeVariance);
    plistSet(d, "emissionRate", e.maxParticles / std::max(0.1, e.life));
    plistSet(d, "sourcePositionx", 0.0);
    plistSet(d, "sourcePositiony", 0.0);
    plistSet(d, "sourcePositionVariancex", e.positionVarianceX);
    plistSet(d, "sourcePositionVariancey", e.positionVarianceY);
    plistSet(d, "rotationStart", e.rotationStart);
    plistSet(d, "rotationStartVariance", e.rotationStartVariance);
    plistSet(d, "rotationEnd", e.rotationEnd);
    plistSet(d, "rotationEndVariance", e.rotationEndVariance);
    plistSet(d, "maxRadius", e.maxRadius);
    plistSet(d, "maxRadiusVariance", e.maxRadiusVariance);
    plistSet(d, "minRadius", e.minRadius);
    plistSet(d, "minRadiusVariance", e.minRadiusVariance);
    plistSet(d, "rotatePerSecond", e.rotatePerSecond);
    plistSet(d, "rotatePerSecondVariance", e.rotatePerSecondVariance);
    plistSetInt(d, "blendFuncSource", static_cast<unsigned>(e.blendSource));
    plistSetInt(d, "blendFuncDestination", static_cast<unsigned>(e.blendDestination));
    plistSetInt(d, "positionType", 0);
    plistSet(d, "textureFileName", e.texture);
    std::string packed = gzip(texturePng);
    if (!packed.empty()) plistSet(d, "textureImageData", base64(packed));
    out.writePlist(folder + name, d);
}

// Textures, white so that the particle colours tint them.
std::string roundTexture() {
    Canvas c(64, 64);
    c.circle(32, 32, 31);
    c.fillRadial(color::kWhite, 1, color::kWhite, 0, 32, 32, 31);
    return c.png();
}

std::string starTexture() {
    Canvas c(64, 64);
    c.circle(32, 32, 31);
    c.fillRadial(color::kWhite, 0.45, color::kWhite, 0, 32, 32, 31);
    c.star(32, 33, 27, 12, 5);
    c.fill(color::kWhite);
    return c.png();
}

std::string flowerTexture() {
    Canvas c(64, 64);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5 - kPi / 2;
        c.circle(32 + 15 * std::cos(a), 32 + 15 * std::sin(a), 12);
        c.fill(color::kWhite, 0.95);
    }
    c.circle(32, 32, 8);
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_DEST_OUT);
    c.fill(color::kBlack, 0.45);
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    return c.png();
}

std::string ringTexture() {
    Canvas c(64, 64);
    c.circle(32, 32, 24);
    c.stroke(color::kWhite, 8);
    c.circle(32, 32, 31);
    c.fillRadial(color::kWhite, 0.3, color::kWhite, 0, 32, 32, 31);
    return c.png();
}

std::string sparkTexture() {
    Canvas c(64, 64);
    c.circle(32, 32, 30);
    c.fillRadial(color::kWhite, 0.6, color::kWhite, 0, 32, 32, 30);
    shapes::sparkle(c, 32, 32, 60, color::kWhite, 1);
    return c.png();
}

std::string bubbleTexture() {
    Canvas c(64, 64);
    c.circle(32, 32, 29);
    c.fillRadial(color::kWhite, 0.05, color::kWhite, 0.35, 32, 32, 29);
    c.circle(32, 32, 29);
    c.stroke(color::kWhite, 3, 0.9);
    c.circle(22, 21, 7);
    c.fill(color::kWhite, 0.85);
    return c.png();
}

Rgba rgb(const Rgb& c, double a) { return {c.r, c.g, c.b, a}; }

void makeTracingPresets(ArtOutput& out) {
    const std::string dir = layout::kParticles;
    struct Texture {
        const char* file;
        std::string png;
    };
    const Texture textures[] = {{"particle-round.png", roundTexture()}, {"particle-star.png", starTexture()},
                                {"particle-flower.png", flowerTexture()}, {"particle-ring.png", ringTexture()},
                                {"particle-spark.png", sparkTexture()}};
    for (const auto& t : textures) out.writeBytes(dir + t.file, t.png);
    auto png = [&](const char* file) -> const std::string& {
        for (const auto& t : textures)
            if (std::string(t.file) == file) return t.png;
        return textures[0].png;
    };
    auto write = [&](const char* name, Emitter e) { writeEmitter(out, dir, name, e, png(e.texture.c_str())); };

    Emitter eyecandy;  // many-coloured sparkles
    eyecandy.texture = "particle-spark.png";
    eyecandy.maxParticles = 14;
    eyecandy.speed = 22;
    eyecandy.life = 0.8;
    eyecandy.startSize = 30;
    eyecandy.startSizeVariance = 10;
    eyecandy.finishSize = 4;
    eyecandy.start = {0.8, 0.5, 0.8, 1};
    eyecandy.startVariance = {0.5, 0.5, 0.5, 0};
    eyecandy.finish = {0.5, 0.8, 1, 0};
    eyecandy.finishVariance = {0.3, 0.3, 0.3, 0};
    eyecandy.rotationEnd = 180;
    eyecandy.rotationEndVariance = 180;
    write("tracing-particle-eyecandy.plist", eyecandy);

    Emitter round3;  // soft cyan dots
    round3.texture = "particle-round.png";
    round3.maxParticles = 8;
    round3.speed = 5;
    round3.speedVariance = 3;
    round3.life = 1.4;
    round3.startSize = 26;
    round3.finishSize = 16;
    round3.start = rgb(color::kMain, 0.9);
    round3.startVariance = {0.05, 0.1, 0.1, 0.1};
    round3.finish = rgb(color::kMain.shade(0.5), 0);
    round3.blendDestination = kGlOneMinusSrcAlpha;
    write("tracing-particle-round3.plist", round3);

    Emitter star1;  // yellow stars that spin and float up
    star1.texture = "particle-star.png";
    star1.maxParticles = 8;
    star1.gravityY = 25;
    star1.speed = 10;
    star1.life = 1.2;
    star1.startSize = 28;
    star1.finishSize = 8;
    star1.start = rgb(color::kYellow, 1);
    star1.startVariance = {0, 0.1, 0.1, 0};
    star1.finish = rgb(color::kOrange, 0);
    star1.rotationEnd = 360;
    star1.rotationEndVariance = 90;
    star1.blendDestination = kGlOneMinusSrcAlpha;
    write("tracing-particle-star1.plist", star1);

    Emitter round2;  // growing blue bubbles
    round2.texture = "particle-round.png";
    round2.maxParticles = 10;
    round2.speed = 8;
    round2.life = 1.1;
    round2.startSize = 10;
    round2.finishSize = 32;
    round2.finishSizeVariance = 6;
    round2.start = rgb(color::kBlue, 0.9);
    round2.startVariance = {0.1, 0.1, 0.1, 0};
    round2.finish = rgb(color::kPurple, 0);
    write("tracing-particle-round2.plist", round2);

    Emitter ring;  // rings circling the point
    ring.texture = "particle-ring.png";
    ring.emitterType = 1;
    ring.maxParticles = 16;
    ring.life = 1.2;
    ring.maxRadius = 30;
    ring.maxRadiusVariance = 6;
    ring.minRadius = 0;
    ring.rotatePerSecond = 180;
    ring.rotatePerSecondVariance = 40;
    ring.startSize = 16;
    ring.finishSize = 4;
    ring.start = rgb(color::kPink, 1);
    ring.startVariance = {0.1, 0.2, 0.2, 0};
    ring.finish = rgb(color::kPurple, 0);
    write("particlecreator-ring.plist", ring);

    Emitter radial;  // green dots spiralling outwards
    radial.texture = "particle-round.png";
    radial.emitterType = 1;
    radial.maxParticles = 20;
    radial.life = 1.5;
    radial.maxRadius = 6;
    radial.minRadius = 34;
    radial.minRadiusVariance = 6;
    radial.rotatePerSecond = 90;
    radial.rotatePerSecondVariance = 30;
    radial.startSize = 14;
    radial.finishSize = 4;
    radial.start = rgb(color::kGreen.shade(0.3), 1);
    radial.startVariance = {0.1, 0.1, 0.1, 0};
    radial.finish = rgb(color::kLime, 0);
    write("tracing-particle-round-radial.plist", radial);

    Emitter flower;  // slowly turning pink flowers
    flower.texture = "particle-flower.png";
    flower.maxParticles = 6;
    flower.speed = 6;
    flower.life = 1.8;
    flower.startSize = 34;
    flower.startSizeVariance = 8;
    flower.finishSize = 24;
    flower.start = rgb(color::kPink.shade(0.3), 1);
    flower.startVariance = {0.1, 0.15, 0.15, 0};
    flower.finish = rgb(color::kPink, 0);
    flower.rotationEnd = 120;
    flower.rotationEndVariance = 60;
    flower.blendDestination = kGlOneMinusSrcAlpha;
    write("tracing-particle-flower1.plist", flower);

    Emitter star3;  // big golden stars rising
    star3.texture = "particle-star.png";
    star3.maxParticles = 10;
    star3.gravityY = 40;
    star3.speed = 14;
    star3.life = 1.3;
    star3.startSize = 36;
    star3.startSizeVariance = 10;
    star3.finishSize = 10;
    star3.start = rgb(Rgb(255, 200, 40), 1);
    star3.finish = rgb(color::kRed, 0);
    star3.rotationEnd = -240;
    star3.rotationEndVariance = 120;
    write("tracing-particle-star3.plist", star3);

    Emitter round4;  // a fine warm spray
    round4.texture = "particle-round.png";
    round4.maxParticles = 20;
    round4.speed = 30;
    round4.speedVariance = 12;
    round4.life = 0.7;
    round4.startSize = 9;
    round4.startSizeVariance = 3;
    round4.finishSize = 2;
    round4.start = rgb(color::kOrange, 1);
    round4.startVariance = {0.1, 0.2, 0.1, 0};
    round4.finish = rgb(color::kRed, 0);
    write("tracing-particle-round4.plist", round4);

    Emitter star2;  // twinkling white-blue stars
    star2.texture = "particle-star.png";
    star2.maxParticles = 10;
    star2.speed = 12;
    star2.life = 1.0;
    star2.startSize = 20;
    star2.startSizeVariance = 6;
    star2.finishSize = 0;
    star2.start = {0.85, 0.95, 1, 1};
    star2.startVariance = {0.15, 0.05, 0, 0};
    star2.finish = rgb(color::kMain, 0);
    star2.rotationEnd = 180;
    write("tracing-particle-star2.plist", star2);
}

void makeHomeParticles(ArtOutput& out) {
    Emitter bubbles;  // slow bubbles drifting up over the whole screen
    bubbles.texture = "home_particle.png";
    bubbles.maxParticles = 40;
    bubbles.angle = 90;
    bubbles.angleVariance = 30;
    bubbles.speed = 12;
    bubbles.speedVariance = 6;
    bubbles.gravityY = 4;
    bubbles.life = 7;
    bubbles.lifeVariance = 2;
    bubbles.positionVarianceX = 512;
    bubbles.positionVarianceY = 384;
    bubbles.startSize = 26;
    bubbles.startSizeVariance = 14;
    bubbles.finishSize = 44;
    bubbles.finishSizeVariance = 12;
    bubbles.start = {1, 1, 1, 0.55};
    bubbles.startVariance = {0, 0.05, 0.05, 0.15};
    bubbles.finish = {1, 1, 1, 0};
    bubbles.blendDestination = kGlOneMinusSrcAlpha;
    std::string png = bubbleTexture();
    const std::string dir = layout::kBase + "data/";
    out.writeBytes(dir + bubbles.texture, png);
    writeEmitter(out, dir, "home_particle.plist", bubbles, png);
}

}  // namespace

void makeParticles(ArtOutput& out) {
    makeTracingPresets(out);
    makeHomeParticles(out);
}

}  // namespace art

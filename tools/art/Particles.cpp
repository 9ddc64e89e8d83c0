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
// The numeric values of OpenGL's GL_SRC_ALPHA, GL_ONE and GL_ONE_MINUS_SRC_ALPHA. They are written
// out as numbers because the plist stores blend factors that way, which also keeps GL headers out
// of this tool.
constexpr int kGlSrcAlpha = 770, kGlOne = 1, kGlOneMinusSrcAlpha = 771;

// Channels run 0 .. 1. The same type also carries the variances, where each channel is a spread
// around the base value rather than a colour.
struct Rgba {
    double r, g, b, a;
};

// Every value a particle system reads, with calm defaults; each preset changes a few.
struct Emitter {
    // Gravity particles are driven by speed, gravity and the accelerations; radius particles by
    // the radius and rotatePerSecond fields instead. All of them are written to the file in either
    // mode, so a preset only needs to set the ones its mode reads.
    int emitterType = 0;  // 0 gravity, 1 radius
    int maxParticles = 12;
    double duration = -1;  // emits for ever: ink stays alive until it is wiped
    // Degrees, with 90 pointing up. A variance of 360 makes the direction random all round, so a
    // preset that wants a heading must narrow it, as the home bubbles do with 30.
    double angle = 90, angleVariance = 360;
    double speed = 15, speedVariance = 8;
    // Positive y pulls upwards. Over a life of t seconds it adds about gravityY * t * t / 2: for
    // star1, 25 * 1.2 * 1.2 / 2 = 18 units of rise.
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    double startSize = 24, startSizeVariance = 6, finishSize = 6, finishSizeVariance = 2;
    // The finish alpha of 0 with no alpha variance lets a particle fade out completely before it
    // is removed. Giving finishVariance an alpha would make some of them vanish with a visible
    // pop.
    Rgba start{1, 1, 1, 1}, startVariance{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVariance{0, 0, 0, 0};
    double life = 1.0, lifeVariance = 0.3;
    double positionVarianceX = 3, positionVarianceY = 3;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    // A radius particle starts at maxRadius and moves to minRadius during its life, so the names
    // give start and end, not larger and smaller. The ring preset goes from 30 to 0 and closes in;
    // round-radial goes from 6 to 34 and therefore spirals outwards.
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    // Degrees per second around the emitter: the ring preset turns 180 * 1.2 = 216 degrees in an
    // average life.
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // A destination factor of one adds light, so overlapping particles grow brighter. Presets that
    // should keep their own colour where they overlap switch to kGlOneMinusSrcAlpha.
    int blendSource = kGlSrcAlpha, blendDestination = kGlOne;
};

// Standard base64 with padding and no line breaks; empty input gives an empty string. Each group
// of three bytes is packed into 24 bits and cut into four 6-bit indexes: "Man" is 0x4D616E, giving
// 19, 22, 5, 46, which is "TWFu".
std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size() because size() - 2 is unsigned and would wrap to a huge number for
    // inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char matter: where char is signed, a byte of 0x80 or more would
        // sign-extend and overwrite the bits of its neighbours.
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += digits[v >> 6 & 63];
        out += digits[v & 63];
    }
    // One or two bytes remain. The missing ones count as zero bits and are marked by padding: "M"
    // becomes "TQ==" and "Ma" becomes "TWE=".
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

// Compresses the whole input in one call and returns an empty string on failure, which
// writeEmitter takes as the sign to leave out the inline texture.
std::string gzip(const std::string& bytes) {
    z_stream zs{};
    // 15 is the largest window (32 KB); adding 16 asks zlib for a gzip header and trailer instead
    // of its own zlib wrapper.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // The output must have room for the worst case up front, since deflate is called once and
    // there is no loop to supply more space.
    std::string out(deflateBound(&zs, bytes.size()) + 32, '\0');
    // zlib declares next_in without const but does not write through it, so casting the const away
    // is harmless.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    // Only Z_STREAM_END means that the trailer was written; any other status would leave a
    // truncated stream, so the partial output is dropped.
    return status == Z_STREAM_END ? out : std::string();
}

// Writes four keys from one prefix: "startColor" gives startColorRed, startColorGreen,
// startColorBlue and startColorAlpha.
void setColor(plist_t d, const char* prefix, const Rgba& c) {
    const std::string p = prefix;
    plistSet(d, (p + "Red").c_str(), c.r);
    plistSet(d, (p + "Green").c_str(), c.g);
    plistSet(d, (p + "Blue").c_str(), c.b);
    plistSet(d, (p + "Alpha").c_str(), c.a);
}

// The description and its texture (a file beside it, also inline).
void writeEmitter(ArtOutput& out, const std::string& folder, const std::string& name, const Emitter& e,
                  const std::string& textureFile, const std::string& texturePng) {
    // The texture goes into the same folder as the description because textureFileName below holds
    // a bare file name without a path.
    out.writeBytes(folder + textureFile, texturePng);
    plist_t d = plist_new_dict();
    plistSet(d, "configName", name);
    // The integer keys go through an unsigned cast, so these fields must not be negative. Values
    // that may be, such as duration or rotationEnd, are written as reals.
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
    // Emitting a full set of particles once per average life keeps about maxParticles alive in a
    // steady flow: 14 / 0.8 = 17.5 per second for eyecandy. The floor of 0.1 prevents a division
    // by zero when life is 0.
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
    plistSet(d, "textureFileName", textureFile);
    // If compression fails, the key is left out and the description still refers to the texture
    // file written above.
    std::string packed = gzip(texturePng);
    if (!packed.empty()) plistSet(d, "textureImageData", base64(packed));
    out.writePlist(folder + name, d);
}

// Textures, white so that the particle colours tint them, drawn on a 64 x 64 grid and rendered at
// the size a preset asks for (see makeTracingPresets).
using TextureDraw = void (*)(Canvas&);

void roundDraw(Canvas& c) {
    // a glowing dot with a small glint: a soft dot in the ink, a twinkle in the burst
    c.circle(32, 32, 31);
    c.fillRadial(color::kWhite, 1, color::kWhite, 0, 32, 32, 31);
    shapes::sparkle(c, 32, 32, 44, color::kWhite, 1);
}

void starDraw(Canvas& c) {
    c.circle(32, 32, 31);
    c.fillRadial(color::kWhite, 0.45, color::kWhite, 0, 32, 32, 31);
    c.star(32, 33, 27, 12, 5);
    c.fill(color::kWhite);
}

// Petal centres lie 15 from the middle, 72 degrees apart, beginning at the top since y grows
// downwards. With a petal radius of 12 neighbours overlap, and the flower reaches 27 of the 32
// available units.
void flowerDraw(Canvas& c) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5 - kPi / 2;
        c.circle(32 + 15 * std::cos(a), 32 + 15 * std::sin(a), 12);
        c.fill(color::kWhite, 0.95);
    }
    c.circle(32, 32, 8);
    // DEST_OUT removes alpha instead of painting, so the black is irrelevant and only 0.45 counts:
    // a petal's 0.95 drops to about 0.52. The flower's heart thus shows as a more transparent
    // spot, which still works once the particle is tinted.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_DEST_OUT);
    c.fill(color::kBlack, 0.45);
    // The operator stays set on the cairo context, so it is put back for whatever is drawn next.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
}

// The band is 8 wide around radius 24, covering 20 to 28, which leaves room for the faint halo to
// fade out at 31.
void ringDraw(Canvas& c) {
    c.circle(32, 32, 24);
    c.stroke(color::kWhite, 8);
    c.circle(32, 32, 31);
    c.fillRadial(color::kWhite, 0.3, color::kWhite, 0, 32, 32, 31);
    shapes::sparkle(c, 32, 32, 30, color::kWhite, 1);
}

void sparkDraw(Canvas& c) {
    c.circle(32, 32, 30);
    c.fillRadial(color::kWhite, 0.6, color::kWhite, 0, 32, 32, 30);
    shapes::sparkle(c, 32, 32, 60, color::kWhite, 1);
}

std::string texturePng(TextureDraw draw, int size) {
    Canvas c(size, size);
    cairo_scale(c.cr(), size / 64.0, size / 64.0);
    draw(c);
    return c.png();
}

// Drawn directly at 64 x 64, without texturePng's scaling. The fill grows denser towards the edge,
// which makes the bubble look hollow, and the 3-wide rim ends at 30.5, inside the canvas.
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

// The burst of a letter's success shows each preset's texture as sprites scaled by the texture's
// width over the particle size, times the preset's success scale (2.5 for eyecandy, 0.004 for
// round4): so each preset has a texture of its own, sized for sparkles of about 20 px, and colour
// variances that spread the sparkles over the palette.
void makeTracingPresets(ArtOutput& out) {
    const std::string dir = layout::kParticles;
    // Each preset names only what it changes from the calm defaults of Emitter.
    struct Preset {
        const char* file;
        TextureDraw draw;
        int textureSize;
        // Filled by designated initializers, which must follow the declaration order of Emitter's
        // fields; a field left out keeps its default, for example a lifeVariance of 0.3.
        Emitter emitter;
    };
    const Preset presets[] = {
        {"tracing-particle-eyecandy.plist", sparkDraw, 16,  // many-coloured sparkles
         {.maxParticles = 14, .speed = 22,
          .startSize = 32, .startSizeVariance = 8, .finishSize = -1,
          .start = {0.8, 0.5, 0.8, 1}, .startVariance = {0.5, 0.5, 0.5, 0},
          .finish = {0.5, 0.8, 1, 0}, .finishVariance = {0.3, 0.3, 0.3, 0},
          .life = 0.8, .rotationEnd = 180, .rotationEndVariance = 180}},
        {"tracing-particle-round3.plist", roundDraw, 28,  // soft cyan dots
         {.maxParticles = 8, .speed = 5, .speedVariance = 3,
          .startSize = 26, .finishSize = 16,
          .start = rgb(color::kMain, 0.9), .startVariance = {0.3, 0.2, 0.1, 0.1},
          .finish = rgb(color::kGreen, 0), .finishVariance = {0.2, 0.2, 0.2, 0},
          .life = 1.4, .blendDestination = kGlOneMinusSrcAlpha}},
        {"tracing-particle-star1.plist", starDraw, 16,  // yellow stars that spin and float up
         {.maxParticles = 8, .speed = 10, .gravityY = 25,
          .startSize = 28, .finishSize = 8,
          .start = rgb(color::kYellow, 1), .startVariance = {0, 0.2, 0.3, 0},
          .finish = rgb(color::kOrange, 0), .finishVariance = {0, 0.2, 0.2, 0},
          .life = 1.2, .rotationEnd = 360, .rotationEndVariance = 90,
          .blendDestination = kGlOneMinusSrcAlpha}},
        {"tracing-particle-round2.plist", roundDraw, 14,  // growing blue bubbles
         {.maxParticles = 10, .speed = 8,
          .startSize = 10, .finishSize = 32, .finishSizeVariance = 6,
          .start = rgb(color::kBlue, 0.9), .startVariance = {0.3, 0.3, 0.1, 0},
          .finish = rgb(color::kMain, 0), .finishVariance = {0.3, 0.2, 0.2, 0},
          .life = 1.1}},
        {"particlecreator-ring.plist", ringDraw, 18,  // rings circling the point
         {.emitterType = 1, .maxParticles = 16,
          .startSize = 16, .finishSize = 4,
          .start = rgb(color::kPink, 1), .startVariance = {0.1, 0.3, 0.3, 0},
          .finish = rgb(color::kYellow, 0), .finishVariance = {0.2, 0.3, 0.2, 0},
          .life = 1.2, .maxRadius = 30, .maxRadiusVariance = 6, .minRadius = 0,
          .rotatePerSecond = 180, .rotatePerSecondVariance = 40}},
        {"tracing-particle-round-radial.plist", roundDraw, 18,  // green dots spiralling outwards
         {.emitterType = 1, .maxParticles = 20,
          .startSize = 14, .finishSize = 4,
          .start = rgb(color::kGreen.shade(0.3), 1), .startVariance = {0.2, 0.1, 0.3, 0},
          .finish = rgb(color::kLime, 0), .finishVariance = {0.3, 0.1, 0.2, 0},
          .life = 1.5, .maxRadius = 6, .minRadius = 34, .minRadiusVariance = 6,
          .rotatePerSecond = 90, .rotatePerSecondVariance = 30}},
        {"tracing-particle-flower1.plist", flowerDraw, 88,  // slowly turning pink flowers
         {.maxParticles = 6, .speed = 6,
          .startSize = 34, .startSizeVariance = 8, .finishSize = 24,
          .start = rgb(color::kPink.shade(0.3), 1), .startVariance = {0.1, 0.3, 0.3, 0},
          .finish = rgb(color::kPink, 0), .finishVariance = {0.1, 0.3, 0.2, 0},
          .life = 1.8, .rotationEnd = 120, .rotationEndVariance = 60,
          .blendDestination = kGlOneMinusSrcAlpha}},
        {"tracing-particle-star3.plist", starDraw, 18,  // big golden stars rising
         {.maxParticles = 10, .speed = 14, .gravityY = 40,
          .startSize = 36, .startSizeVariance = 10, .finishSize = 24,
          .start = rgb(Rgb(255, 200, 40), 1), .startVariance = {0, 0.2, 0.15, 0},
          .finish = rgb(color::kRed, 0), .finishVariance = {0, 0.3, 0.2, 0},
          .life = 1.3, .rotationEnd = -240, .rotationEndVariance = 120}},
        {"tracing-particle-round4.plist", roundDraw, 112,  // a fine warm spray
         {.maxParticles = 20, .speed = 30, .speedVariance = 12,
          .startSize = 9, .startSizeVariance = 3, .finishSize = 2,
          .start = rgb(color::kOrange, 1), .startVariance = {0.1, 0.3, 0.2, 0},
          .finish = rgb(color::kYellow, 0), .finishVariance = {0.1, 0.2, 0.2, 0},
          .life = 0.7}},
        {"tracing-particle-star2.plist", starDraw, 54,  // twinkling white-blue stars
         {.maxParticles = 10, .speed = 12,
          .startSize = 20, .startSizeVariance = 6, .finishSize = 0,
          .start = {0.85, 0.95, 1, 1}, .startVariance = {0.15, 0.05, 0, 0},
          .finish = rgb(color::kMain, 0), .finishVariance = {0.3, 0.3, 0.1, 0},
          .life = 1.0, .rotationEnd = 180}},
    };
    for (const Preset& p : presets) {
        const std::string name = p.file;
        // The texture is named after the preset, "tracing-particle-star1.plist" giving
        // "tracing-particle-star1.png". Presets that share a draw function, such as the three
        // stars, therefore don't overwrite each other's differently sized textures.
        writeEmitter(out, dir, name, p.emitter, name.substr(0, name.rfind('.')) + ".png",
                     texturePng(p.draw, p.textureSize));
    }
}

// The position variances of 512 and 384 spread the source over an area of 1024 x 768. Headings
// stay within 60 to 120 degrees, so every bubble sets off upwards, and 40 / 7 gives nearly six new
// ones per second.
void makeHomeParticles(ArtOutput& out) {
    // Slow bubbles drifting up over the whole screen.
    const Emitter bubbles{.maxParticles = 40,
                          .angle = 90, .angleVariance = 30, .speed = 12, .speedVariance = 6, .gravityY = 4,
                          .startSize = 26, .startSizeVariance = 14, .finishSize = 44, .finishSizeVariance = 12,
                          .start = {1, 1, 1, 0.55}, .startVariance = {0, 0.05, 0.05, 0.15}, .finish = {1, 1, 1, 0},
                          .life = 7, .lifeVariance = 2, .positionVarianceX = 512, .positionVarianceY = 384,
                          .blendDestination = kGlOneMinusSrcAlpha};
    writeEmitter(out, layout::kBase + "data/", "home_particle.plist", bubbles, "home_particle.png", bubbleTexture());
}

}  // namespace

// The two steps share nothing but the output, so their order does not matter.
void makeParticles(ArtOutput& out) {
    makeTracingPresets(out);
    makeHomeParticles(out);
}

}  // namespace art

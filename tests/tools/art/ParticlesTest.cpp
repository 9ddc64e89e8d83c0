// The particle descriptions the tracing presets and the home screen load: each is found along the
// search paths under the name the app uses, carries every key a particle system reads with sane
// values, and its texture loads both from the file beside it and from its inline data.

#include "ArtFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace arttest;

namespace {

const char* kParticleFiles[] = {
    "tracing-particle-eyecandy.plist", "tracing-particle-round3.plist", "tracing-particle-star1.plist",
    "tracing-particle-round2.plist", "particlecreator-ring.plist", "tracing-particle-round-radial.plist",
    "tracing-particle-flower1.plist", "tracing-particle-star3.plist", "tracing-particle-round4.plist",
    "tracing-particle-star2.plist", "particle/tracing-particle-eyecandy.plist", "data/home_particle.plist"};

const char* kCommonKeys[] = {
    "emitterType", "maxParticles", "duration", "angle", "angleVariance", "particleLifespan",
    "particleLifespanVariance", "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
    "finishParticleSizeVariance", "sourcePositionVariancex", "sourcePositionVariancey", "blendFuncSource",
    "blendFuncDestination", "rotationStart", "rotationEnd"};
const char* kGravityKeys[] = {"gravityx", "gravityy", "speed", "speedVariance", "radialAcceleration",
                              "tangentialAcceleration"};
const char* kRadiusKeys[] = {"maxRadius", "minRadius", "rotatePerSecond"};

std::string unbase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    int bits = 0, buffer = 0;
    for (char c : text) {
        int v = value(c);
        if (v < 0) continue;
        buffer = buffer << 6 | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char(buffer >> bits & 0xFF);
        }
    }
    return out;
}

std::string gunzip(const std::string& bytes) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return {};
    std::string out;
    char chunk[16384];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    while (status == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        status = inflate(&zs, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - zs.avail_out);
    }
    inflateEnd(&zs);
    return status == Z_STREAM_END ? out : std::string();
}

bool isBlendFactor(double v) { return v == 0 || v == 1 || (v >= 0x300 && v <= 0x308); }

}  // namespace

TEST(Particles, EveryDescriptionHasWhatAParticleSystemReads) {
    for (const char* name : kParticleFiles) {
        SCOPED_TRACE(name);
        std::string file = resolve(name, "ipad");
        ASSERT_FALSE(file.empty()) << "not found along the search paths";
        Plist p = loadPlist(file);
        ASSERT_TRUE(p);
        plist_t d = p.get();
        for (const char* key : kCommonKeys) EXPECT_TRUE(hasNumber(d, key)) << key;
        for (const char* part : {"startColor", "startColorVariance", "finishColor", "finishColorVariance"})
            for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
                std::string key = std::string(part) + channel;
                ASSERT_TRUE(hasNumber(d, key.c_str())) << key;
                double v = numberAt(d, key.c_str());
                EXPECT_TRUE(v >= 0 && v <= 1) << key << " = " << v;
            }
        bool radius = numberAt(d, "emitterType") == 1;
        if (radius) {
            for (const char* key : kRadiusKeys) EXPECT_TRUE(hasNumber(d, key)) << key;
        } else {
            for (const char* key : kGravityKeys) EXPECT_TRUE(hasNumber(d, key)) << key;
        }
        EXPECT_GT(numberAt(d, "maxParticles"), 0);
        EXPECT_GT(numberAt(d, "particleLifespan"), 0);
        EXPECT_GT(numberAt(d, "startParticleSize"), 0);
        EXPECT_TRUE(isBlendFactor(numberAt(d, "blendFuncSource")));
        EXPECT_TRUE(isBlendFactor(numberAt(d, "blendFuncDestination")));

        std::string folder = file.substr(0, file.rfind('/') + 1);
        std::string texture = stringAt(d, "textureFileName");
        ASSERT_FALSE(texture.empty());
        PngInfo onDisk = pngInfo(readFile(folder + texture));
        EXPECT_TRUE(onDisk.ok) << texture << " beside the description";
        PngInfo inlined = pngInfo(gunzip(unbase64(stringAt(d, "textureImageData"))));
        EXPECT_TRUE(inlined.ok) << "inline texture";
        EXPECT_EQ(inlined.width, onDisk.width);
    }
}

// The burst of a success shows each preset's texture as sprites of scale texture width / particle
// size (the mean with the end size when one is given), times the preset's success scale. At the
// mean sizes the sparkles stay small enough for the letter to stay readable, yet visible, and
// their colour (the mean of start and end colours) varies, so the burst is not one flat colour.
TEST(Particles, SuccessBurstSparklesAreSmallAndColoured) {
    struct Preset {
        const char* file;
        double successScale;
    } presets[] = {{"tracing-particle-eyecandy.plist", 2.5},     {"tracing-particle-round3.plist", 0.6},
                   {"tracing-particle-star1.plist", 1},          {"tracing-particle-round2.plist", 1.5},
                   {"particlecreator-ring.plist", 0.4},          {"tracing-particle-round-radial.plist", 0.4},
                   {"tracing-particle-flower1.plist", 0.08},     {"tracing-particle-star3.plist", 2},
                   {"tracing-particle-round4.plist", 0.004},     {"tracing-particle-star2.plist", 0.25}};
    for (const Preset& preset : presets) {
        SCOPED_TRACE(preset.file);
        const std::string file = resolve(preset.file, "ipad");
        Plist p = loadPlist(file);
        ASSERT_TRUE(p);
        plist_t d = p.get();
        const std::string folder = file.substr(0, file.rfind('/') + 1);
        const double width = pngInfo(readFile(folder + stringAt(d, "textureFileName"))).width;
        const double start = numberAt(d, "startParticleSize");
        const double end = numberAt(d, "finishParticleSize");
        double scale = width / start;
        if (end != -1) scale = (scale + (std::abs(end) < 0.001 ? 0.0 : std::max(width / end, 0.0))) / 2;
        scale *= preset.successScale;
        const double shown = width * scale;
        EXPECT_GE(shown, 10) << "sparkle of " << shown << " px";
        EXPECT_LE(shown, 32) << "sparkle of " << shown << " px";
        // Grows by up to scale + 2 in its flight: a small scale keeps it from swallowing the screen.
        EXPECT_LE(scale, 1.8);
        double spread = 0;
        for (const char* channel : {"Red", "Green", "Blue"}) {
            spread += numberAt(d, (std::string("startColorVariance") + channel).c_str()) +
                      numberAt(d, (std::string("finishColorVariance") + channel).c_str());
        }
        EXPECT_GE(spread, 0.3) << "colours vary";
    }
}

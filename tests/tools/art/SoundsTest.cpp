// The desktop sounds: the files the sound players ask for exist under "base/" as PCM WAV, short,
// not silent, and the 24 pitched variants of an effect climb in pitch.

#include "ArtFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace arttest;

namespace {

struct Wav {
    bool ok = false;
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
    double seconds() const { return rate > 0 && channels > 0 ? double(samples.size()) / rate / channels : 0; }
};

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

Wav readWav(const std::string& relative) {
    Wav wav;
    std::string b = readFile(relative);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return wav;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t size = le32(b, at + 4);
        size_t body = at + 8;
        if (body + size > b.size()) return wav;
        if (id == "fmt " && size >= 16) {
            format = le16(b, body) == 1;  // PCM
            wav.channels = le16(b, body + 2);
            wav.rate = int(le32(b, body + 4));
            wav.bits = le16(b, body + 14);
        } else if (id == "data" && wav.bits == 16) {
            wav.samples.resize(size / 2);
            std::memcpy(wav.samples.data(), b.data() + body, wav.samples.size() * 2);
        }
        at = body + size + (size & 1);
    }
    wav.ok = format && wav.channels == 1 && wav.rate > 0 && wav.bits == 16 && !wav.samples.empty();
    return wav;
}

int peak(const Wav& wav) {
    int p = 0;
    for (int16_t s : wav.samples) p = std::max(p, std::abs(int(s)));
    return p;
}

// Sign changes per second: rises with the pitch of a plain tone.
double crossingsPerSecond(const Wav& wav) {
    int crossings = 0;
    for (size_t i = 1; i < wav.samples.size(); ++i)
        if ((wav.samples[i - 1] >= 0) != (wav.samples[i] >= 0)) ++crossings;
    return wav.seconds() > 0 ? crossings / wav.seconds() : 0;
}

}  // namespace

TEST(Sounds, TheNamedSoundsArePlayableWav) {
    std::vector<std::string> names = {
        // pooled effects preloaded at start-up
        "pool/collectedcoin", "pool/fail", "pool/fireworks", "pool/intro-sound-bulle", "pool/move-1", "pool/move-2",
        "pool/move-3", "pool/pierrefx-1", "pool/pierrefx-2", "pool/pierrefx-3", "pool/pierrefx-4",
        "pool/recordbeeplong", "pool/recordbeeplongend", "pool/sliding", "pool/take-cube", "pool/wood-impact",
        // long sounds and music
        "sound/fail2", "sound/collectedcoin-success", "sound/success", "sound/success-big4", "sound/ting-long",
        "sound/choose-font", "sound/cloche1", "background/homepage", "background/letterchoice",
        // letters and digits in each letter-sound mode, English, other languages and French
        "element/a", "element/a-name", "element/a-phonic", "element/z-EN", "element/q-phonic-EN",
        "element/b-FR", "element/w-name-FR", "element/h-phonic-FR", "element/0", "element/7-EN", "element/9-FR"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        Wav wav = readWav("base/" + name + ".wav");
        ASSERT_TRUE(wav.ok);
        EXPECT_GT(peak(wav), 1000) << "silent";
        EXPECT_LT(wav.seconds(), 10.0);
    }
}

TEST(Sounds, PitchedVariantsClimbInSemitones) {
    for (const char* effect : {"chime", "tick", "fx3", "fx5"}) {
        SCOPED_TRACE(effect);
        for (int i = 0; i < 24; ++i)
            ASSERT_TRUE(readWav("base/pitched/" + std::string(effect) + "-" + std::to_string(i) + ".wav").ok) << i;
    }
    // Twelve steps down halve the pitch, eleven up nearly double it (the fx5 blip is a plain tone).
    double low = crossingsPerSecond(readWav("base/pitched/fx5-0.wav"));
    double mid = crossingsPerSecond(readWav("base/pitched/fx5-12.wav"));
    double high = crossingsPerSecond(readWav("base/pitched/fx5-23.wav"));
    EXPECT_LT(low, mid * 0.7);
    EXPECT_GT(high, mid * 1.5);
}

/*
 * Plays a file from a list, limiting how often a sound may start and optionally sweeping the pitch
 * up and down. init sets the defaults and leaves ready false, which keeps playSound silent; the
 * initWith methods then fill the list and set ready. playSound checks the time, works out a rate,
 * then picks a pitched variant by that rate or a plain file at random. The sweep's position and
 * direction live in pitchOffset and pitchStep between calls.
 */
#include "platform/RoSoundPlayer.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "platform/CVSound.h"

namespace {

int indexFor(size_t count, float position) {
    if (count <= 1) return 0;
    const int index = static_cast<int>(static_cast<float>(count - 1) * position + 0.5f);
    return std::clamp(index, 0, static_cast<int>(count) - 1);
}

}  // namespace

RoSoundPlayer* RoSoundPlayer::create() {
    return engine::createWith<RoSoundPlayer>([](RoSoundPlayer* player) { return player->init(); });
}

RoSoundPlayer* RoSoundPlayer::createWithSoundFile(const std::string& file, PX_SoundEffect effect) {
    return engine::createWith<RoSoundPlayer>(
        [&](RoSoundPlayer* player) { return player->initWithSoundFile(file, effect); });
}

RoSoundPlayer* RoSoundPlayer::createWithSoundFiles(const std::vector<std::string>& files, PX_SoundEffect effect) {
    return engine::createWith<RoSoundPlayer>(
        [&](RoSoundPlayer* player) { return player->initWithSoundFiles(files, effect); });
}

bool RoSoundPlayer::init() {
    ready = false;
    pitchSweep = false;
    volume = 1.0;
    minInterval = 0.15f;
    floorSwitch = 0.0;
    intervalFloor = 0.05f;
    minSpeed = 0.5f;
    maxSpeed = 2.0f;
    files.clear();
    // Starting both times at now means a call within minInterval of the set-up plays nothing.
    lastPlayTime = lastCallTime = engine::Clock::now();
    pitchStep = 0.05f;
    pitchOffset = 0.0;
    effect = PX_SoundEffect_None;
    return true;
}

// Also drops the files and clears ready, so the player stays silent until it is given sounds
// again.
void RoSoundPlayer::reset() { init(); }

bool RoSoundPlayer::initWithSoundFile(const std::string& file, PX_SoundEffect soundEffect) {
    return initWithSoundFiles({file}, soundEffect);
}

bool RoSoundPlayer::initWithSoundFiles(const std::vector<std::string>& soundFiles, PX_SoundEffect soundEffect) {
    // Has to come first, since it clears the files, the effect and ready. For the same reason
    // soundFiles must not be the player's own list.
    init();
    effect = soundEffect;
    if (effect != PX_SoundEffect_None) {
        files = getFileListForEffect(effect);
    } else {
        files = soundFiles;
        CVSound::shared()->preloadEffects(files);
    }
    ready = true;
    return true;
}

std::string RoSoundPlayer::suffixForEffect(PX_SoundEffect soundEffect) {
    switch (soundEffect) {
        case PX_SoundEffect_Chime: return "chime";
        case PX_SoundEffect_Tick: return "tick";
        case PX_SoundEffect_Fx3: return "fx3";
        case PX_SoundEffect_Fx5: return "fx5";
        default: return "";
    }
}

std::vector<std::string> RoSoundPlayer::getFileListForEffect(PX_SoundEffect soundEffect) {
    std::vector<std::string> list;
    if (soundEffect == PX_SoundEffect_None) return list;
    const std::string suffix = suffixForEffect(soundEffect);
    for (int i = 0; i < kPitchedVariants; ++i) list.push_back(engine::format("pitched/%s-%i", suffix.c_str(), i));
    return list;
}

int RoSoundPlayer::getNextSoundIndex() const {
    // The generator's 31-bit value over 2^31, in single precision.
    const float r = static_cast<float>(engine::randomInt31()) / 2147483648.0f;
    // The largest random values round up to exactly 1.0 as a float, which still gives the last
    // file.
    return indexFor(files.size(), r);
}

int RoSoundPlayer::getNextSoundIndexForPitch(float rate) const {
    // Shifts the sweep's range of 0.5 to 1.5 to 0 to 1. A rate of 1.0 gives 0.5, hence variant 12
    // of 24.
    float position = rate - 0.5f;
    if (!(position > 0.0f)) position = 0.0f;  // also NaN
    if (position > 1.0f) position = 1.0f;
    return indexFor(files.size(), position);
}

float RoSoundPlayer::nextRate(double sinceCall) {
    // Quick calls speed up the sweep: 0.05 since the last call gives about 1.55, and 0 gives 2.11,
    // cut to the default maxSpeed of 2. At 0.1 the line reaches 0.999, so it meets the constant 1
    // almost without a jump.
    float speed = sinceCall < 0.1 ? static_cast<float>(2.11f - 11.11f * sinceCall) : 1.0f;
    if (speed < minSpeed) speed = minSpeed;
    if (speed > maxSpeed) speed = maxSpeed;
    pitchOffset += pitchStep * speed;
    float rate = static_cast<float>(pitchOffset) + 0.5f;
    if (rate > 1.5f || rate < 0.5f) {
        // Turn back at the bound: undo this step and take one the other way.
        const double step = pitchStep;
        pitchStep = -step;
        // Twice the step, because the overshoot was already added: at speed 1, 0.98 + 0.05 = 1.03
        // drops to 0.93, a rate of 1.43.
        pitchOffset -= 2.0 * step * speed;
        rate = static_cast<float>(pitchOffset) + 0.5f;
    }
    return rate;
}

void RoSoundPlayer::playSound() {
    if (!ready || files.empty()) return;
    const double now = engine::Clock::now();
    const double elapsed = now - lastPlayTime;
    const double sinceCall = now - lastCallTime;
    // Updated before the interval check, so refused calls count too. Set after it, sinceCall would
    // equal elapsed and, with the default interval of 0.15, never fall below the 0.1 that speeds
    // up the sweep.
    lastCallTime = now;
    // The floor matters only when minInterval is set below it; the defaults give 0.15 either way.
    const double interval = floorSwitch != 0.0 ? std::max(minInterval, intervalFloor) : minInterval;
    if (elapsed < interval) return;
    lastPlayTime = now;

    const float rate = pitchSweep ? nextRate(sinceCall) : 1.0f;
    if (effect != PX_SoundEffect_None) {
        // The pitch is carried by the choice of variant.
        const std::string& file = files[getNextSoundIndexForPitch(rate)];
        CVSound::shared()->playLong(file, static_cast<float>(volume), true, false);
    } else {
        const std::string& file = files[getNextSoundIndex()];
        // Here the file choice ignores the pitch, and the rate goes to the playback itself.
        CVSound::shared()->playEffect(file, static_cast<float>(volume), rate);
    }
}

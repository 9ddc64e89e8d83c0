#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "platform/PXSoundEffect.h"

// A player for sounds that repeat fast during play (the ticks and chimes of
// tracing, the noises of the success games): it picks one of several pooled
// effects at random, or one of the 24 pitched variants of an effect, keeps a
// minimum interval between two plays and sweeps the pitch up and down with
// the pace of the calls. Callers change the public settings between plays.
class RoSoundPlayer : public engine::Ref {
public:
    static constexpr int kPitchedVariants = 24;

    // Empty and not ready.
    static RoSoundPlayer* create();
    static RoSoundPlayer* createWithSoundFile(const std::string& file, PX_SoundEffect effect);
    static RoSoundPlayer* createWithSoundFiles(const std::vector<std::string>& files, PX_SoundEffect effect);

    ~RoSoundPlayer() override = default;

    // Every setting back to its initial value; the player is empty and not ready.
    virtual bool init();
    virtual bool initWithSoundFile(const std::string& file, PX_SoundEffect effect);
    // With an effect its variants replace the files; plain files are preloaded into the Java pool.
    virtual bool initWithSoundFiles(const std::vector<std::string>& files, PX_SoundEffect effect);
    void reset();

    // "pitched/<suffix>-0" to "pitched/<suffix>-23"; empty for no effect.
    static std::vector<std::string> getFileListForEffect(PX_SoundEffect effect);
    static std::string suffixForEffect(PX_SoundEffect effect);

    // A random file: truncation of (n - 1) x r + 0.5, r uniform in [0, 1).
    int getNextSoundIndex() const;
    // The variant of a playback rate in 0.5 .. 1.5.
    int getNextSoundIndexForPitch(float rate) const;

    // Plays the next sound unless the minimum interval has not passed yet.
    void playSound();

    bool ready = false;
    bool pitchSweep = false;
    double volume = 1.0;
    double minInterval = 0.15f;
    // When the switch is not 0 the interval used is at least the floor.
    double floorSwitch = 0.0;
    double intervalFloor = 0.05f;
    // Bounds of the call-speed factor of the sweep.
    float minSpeed = 0.5f;
    float maxSpeed = 2.0f;
    std::vector<std::string> files;
    // engine::Clock seconds.
    double lastPlayTime = 0.0;
    double lastCallTime = 0.0;
    double pitchStep = 0.05f;
    // The playback rate is this plus 0.5.
    double pitchOffset = 0.0;
    PX_SoundEffect effect = PX_SoundEffect_None;

private:
    // The rate of this play; moves the sweep.
    float nextRate(double sinceCall);
};

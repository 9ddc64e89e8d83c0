#pragma once

#include <string>
#include <vector>

#include "platform/CVSingleton.h"
#include "platform/PXSoundEffect.h"

class RoSoundPlayer;

// How one sound player of a game is set up; what is not named keeps the
// value of a reset player.
struct SoundPlayerSetup {
    std::vector<std::string> files;
    PX_SoundEffect effect = PX_SoundEffect_None;
    double volume = 1.0;
    double minInterval = 0.15;
    double floorSwitch = 0.0;
    double intervalFloor = 0.05;
    bool pitchSweep = false;
    float minRate = 0.5f;
    float maxRate = 2.0f;
    // Ready only while the "SoundGame" setting is on (else always ready).
    bool readyOnlyWithGameSound = false;
    // Not configured: the player stays empty and never plays.
    bool none = false;
};

// The three setups of a game's players.
struct GameSoundSetup {
    SoundPlayerSetup from;
    SoundPlayerSetup to;
    SoundPlayerSetup move;
};

// The rolling sound of a game: volume = clamp(v / 50 x share x k, low, high).
struct RollingSound {
    float k = 0.3f;
    float low = 0.1f;
    float high = 0.2f;
};

// The app-wide sound players of the physics games: a sprite leaving, a
// sprite coming home and the rolling of moving sprites. They play only
// while the "SoundGame" setting is on.
class GameSuccess : public CVSingleton<GameSuccess> {
public:
    // Every player back to an empty, reset player.
    void clear();
    // Clears, then sets the three players up.
    void configure(const GameSoundSetup& setup);

    void playFrom();
    void playTo();
    void playMove();
    // Tunes the rolling player to the largest squared speed v (m²/s²) and
    // the share of moving bodies, then plays it (only when v > 10).
    void playRolling(float v, float share, const RollingSound& tuning);

    RoSoundPlayer* getFromPlayer() const { return _fromPlayer; }
    RoSoundPlayer* getToPlayer() const { return _toPlayer; }
    RoSoundPlayer* getMovePlayer() const { return _movePlayer; }

private:
    friend class CVSingleton<GameSuccess>;
    GameSuccess();
    ~GameSuccess();

    static void play(RoSoundPlayer* player);

    RoSoundPlayer* _fromPlayer = nullptr;
    RoSoundPlayer* _toPlayer = nullptr;
    RoSoundPlayer* _movePlayer = nullptr;
};

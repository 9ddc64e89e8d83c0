/*
 * Keeps three sound players for the life of the object and reuses them for whichever game is
 * configured. The play methods pass through play, which reads the sound setting at each call, so a
 * change takes effect at once.
 */
#include "games/GameSuccess.h"

#include <algorithm>

#include "model/TracingModel.h"
#include "platform/RoSoundPlayer.h"

namespace {

RoSoundPlayer* newPlayer() {
    RoSoundPlayer* player = RoSoundPlayer::create();
    // This reference is the one the destructor releases.
    player->retain();
    return player;
}

void apply(RoSoundPlayer* player, const SoundPlayerSetup& setup) {
    // Resetting first keeps settings of the previous game from leaking in, and leaves a player
    // marked none empty.
    player->reset();
    if (setup.none) return;
    player->initWithSoundFiles(setup.files, setup.effect);
    player->volume = setup.volume;
    player->minInterval = setup.minInterval;
    player->floorSwitch = setup.floorSwitch;
    player->intervalFloor = setup.intervalFloor;
    player->pitchSweep = setup.pitchSweep;
    player->minSpeed = setup.minRate;
    player->maxSpeed = setup.maxRate;
    // Copies the setting as it is now; a later change reaches ready only through another
    // configure.
    if (setup.readyOnlyWithGameSound) player->ready = TracingModel::shared()->soundGame;
}

}  // namespace

GameSuccess::GameSuccess() : _fromPlayer(newPlayer()), _toPlayer(newPlayer()), _movePlayer(newPlayer()) {}

GameSuccess::~GameSuccess() {
    _fromPlayer->release();
    _toPlayer->release();
    _movePlayer->release();
}

void GameSuccess::clear() {
    _fromPlayer->reset();
    _toPlayer->reset();
    _movePlayer->reset();
}

void GameSuccess::configure(const GameSoundSetup& setup) {
    clear();
    apply(_fromPlayer, setup.from);
    apply(_toPlayer, setup.to);
    apply(_movePlayer, setup.move);
}

void GameSuccess::play(RoSoundPlayer* player) {
    if (player && TracingModel::shared()->soundGame) player->playSound();
}

void GameSuccess::playFrom() { play(_fromPlayer); }
void GameSuccess::playTo() { play(_toPlayer); }
void GameSuccess::playMove() { play(_movePlayer); }

void GameSuccess::playRolling(float v, float share, const RollingSound& tuning) {
    // Written as a negation so that a NaN speed is turned away too.
    if (!(v > 10.0f) || !_movePlayer) return;
    _movePlayer->volume = std::clamp(v / 50.0f * share * tuning.k, tuning.low, tuning.high);
    // Faster bodies, denser sound (the player's interval floor limits it).
    _movePlayer->minInterval = 50.0f / v * share * 0.5f;
    // At v = 120 the rates stay at 0.8 to 1.5; at v = 200 they are about 1.07 to 2.0. Slower
    // bodies play without the sweep.
    if (v > 100.0f) {
        _movePlayer->pitchSweep = true;
        _movePlayer->minSpeed = std::max(v / 150.0f * 0.8f, 0.8f);
        _movePlayer->maxSpeed = std::clamp(v / 150.0f * 1.5f, 1.5f, 2.0f);
    } else {
        _movePlayer->pitchSweep = false;
    }
    playMove();
}

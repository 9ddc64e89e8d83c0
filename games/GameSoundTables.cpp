/*
 * Holds the fixed sound tuning of the physics games, looked up by game number. The setups go to
 * GameSuccess::configure and the rolling values to GameSuccess::playRolling. Fields left out of an
 * initialiser take the defaults of SoundPlayerSetup, and those named must keep its declaration
 * order.
 */
#include "games/GameSoundTables.h"

// Each setup names only the settings that differ from a reset player.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Filled by dynamic initialisation at start-up, so a static initialiser in another file could
// still find it empty. Each setup gets its own copy of the names.
const std::vector<std::string> kStones = {"pierrefx-1", "pierrefx-2", "pierrefx-3", "pierrefx-4"};
const std::vector<std::string> kMoves = {"move-1", "move-2", "move-3"};

}  // namespace

GameSoundSetup soundSetupForGame(int game) {
    switch (game) {
        case 1:
            // The move values are a starting point: playRolling replaces volume, minInterval and
            // pitchSweep once v exceeds 10, and the rate range once v exceeds 100.
            return {.from = {.files = kStones, .volume = 0.3, .minInterval = 0.18, .floorSwitch = 0.5},
                    .to = {.files = kMoves, .volume = 0.3, .minInterval = 0.18, .floorSwitch = 0.5},
                    .move = {.effect = PX_SoundEffect_Fx5, .volume = 0.3, .minInterval = 0.15, .floorSwitch = 1,
                             .intervalFloor = 0.15, .pitchSweep = true, .minRate = 0.8f, .maxRate = 1.5f}};
        case 2:
            return {.from = {.files = kStones, .volume = 0.4, .floorSwitch = 0.5},
                    .to = {.files = kMoves, .volume = 0.4, .minInterval = 0.18, .floorSwitch = 0.5},
                    .move = {.effect = PX_SoundEffect_Fx3, .volume = 0.4, .minInterval = 0.15, .floorSwitch = 2,
                             .intervalFloor = 0.1, .minRate = 0.8f, .maxRate = 1.5f}};
        case 3:
            // Both players use an effect and leave files empty. There is no rolling player here,
            // which matches the zeros rollingSoundForGame returns for game 3.
            return {.from = {.effect = PX_SoundEffect_Fx5, .volume = 0.3, .minInterval = 0.18, .floorSwitch = 0.15,
                             .pitchSweep = true, .readyOnlyWithGameSound = true},
                    .to = {.effect = PX_SoundEffect_Fx3, .volume = 0.1, .minInterval = 0.18, .floorSwitch = 2,
                           .pitchSweep = true, .readyOnlyWithGameSound = true},
                    .move = {.none = true}};
        case 4:
            // No volume is named for from and to, so both play at the default of 1.0; from also
            // keeps the default minInterval of 0.15.
            return {.from = {.effect = PX_SoundEffect_Fx3, .floorSwitch = 0.5},
                    .to = {.files = kMoves, .minInterval = 0.18, .floorSwitch = 0.5},
                    .move = {.effect = PX_SoundEffect_Fx5, .volume = 0.05, .minInterval = 0.15, .floorSwitch = 2,
                             .intervalFloor = 0.1, .minRate = 0.8f, .maxRate = 1.5f}};
        case 5:
            return {.from = {.files = kStones, .floorSwitch = 0.5},
                    .to = {.files = kMoves, .minInterval = 0.18, .floorSwitch = 0.5},
                    .move = {.effect = PX_SoundEffect_Fx5, .volume = 0.25, .minInterval = 0.15, .floorSwitch = 2,
                             .intervalFloor = 0.05, .minRate = 0.8f, .maxRate = 1.5f}};
        default: return {.from = {.none = true}, .to = {.none = true}, .move = {.none = true}};
    }
}

RollingSound rollingSoundForGame(int game) {
    switch (game) {
        // At v = 50 and a share of 0.5 the volume is 1 x 0.5 x 0.3 = 0.15; with a share of 1 it
        // would be 0.3 and is cut to 0.2.
        case 1: return {0.3f, 0.1f, 0.2f};
        case 2: return {0.3f, 0.01f, 0.2f};
        case 4: return {0.1f, 0.01f, 0.2f};
        case 5: return {0.3f, 0.15f, 0.3f};
        // With low and high both 0 the clamp yields volume 0 whatever the speed.
        default: return {0.0f, 0.0f, 0.0f};
    }
}

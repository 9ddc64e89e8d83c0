#pragma once

#include "games/GameSuccess.h"

// The sound players of each physics game (1 to 5) and its rolling sound.
GameSoundSetup soundSetupForGame(int game);
RollingSound rollingSoundForGame(int game);

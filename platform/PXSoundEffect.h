#pragma once

// The pitched effect of a sound player, which also names the files of its
// 24 variants ("pitched/<suffix>-<i>"); 0 plays plain sound files. The fixed
// underlying type keeps any stored number a valid value.
enum PX_SoundEffect : int {
    PX_SoundEffect_None = 0,
    PX_SoundEffect_Chime = 1,
    PX_SoundEffect_Tick = 2,
    PX_SoundEffect_Fx3 = 3,
    PX_SoundEffect_Fx5 = 5,
};

#pragma once

// The app's language index, stored as a plain int in the settings; the fixed
// underlying type keeps any stored int a valid value (unknown ones read as English).
enum PX_Language : int {
    PX_Language_French = 0,
    PX_Language_English = 1,
    PX_Language_German = 2,
    PX_Language_Spanish = 3,
    PX_Language_English2 = 4,  // a second English entry, same ISO code
    PX_Language_Italian = 5,
    PX_Language_Swedish = 6,
    PX_Language_Japanese = 7,
};

#pragma once

// The colours every generated picture is drawn from: the toolkit's named colours plus a few
// friendly accents, so that buttons, skins and sprites look like one family.

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
    constexpr Rgb() = default;
    constexpr Rgb(int red, int green, int blue) : r(red / 255.0), g(green / 255.0), b(blue / 255.0) {}

    // Mix towards white (amount > 0) or black (amount < 0); amount in -1 .. 1.
    constexpr Rgb shade(double amount) const {
        Rgb out = *this;
        if (amount >= 0) {
            out.r += (1 - r) * amount;
            out.g += (1 - g) * amount;
            out.b += (1 - b) * amount;
        } else {
            out.r *= 1 + amount;
            out.g *= 1 + amount;
            out.b *= 1 + amount;
        }
        return out;
    }
};

namespace color {
constexpr Rgb kMain{0, 183, 211};          // the toolkit's cyan
constexpr Rgb kPurple{90, 85, 165};
constexpr Rgb kRed{222, 0, 49};
constexpr Rgb kOrange{255, 131, 11};
constexpr Rgb kYellow{255, 204, 41};
constexpr Rgb kGreen{65, 175, 0};
constexpr Rgb kLime{166, 203, 12};
constexpr Rgb kBlue{110, 150, 223};
constexpr Rgb kPink{220, 42, 180};
constexpr Rgb kBrown{150, 92, 48};
constexpr Rgb kDark{30, 30, 30};
constexpr Rgb kGray{101, 101, 101};
constexpr Rgb kLightGray{179, 179, 179};
constexpr Rgb kPaper{250, 248, 240};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kSkin{253, 214, 170};
constexpr Rgb kRecord{211, 31, 59};
}  // namespace color

}  // namespace art

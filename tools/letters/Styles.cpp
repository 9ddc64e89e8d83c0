/*
 * Holds the fixed table of cursive styles, built on the first call and returned by reference to
 * every later one. A local factory fills the fields that each style sets, and flags that differ
 * from the defaults in Style are switched on afterwards.
 */
#include "tools/letters/Styles.h"

namespace letters {

const std::vector<Style>& cursiveStyles() {
    auto make = [](std::string folder, std::string prefix, std::vector<std::string> extraLeftHanded, double baseline,
                   double xHeight, double slant, double width) {
        Style s;
        s.folder = std::move(folder);
        s.prefix = std::move(prefix);
        // These two are shared by all styles; the extra letters of a style are appended after
        // them.
        s.leftHandedLetters = {"t", "-"};
        for (auto& l : extraLeftHanded) s.leftHandedLetters.push_back(l);
        s.baseline = baseline;
        s.xHeight = xHeight;
        s.slant = slant;
        s.strokeWidth = width;
        return s;
    };
    // The lambda runs once, when the static is initialised, so the reference handed out stays
    // valid and its contents never change.
    static const std::vector<Style> styles = [&] {
        std::vector<Style> v;
        Style fr = make("svg-cursive-fr", "cursive", {"7", "5"}, 272, 86, 0.30, 9);
        fr.looplessPrefix = "cursive-sans-boucle";
        fr.join = JoinKind::BoxToBox;
        fr.startWordForms = true;
        // push_back stores a copy, so flags must be set before it; a later change to fr would not
        // reach the table.
        v.push_back(fr);
        Style dn = make("svg-cursive-dn", "cursive-dn", {"F", "T"}, 268, 81, 0.20, 8);
        dn.startWordForms = true;
        dn.dnWholeNames = true;
        v.push_back(dn);
        Style zb = make("svg-cursive-zb", "cursive-zb", {"F", "T"}, 270, 84, 0.12, 8);
        zb.startWordForms = true;
        zb.zbWholeNames = true;
        v.push_back(zb);
        v.push_back(make("svg-cursive-uk", "cursive-uk", {"A", "E", "G", "T", "F"}, 272, 85, 0.08, 8));
        Style hwt = make("svg-cursive-hwt", "cursive-hwt", {"F"}, 266, 79, 0.0, 10);
        hwt.startWordForms = true;
        v.push_back(hwt);
        Style jarman = make("svg-cursive-jarman", "cursive-jarman", {"A", "t", "E", "F", "H", "5"}, 270, 82, 0.15, 8);
        jarman.startWordForms = true;
        v.push_back(jarman);
        v.push_back(make("svg-cursive-suisse", "cursive-swiss", {"7", "5", "F"}, 272, 85, 0.22, 9));
        return v;
    }();
    return styles;
}

}  // namespace letters

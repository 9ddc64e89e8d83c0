/*
 * Pairs each item menu's name with its factory, so one test body can run over them all, in a loop
 * or as a gtest parameter.
 */
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "menus/FormMenus.h"
#include "menus/KanaMenus.h"
#include "menus/LetterMenus.h"
#include "menus/WordsMenuView.h"

// Every kind of item menu, by the name a person would give it.
struct MenuKind {
    const char* name;
    // Called only once the test has reset the director and sized the screen.
    std::function<AbstractTracingMenuView*()> create;
    bool modelsShipped = true;  // the kana models are not shipped in this edition
};

// gtest prints parameters through this, so a failure shows the menu's name.
inline std::ostream& operator<<(std::ostream& out, const MenuKind& kind) { return out << kind.name; }

inline const std::vector<MenuKind>& menuKinds() {
    // Order matters: MenuLookTest takes the first three entries as its letter and digit menus.
    static const std::vector<MenuKind> kinds = {
        {"capitals", [] { return UppercaseMenuView::create(); }},
        {"small letters", [] { return LowercaseMenuView::create(); }},
        {"digits", [] { return NumbersMenuView::create(); }},
        {"shapes", [] { return FormsMenuView::create(); }},
        {"robots", [] { return AndroidMenuView::create(); }},
        {"words", [] { return WordsMenuView::create(); }},
        {"kana", [] { return JapanStandardKataganaMenuView::create(); }, false},
        {"kana by complexity", [] { return JapanByComplexityKataganaMenuView::create(); }, false},
        {"kana digits", [] { return JapanNumbersMenuView::create(); }, false},
    };
    return kinds;
}

#pragma once

#include <string>
#include <vector>

#include "menus/AbstractTracingMenuView.h"

// The capital-letter, small-letter and digit menus: the frame's grid with
// their item lists.
class UppercaseMenuView : public AbstractTracingMenuView {
public:
    static UppercaseMenuView* create();
    UppercaseMenuView() { _viewType = PX_ViewType_Upper; }
    void initLetters(PX_SvgType type) override;
    using AbstractTracingMenuView::initLetters;
    float getStartYForMenu() const override;
};

class LowercaseMenuView : public AbstractTracingMenuView {
public:
    static LowercaseMenuView* create();
    LowercaseMenuView() { _viewType = PX_ViewType_Lower; }
    void initLetters(PX_SvgType type) override;
    using AbstractTracingMenuView::initLetters;
    float getStartYForMenu() const override;
};

class NumbersMenuView : public AbstractTracingMenuView {
public:
    static NumbersMenuView* create();
    NumbersMenuView() { _viewType = PX_ViewType_Numbers; }
    void initLetters(PX_SvgType type) override;
    using AbstractTracingMenuView::initLetters;
    float getLineHeightForMenu() const override;
    float getStartYForMenu() const override;
};

namespace LetterMenuItems {
// "A"-"Z" or "a"-"z" with the extra letters of styles 7 (Swedish only) and 18.
std::vector<std::string> letters(bool capitals, int style, int language);
std::vector<std::string> digits();
}  // namespace LetterMenuItems

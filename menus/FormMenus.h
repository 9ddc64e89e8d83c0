#pragma once

#include <string>
#include <vector>

#include "menus/PaginationView.h"

// The paged menus of drawings: thumbnails flow left to right in rows of
// equal height, a new page when the rows reach the bottom.
class AbstractFormMenuView : public PaginationView {
public:
    void createMenu() override;
};

// The 49 pre-writing shapes.
class FormsMenuView : public AbstractFormMenuView {
public:
    static FormsMenuView* create();
    FormsMenuView() { _viewType = PX_ViewType_Forms; }
    void initLetters(PX_SvgType type) override;
    using AbstractFormMenuView::initLetters;
    static const std::vector<std::string>& shapeNames();
};

// The twelve robot drawings.
class AndroidMenuView : public AbstractFormMenuView {
public:
    static AndroidMenuView* create();
    AndroidMenuView() { _viewType = PX_ViewType_Android; }
    void initLetters(PX_SvgType type) override;
    using AbstractFormMenuView::initLetters;
    static std::vector<std::string> robotNames();
};

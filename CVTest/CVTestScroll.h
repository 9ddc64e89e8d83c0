/*
 * Declares two sample tables on the same scrolling base, both made through createView, which runs
 * initView on the new object. The first lays its content out itself, while the second answers the
 * base's questions about its rows and lets the base drive the layout.
 */
#pragma once

#include <string>

#include "toolkit/CVScrollNode.h"

// A free scroll view of 20 coloured rows and three buttons.
class CVTestScroll : public CVScrollNode {
public:
    static constexpr int kRows = 20;

    static CVTestScroll* createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                    const std::string& title, bool gate);
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate);
    void loadSelf();
};

// A four-row table: header, plain, tall and footer rows.
class CVTestScrollClassic : public CVScrollNode {
public:
    static CVTestScrollClassic* createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                           const std::string& title, bool gate);
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate);
    // Loading is the same as a full rebuild here.
    void loadSelf() { rebuildScrollView(); }

    // Sets the row indices that the three index queries below compare against, together with the
    // row count.
    void rebuildIndex() override;
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long index) override { return index == _headerIndex; }
    bool isFooterAtIndex(long index) override { return index == _footerIndex; }
    bool isBigHeightAtIndex(long index) override { return index == _tallIndex; }

private:
    // These start with the values rebuildIndex assigns, so the queries give the same answers
    // before the first rebuild.
    int _headerIndex = 0;
    int _secondIndex = 1;
    int _tallIndex = 2;
    int _footerIndex = 3;
};

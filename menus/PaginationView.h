#pragma once

#include <vector>

#include "menus/AbstractTracingMenuView.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// The item menu whose buttons are laid out in pages: one page at a time,
// pages slide with Next and Previous or a swipe, and the page shown before
// an item was traced comes back afterwards.
class PaginationView : public AbstractTracingMenuView {
public:
    static constexpr float kPageSlide = 0.5f;
    static constexpr float kSwipeDelay = 0.15f;
    static constexpr float kSwipeThreshold = 0.05f;

    ~PaginationView() override;
    bool init() override;

    void nextCallback() override;
    void previousCallback() override;
    void prepareTracingLayer(int index) override;
    void finishTracing() override;
    void postCreateMenu() override;
    void recheckMenu(bool enable) override;
    void postTracingDeactivated() override;

    void moveToPage(bool forward);
    void updateNextPrevioustButton();
    void addSwipeListener();
    void removeSwipeListener();
    bool hasSwipeListener() const { return _swipeListener != nullptr; }

    int getCurrentPage() const { return _currentPage; }
    int pageCount() const { return static_cast<int>(_pageStarts.size()); }
    const std::vector<int>& getPageStarts() const { return _pageStarts; }
    const std::vector<int>& getVisibleIndexes() const { return _visibleIndexes; }
    // The item indexes of a page: from its start up to the next page's start.
    std::vector<int> indexesOfPage(int page) const;

protected:
    // The flow layout of the paged menus: items left to right in rows, a new
    // row when an item would cross the right margin (never for item 0), a new
    // page when the new row's centre comes below the page bottom.
    struct Flow {
        float rowStartX = 0;
        float firstRowY = 0;
        float rowHeight = 0;
        float rightMargin = 0;  // kept free right of an item on its row
        float pageBottom = 0;   // the lowest row centre above the visible origin
        float x = 0;
        float y = 0;
        int pages = 0;
        std::vector<engine::Rect> obstacles;  // the top bar's buttons: no item is laid over them
    };
    // The home position of item `index` of that size; the flow moves on by the size and the 50 gap.
    // An item that would lie over a button of the top bar moves right of it, or to the next row.
    engine::Vec2 flowPlace(Flow& flow, int index, const engine::Size& size);
    // The boxes of the top bar's buttons (menu space), the back button made first when it is not there yet.
    std::vector<engine::Rect> topBarBoxes();
    // Starts a new layout: pages and visible indexes emptied, page 0 begun.
    void beginPages();
    // Ends a layout: page 0 shown, each page's touch cells (`pad` beyond its
    // outer inks), the swipe listener when there are pages to turn.
    void endPages(const engine::Vec2& pad);

    std::vector<int> _pageStarts;
    std::vector<int> _visibleIndexes;
    int _currentPage = 0;

private:
    // Ends a page slide that may still run as it would have ended: the buttons
    // of the page shown at home, shown and enabled, all others hidden and
    // disabled, so that a page turn during a page turn strands no button.
    void settlePage();
    // Starts a new row, or a new page when the row would come below the page bottom.
    void flowNewRow(Flow& flow, int index);
    // Where x must go for an item of that size at the flow's place to clear the obstacles.
    static float flowClearX(const Flow& flow, const engine::Size& size);
    void swipeToNextPage(float dt);
    void swipeToPreviousPage(float dt);
    void onSwipeMoved(const engine::Vec2& location);

    engine::Vec2 _touchStart;
    engine::Vec2 _touchCurrent;
    engine::Size _visibleSize;
    engine::EventListenerTouchOneByOne* _swipeListener = nullptr;
};

/*
 * Lays the menu's buttons out in pages and slides from one page to the next. A layout needs
 * beginPages, then flowPlace for the items in index order, then endPages; this fills _pageStarts,
 * from which indexesOfPage derives the items of a page. Next, Previous and swipes all go through
 * moveToPage, which moves buttons around their home positions and changes _currentPage. Tracing
 * takes the swipe listener away, and finishTracing brings it back with the page last shown.
 */
#include "menus/PaginationView.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"

// The listener's callbacks hold `this`, so it has to be gone before the view is.
PaginationView::~PaginationView() { removeSwipeListener(); }

bool PaginationView::init() {
    if (!AbstractTracingMenuView::init()) return false;
    _paged = true;
    return true;
}

void PaginationView::nextCallback() {
    // One callback serves two states: the base class handles it during tracing, otherwise it turns
    // the page.
    if (_inTracing) {
        AbstractTracingMenuView::nextCallback();
    } else {
        moveToPage(true);
    }
}

void PaginationView::previousCallback() {
    if (_inTracing) {
        AbstractTracingMenuView::previousCallback();
    } else {
        moveToPage(false);
    }
}

void PaginationView::prepareTracingLayer(int index) {
    // Swipes must not turn pages under the tracing layer; finishTracing adds the listener again.
    removeSwipeListener();
    AbstractTracingMenuView::prepareTracingLayer(index);
}

void PaginationView::finishTracing() {
    addSwipeListener();
    // recheckMenu shows what _visibleIndexes lists, and a layout leaves the items of page 0 there,
    // so the list has to follow the current page first.
    _visibleIndexes = indexesOfPage(_currentPage);
    recheckMenu(true);
    AbstractTracingMenuView::finishTracing();
}

void PaginationView::postCreateMenu() { AbstractTracingMenuView::postCreateMenu(); }

void PaginationView::postTracingDeactivated() { updateNextPrevioustButton(); }

// With _pageStarts {0, 5, 9} and 12 buttons, page 1 gives 5 to 8, and page 2, having no next
// start, runs to 11. A page out of range gives an empty list.
std::vector<int> PaginationView::indexesOfPage(int page) const {
    std::vector<int> indexes;
    if (page < 0 || page >= pageCount()) return indexes;
    const int end = page + 1 < pageCount() ? _pageStarts[page + 1] : static_cast<int>(_buttons.size());
    for (int i = _pageStarts[page]; i < end; ++i) indexes.push_back(i);
    return indexes;
}

void PaginationView::updateNextPrevioustButton() {
    engine::Node* next = getChildByTag(kTagMenuNextButton);
    engine::Node* previous = getChildByTag(kTagPreviousButton);
    if (!next || !previous) return;
    // Of three pages, page 0 shows Next alone, page 1 both and page 2 Previous alone; a single
    // page shows neither.
    next->setVisible(!_inTracing && _currentPage < pageCount() - 1);
    previous->setVisible(!_inTracing && _currentPage >= 1);
}

void PaginationView::moveToPage(bool forward) {
    if ((forward && _currentPage >= pageCount() - 1) || (!forward && _currentPage == 0)) return;
    unscheduleAndResetLettersAnimation(true, true);
    // Reads _currentPage, so it must run before that changes below.
    settlePage();
    const float W = CVDevice::shared()->sizeWidth();
    // The signed slide distance: forward with W = 1000 gives -1000, so the old buttons leave to
    // the left and the new ones start 1000 right of home.
    const float out = forward ? -W : W;
    for (int i : indexesOfPage(_currentPage)) {
        ButtonMenu* button = buttonAt(i);
        if (!button) continue;
        const engine::Vec2 home = _homePositions[i];
        // Seen while it slides away, but a page that is leaving takes no tap.
        button->setEnabled(false);
        button->runAction(engine::Sequence::create(
            engine::EaseOut::create(engine::MoveTo::create(kPageSlide, home + engine::Vec2(out, 0)), 3.0f),
            engine::Hide::create(), nullptr));
    }
    const int incoming = _currentPage + (forward ? 1 : -1);
    for (int i : indexesOfPage(incoming)) {
        ButtonMenu* button = buttonAt(i);
        if (!button) continue;
        const engine::Vec2 home = _homePositions[i];
        button->setPosition(home - engine::Vec2(out, 0));
        // settlePage left this button disabled, and it takes taps only after it has arrived.
        button->runAction(engine::Sequence::create(
            engine::EaseOut::create(engine::MoveTo::create(kPageSlide, home), 3.0f), engine::Show::create(),
            engine::CallFunc::create([button] { button->setEnabled(true); }), nullptr));
    }
    _currentPage = incoming;
    scheduleNextLetterAnimation(kIdleDelay);
    updateNextPrevioustButton();
}

void PaginationView::settlePage() {
    const std::vector<int> shown = indexesOfPage(_currentPage);
    forEachButton([&](int i, ButtonMenu* button) {
        const bool onPage = std::find(shown.begin(), shown.end(), i) != shown.end();
        button->setPosition(_homePositions[i]);
        button->setVisible(onPage);
        button->setEnabled(onPage);
    });
}

// Parks all buttons off screen, hidden and disabled, then brings back those in _visibleIndexes, so
// no button of another page lingers or takes a tap. Without `enable` only a selected item placed
// by the last part of the loop is enabled.
void PaginationView::recheckMenu(bool enable) {
    updateNextPrevioustButton();
    forEachButton([](int, ButtonMenu* button) {
        button->setPosition(-1000, -1000);
        button->setVisible(false);
        button->setEnabled(false);
    });
    TracingModel* model = TracingModel::shared();
    for (int i : _visibleIndexes) {
        ButtonMenu* button = buttonAt(i);
        if (!button) continue;
        button->setVisible(!_inTracing);
        if (enable) button->setEnabled(true);
        if (inWordList()) button->setVisible(false);
        if (i != _selectedIndex || model->isFormMenu()) {
            button->setScale(1.0f);
            button->setPosition(_homePositions[i]);
            continue;
        }
        // The selected item starts at its selection position and scale, and the two actions
        // spawned below bring it home at scale 1 in half a second.
        button->setEnabled(true);
        button->setVisible(_selectedVisible);
        button->setPosition(positionForButtonMenuSelection(button));
        button->setScale(getScaleForSelectedMenu());
        if (!enable && _inTracing && model->isWordsMenu()) continue;
        button->runAction(engine::Spawn::create(
            engine::EaseIn::create(engine::ScaleTo::create(0.5f, 1.0f), 2.0f),
            engine::EaseIn::create(engine::MoveTo::create(0.5f, _homePositions[i]), 2.0f), nullptr));
    }
    if (model->getLearningMode() == 0 && !_inTracing) createStepByStepStars();
}

engine::Vec2 PaginationView::flowPlace(Flow& flow, int index, const engine::Size& size) {
    CVDevice* device = CVDevice::shared();
    const float right = device->getOrigin().x + device->sizeWidth();
    bool mayWrap = index >= 1;
    // A few rounds at most: each moves past a button or starts a row.
    for (int round = 0; round < 8; ++round) {
        // With the right edge at 1000 and a margin of 20, an item 200 wide at x 800 would need
        // 1020 and wraps; at x 780 it needs exactly 1000 and stays.
        if (mayWrap && flow.x + size.width + flow.rightMargin > right) flowNewRow(flow, index);
        const float clearX = flowClearX(flow, size);
        if (clearX <= flow.x) break;
        flow.x = clearX;
        // Once an obstacle has pushed it, even item 0 may wrap.
        mayWrap = true;
    }
    // flow.pages counts the pages begun after the first, so only items of page 0 are listed as
    // visible.
    if (flow.pages == 0) _visibleIndexes.push_back(index);
    // flow.x is a left edge, home a centre: x 100 and width 200 give home x 200, and the next item
    // starts at 350.
    const engine::Vec2 home(flow.x + size.width / 2, flow.y);
    flow.x += size.width + 50;
    return home;
}

void PaginationView::flowNewRow(Flow& flow, int index) {
    const engine::Vec2 origin = CVDevice::shared()->getOrigin();
    flow.y -= flow.rowHeight;
    flow.x = flow.rowStartX;
    // With the first row at 600, a row height of 200, a page bottom of 150 and origin y 0, rows
    // lie at 600, 400 and 200; the next would be at 0 and opens a page at 600 instead.
    if (flow.y - origin.y >= flow.pageBottom) return;
    // One item can wrap more than once within flowPlace; its index is recorded once, so no page is
    // left empty.
    if (_pageStarts.back() != index) _pageStarts.push_back(index);
    flow.y = flow.firstRowY;
    ++flow.pages;
}

// Tests the box at its original x only. A shift past one obstacle can run into another, so
// flowPlace asks again after each shift. Boxes that merely share an edge do not meet.
float PaginationView::flowClearX(const Flow& flow, const engine::Size& size) {
    const engine::Rect box(flow.x, flow.y - size.height / 2, size.width, size.height);
    float x = flow.x;
    for (const engine::Rect& obstacle : flow.obstacles) {
        const bool meets = box.getMinX() < obstacle.getMaxX() && obstacle.getMinX() < box.getMaxX() &&
                           box.getMinY() < obstacle.getMaxY() && obstacle.getMinY() < box.getMaxY();
        if (meets) x = std::max(x, obstacle.getMaxX() + 25);
    }
    return x;
}

std::vector<engine::Rect> PaginationView::topBarBoxes() {
    if (!getChildByTag(kTagBackButton)) addBackButton();
    std::vector<engine::Rect> boxes;
    for (int tag : _uiTags) {
        if (engine::Node* button = getChildByTag(tag)) boxes.push_back(button->getBoundingBox());
    }
    return boxes;
}

void PaginationView::beginPages() {
    _pageStarts.clear();
    _visibleIndexes.clear();
    resetButtonSlots();
    // flowNewRow reads the last page start, so one must exist before the first item is placed.
    _pageStarts.push_back(0);
}

void PaginationView::endPages(const engine::Vec2& pad) {
    _currentPage = 0;
    postCreateMenu();
    // Pages use the same screen area, so their cells are worked out separately; otherwise buttons
    // of different pages would count as neighbours.
    for (int page = 0; page < pageCount(); ++page) assignTouchCells(indexesOfPage(page), pad);
    if (pageCount() > 1 && !_inTracing) addSwipeListener();
}

void PaginationView::addSwipeListener() {
    // Adding twice replaces the listener, so two never run side by side.
    removeSwipeListener();
    _swipeListener = engine::EventListenerTouchOneByOne::create();
    _swipeListener->setSwallowTouches(true);
    _swipeListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        _touchStart = touch->getLocation();
        _touchCurrent = _touchStart;
        return true;
    };
    _swipeListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onSwipeMoved(touch->getLocation()); };
    _swipeListener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    _swipeListener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    // Our own reference keeps the pointer valid until removeSwipeListener releases it.
    _swipeListener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_swipeListener, this);
    _visibleSize = CVDevice::shared()->getWinSize();
    _touchStart = engine::Vec2::ZERO;
}

void PaginationView::removeSwipeListener() {
    if (!_swipeListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_swipeListener);
    _swipeListener->release();
    _swipeListener = nullptr;
}

// On a width of 1000 the threshold is 50: a drag 60 to the left asks for the next page, 60 to the
// right for the previous one. Each further move beyond it restarts the short wait, so the turn
// comes when such moves pause.
void PaginationView::onSwipeMoved(const engine::Vec2& location) {
    _touchCurrent = location;
    const float d = _touchStart.x - _touchCurrent.x;
    const float threshold = kSwipeThreshold * _visibleSize.width;
    if (d > threshold || d < -threshold) {
        unschedule(&PaginationView::swipeToNextPage);
        unschedule(&PaginationView::swipeToPreviousPage);
        if (d > threshold) {
            scheduleOnce(&PaginationView::swipeToNextPage, kSwipeDelay);
        } else {
            scheduleOnce(&PaginationView::swipeToPreviousPage, kSwipeDelay);
        }
    }
}

void PaginationView::swipeToNextPage(float) { moveToPage(true); }

void PaginationView::swipeToPreviousPage(float) { moveToPage(false); }

/*
 * Works out which records a page holds and draws the bar that moves between pages. Pages count
 * from 0 inside and are shown one higher. A touch or one of the page methods ends in goToPage,
 * which notes the page and tells the delegate; the bar and the first record change when
 * updatePagination is called.
 */
#include "toolkit/CVPaginateList.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVTouch.h"

namespace {

constexpr const char* kSystemFont = "Arial";

}  // namespace

CVPaginateList* CVPaginateList::create(const engine::Size& size, int totalRecords) {
    return engine::createWith<CVPaginateList>(
        [&](CVPaginateList* bar) { return bar->initPaginateList(size, totalRecords); });
}

bool CVPaginateList::initPaginateList(const engine::Size& size, int totalRecords) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    _totalRecords = std::max(totalRecords, 0);
    // The index of the last page, not a count: 40 records give 1, 41 give 2, and 0 records give
    // -1, which isPagination reads as no paging.
    _lastPage = _totalRecords % kRecordsPerPage == 0 ? _totalRecords / kRecordsPerPage - 1
                                                     : _totalRecords / kRecordsPerPage;
    _recordsOnPage = std::min(_totalRecords, kRecordsPerPage);
    return true;
}

// On page 2 the first record is 40, and row 1 maps to 1 + 40 - 1 = 40 because the bar takes row 0.
// Callers must treat row 0 apart when paginated, as it stands for no record.
int CVPaginateList::translatedId(int row) const { return row + _firstRecord - (isPagination() ? 1 : 0); }

void CVPaginateList::updatePagination(int page) {
    _currentPage = page;
    _firstRecord = page * _recordsPerPage;
    // The records that exist on the page: 20, fewer on the last one, none
    // past it or before the first page.
    _recordsOnPage = page < 0 ? 0 : std::clamp(_totalRecords - _firstRecord, 0, _recordsPerPage);

    while (getChildByTag(kElementTag)) removeChildByTag(kElementTag, true);
    const int last = _lastPage;
    // With a single page or none, the record numbers above are still updated and old elements
    // removed, but no bar is drawn.
    if (last < 1) return;

    // First and last page are present throughout, with the current one between them and dots where
    // pages are skipped. With 5 pages and page 2 current, the bar reads < 1 ... 3 ... 5 >; on page
    // 0 it reads 1 ... 5 >.
    const int c = page;
    float cursor = static_cast<float>(static_cast<int>(CVDevice::shared()->getCellPadding()));
    if (c >= 1) addButton("<", false, std::max(c - 1, 0), cursor);
    addButton("1", c == 0, 0, cursor);
    if (last >= 3 && c >= 2) addText("...", cursor);
    if (last >= 2 && c >= 1 && c < last) addButton(engine::format("%i", c + 1), true, c, cursor);
    if (last >= 3 && c < last - 1) addText("...", cursor);
    addButton(engine::format("%i", last + 1), c == last, last, cursor);
    if (c < last) addButton(">", false, std::min(c + 1, last), cursor);

    // Shares the tag of the other elements, so the next update removes it with them.
    engine::Label* counter = engine::Label::createWithSystemFont(engine::format("%i/%i", c + 1, last + 1), kSystemFont,
                                                                 0.9f * CVDevice::shared()->getFontSize());
    if (!counter) return;
    counter->setTextColor(engine::Color4B(0, 0, 0, 255));
    counter->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    counter->setPosition(CVHelp::cellDecoratorPositionAtRight(getContentSize(), counter->getContentSize()));
    addChild(counter, 2, kElementTag);
}

// The cursor is the left edge of the next element and moves past this one plus half a cell
// padding, in whole units. With the cursor at 10, a width of 40 and a padding of 9, the gap is 4,
// the centre 30 and the next cursor 54.
void CVPaginateList::place(engine::Node* element, int zOrder, float& cursor) {
    const float width = element->getBoundingBox().size.width;
    const float gap = static_cast<float>(static_cast<int>(CVDevice::shared()->getCellPadding()) / 2);
    const float x = cursor + width / 2;
    element->setPosition(x, getContentSize().height / 2 - 1);
    cursor = static_cast<float>(static_cast<int>(x + width / 2 + gap));
    addChild(element, zOrder, kElementTag);
}

void CVPaginateList::addButton(const std::string& title, bool current, int target, float& cursor) {
    CVButton* button = CVButton::buttonWithTitle(title, current ? CV_BT_Type_Light : CV_BT_Type_Default);
    // Returning before place leaves the cursor where it was, so a missing button leaves no hole.
    if (!button) return;
    cvOnTouchEnded(button, this, [this, target] { goToPage(target); });
    place(button, 1, cursor);
}

void CVPaginateList::addText(const std::string& text, float& cursor) {
    engine::Label* label =
        engine::Label::createWithSystemFont(text, kSystemFont, 0.9f * CVDevice::shared()->getFontSize());
    if (!label) return;
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    place(label, 2, cursor);
}

// Does not redraw, so _firstRecord stays on the old page until updatePagination runs.
void CVPaginateList::goToPage(int page) {
    _currentPage = page;
    if (_delegate) _delegate->updatePage(page);
}

void CVPaginateList::pagePrev() { goToPage(std::max(_currentPage - 1, 0)); }

// The outer max matters for an empty list, where _lastPage is -1 and the min alone would give -1.
void CVPaginateList::pageNext() { goToPage(std::max(std::min(_currentPage + 1, _lastPage), 0)); }

// std::clamp needs an upper bound no lower than the lower one, so a _lastPage of -1 is raised to
// 0.
void CVPaginateList::pageNumber(int page) { goToPage(std::clamp(page, 0, std::max(_lastPage, 0))); }

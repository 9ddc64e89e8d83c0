#pragma once

#include <string>

#include "engine/scene/Node.h"

// Told that the user asked for another page.
class CVPageListDelegate {
public:
    virtual void updatePage(int page) = 0;

protected:
    ~CVPageListDelegate() = default;
};

// A page bar for long tables, 20 records a page: "<", numbered page buttons
// with "..." gaps, ">", and a counter of the current and the last page. A
// table that uses it shows the bar as its first row when isPagination().
class CVPaginateList : public engine::Node {
public:
    static constexpr int kRecordsPerPage = 20;
    static constexpr int kElementTag = 12;

    static CVPaginateList* create(const engine::Size& size, int totalRecords);
    bool initPaginateList(const engine::Size& size, int totalRecords);

    // Makes the page current and draws the bar.
    void updatePagination(int page);
    bool isPagination() const { return _lastPage > 0; }
    // The record index of a table row (row 0 holds the bar when paginated).
    int translatedId(int row) const;
    int getRecordsNumber() const { return _recordsOnPage; }
    int getPageMax() const { return _lastPage; }
    int getCurrentPage() const { return _currentPage; }
    int getFirstRecord() const { return _firstRecord; }
    void setPaginationDelegate(CVPageListDelegate* delegate) { _delegate = delegate; }

    void pagePrev();
    void pageNext();
    void pageNumber(int page);

private:
    void goToPage(int page);
    void addButton(const std::string& title, bool current, int target, float& cursor);
    void addText(const std::string& text, float& cursor);
    void place(engine::Node* element, int zOrder, float& cursor);

    CVPageListDelegate* _delegate = nullptr;
    int _totalRecords = 0;
    int _recordsPerPage = kRecordsPerPage;
    int _firstRecord = 0;
    int _currentPage = 0;
    int _recordsOnPage = 0;
    int _lastPage = -1;
};

/*
 * Places step boxes in rows, one page per flowReportPage call, by arithmetic alone. run walks the
 * steps and gathers them in an open row; closeRow commits that row and moves down, endPage records
 * where the next page begins. A caller gets the whole report by passing nextStart back as start
 * until last is true.
 */
#include "reports/ReportPageFlow.h"

#include <algorithm>

// A width of 850 gives height 1100, margin 29.75, title 59.5 and font size 25.5.
ReportPageGeometry ReportPageGeometry::forWidth(float width) {
    ReportPageGeometry g;
    g.width = width;
    g.height = static_cast<float>(static_cast<int>(width)) * 11.0f / 8.5f;
    g.margin = 0.035f * width;
    g.title = 0.07f * width;
    g.fontSize = 0.03f * width;
    return g;
}

namespace {

class PageFlow {
public:
    PageFlow(const std::vector<ReportStepBox>& boxes, const ReportPageGeometry& page) : _boxes(boxes), _page(page) {
        _y = page.title;
        _x = page.margin;
    }

    ReportFlowPage run(int start) {
        const int count = static_cast<int>(_boxes.size());
        int i = std::max(start, 0);
        while (i < count) {
            const ReportStepBox& box = _boxes[i];
            if (!box.hasPoints) {
                // The step shares its x with the next box and leaves _x and the row height as they
                // are.
                _row.steps.push_back({i, _x});
                ++i;
                continue;
            }
            const bool pageEmpty = _result.rows.empty();
            const bool alone = !hasBoxWithPoints();
            // The title height is kept free at the bottom as well. A box too tall even for an
            // empty page is still placed, or the flow would never get past it.
            if (_y + box.height + _page.title > _page.height && !(pageEmpty && alone)) {
                // The open row is dropped, not closed: its steps move together to the next page.
                if (!pageEmpty) return endPage(_row.steps.empty() ? i : _row.steps.front().index);
                closeRow();  // the first row of a page is kept; the tall box goes on
                return endPage(i);
            }
            if (_x + box.width + _page.margin > _page.width && !alone) {
                closeRow();
                // The same box is tried again on the new row, where the larger _y may end the
                // page.
                continue;
            }
            _row.steps.push_back({i, _x});
            _row.height = std::max(_row.height, box.height);
            _x += box.width + _page.margin;
            ++i;
        }
        if (!_row.steps.empty()) closeRow();
        _result.last = true;
        return _result;
    }

private:
    bool hasBoxWithPoints() const {
        return std::any_of(_row.steps.begin(), _row.steps.end(),
                           [&](const ReportFlowStep& s) { return _boxes[s.index].hasPoints; });
    }
    void closeRow() {
        _row.y = _y;
        _y += _row.height + _page.margin;
        _x = _page.margin;
        _result.rows.push_back(std::move(_row));
        _row = ReportFlowRow();
    }
    ReportFlowPage endPage(int nextStart) {
        _result.last = false;
        _result.nextStart = nextStart;
        return _result;
    }

    const std::vector<ReportStepBox>& _boxes;
    const ReportPageGeometry& _page;
    ReportFlowPage _result;
    ReportFlowRow _row;
    float _x = 0;
    float _y = 0;
};

}  // namespace

ReportFlowPage flowReportPage(const std::vector<ReportStepBox>& boxes, int start, const ReportPageGeometry& page) {
    return PageFlow(boxes, page).run(start);
}

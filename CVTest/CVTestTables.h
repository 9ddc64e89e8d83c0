#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "toolkit/CVScrollNode.h"

// Two-phase creation of a sample table through its initView.
template <class Table>
Table* createSampleTable(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                         const std::string& title, bool gate) {
    return engine::createWith<Table>(
        [&](Table* table) { return table->initView(size, isSubView, viewType, title, gate); });
}

#pragma once

#include <vector>

// The layout of the printable report pages, without any drawing: every
// step's box (its child drawing's size at the page scale) flowed in rows
// under a title band, page after page.
struct ReportPageGeometry {
    float width = 0;
    float height = 0;  // int(width) x 11 / 8.5: portrait letter paper
    float margin = 0;  // 0.035 width
    float title = 0;   // 0.07 width: the title band
    float fontSize = 0;

    static ReportPageGeometry forWidth(float width);
};

struct ReportStepBox {
    float width = 0;
    float height = 0;
    bool hasPoints = true;  // a step without child points takes no room
};

struct ReportFlowStep {
    int index = 0;
    float x = 0;  // left edge of the box on the page
};

struct ReportFlowRow {
    float y = 0;  // top of the row (y grows downwards)
    float height = 0;
    std::vector<ReportFlowStep> steps;
};

struct ReportFlowPage {
    std::vector<ReportFlowRow> rows;
    bool last = true;
    int nextStart = -1;  // the first step of the next page when not last
};

// The rows of the page that begins with step `start`. A box that fits no row
// or page is placed alone on its row (the first row of a page always takes
// at least one box), so every page but the last places at least one step.
ReportFlowPage flowReportPage(const std::vector<ReportStepBox>& boxes, int start, const ReportPageGeometry& page);

/*
 * Computes page sizes, bands and line heights from the worksheet options, then flows words over
 * the lines of one page. File sizes derive from the texture limit and preview sizes from the panel
 * width; bands and lines of a file page are the preview's, scaled by the ratio of the two heights.
 * The flow works only on numbers, and its next start feeds the call for the following page.
 */
#include "reports/WorksheetLayout.h"

#include <algorithm>
#include <cmath>

WorksheetGeometry::WorksheetGeometry(const WorksheetOptions& options, int maxTextureSide, float panelWidth)
    : _options(options), _maxSide(std::max(maxTextureSide, 64)), _panelWidth(std::max(panelWidth, 1.0f)) {
    _options.scale = clampScale(options.scale);
}

float WorksheetGeometry::ratio(bool a4, bool landscape) {
    const float r = a4 ? kA4Ratio : kLetterRatio;
    return landscape ? 1.0f / r : r;
}

// The finite check comes first because clamping would let NaN through.
float WorksheetGeometry::clampScale(float scale) {
    if (!std::isfinite(scale)) return 1.0f;
    return std::clamp(scale, kMinScale, 1.0f);
}

// A page too tall for the limit is shrunk to it, keeping its ratio. With a limit of 4096, an A4
// portrait file gets 2457, so it becomes 1737 x 2457; a 1000 wide panel gives a 550 x 777 preview.
WorksheetPixelSize WorksheetGeometry::imageSize(bool forFile) const {
    const float r = ratio(_options.a4, _options.landscape);
    float limit = 0;
    float width = 0;
    if (forFile) {
        limit = static_cast<float>(static_cast<int>(static_cast<float>(_maxSide) * 0.6f));
        width = limit;
    } else {
        limit = static_cast<float>(_maxSide);
        width = std::min(_panelWidth, limit) * 0.55f;
    }
    float height = width * r;
    if (height > limit) {
        height = limit;
        width = limit / r;
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

float WorksheetGeometry::previewScale() const {
    return std::fabs(_panelWidth / std::max(1, imageSize(false).width));
}

int WorksheetGeometry::headerHeight(bool forFile) const {
    if (!forFile) return 40;
    return static_cast<int>(static_cast<float>(imageSize(true).height) / static_cast<float>(imageSize(false).height) *
                            40.0f);
}

int WorksheetGeometry::lineHeight(bool forFile) const {
    const float f = _options.landscape ? 0.5f : 0.25f;
    const float preview = static_cast<float>(imageSize(false).height);
    const float factor = forFile ? static_cast<float>(imageSize(true).height) / preview : 1.0f;
    // The 80 is both preview bands. A 777 high portrait preview at scale 1 gives 174, so four
    // lines fit.
    return std::max(1, static_cast<int>(f * _options.scale * (preview - 80.0f) * factor));
}

WorksheetPageFlow flowWorksheetPage(int wordCount, const std::function<float(int)>& widthOf, int start,
                                    const WorksheetLineMetrics& page, bool onePerLine) {
    WorksheetPageFlow flow;
    const int count = wordCount;
    const float line = std::max(page.line, 1.0f);
    const float m = page.margin();
    const float x0 = page.left();
    int n = std::max(start, 0);
    int rowStart = n;
    float y = page.band + m;
    float x = x0;
    WorksheetLine row;
    row.top = y;
    auto closeRow = [&] {
        // Words are counted before the row is moved away.
        rowStart += static_cast<int>(row.words.size());
        flow.lines.push_back(std::move(row));
        y += line;
        x = x0;
        row = WorksheetLine();
        row.top = y;
    };
    while (flow.lines.empty() || y - m + line <= page.height - page.band) {
        // Past the last word, empty lines fill the page. An empty list gives only these, and
        // endReached stays false.
        if (n >= count) {
            row.words.push_back({-1, x});
            closeRow();
            continue;
        }
        const float d = std::max(widthOf(n), 0.0f);
        const bool fits = x0 + x + page.gap() + d <= page.width;
        // A refused word keeps its index and is tried again on the next line.
        const bool accepted = fits || row.words.empty();
        const bool last = n >= count - 1;
        if (accepted) {
            row.words.push_back({n, x});
            if (!onePerLine) x += page.gap() + d;
            if (last) flow.endReached = true;
            ++n;
        }
        if (!fits || onePerLine || last) closeRow();
    }
    flow.nextStart = rowStart;
    return flow;
}

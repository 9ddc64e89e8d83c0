// The drawing of one worksheet page, run by the renderer.
#include <cmath>

#include "engine/render/NanoVG.h"
#include "model/WordList.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVLocalization.h"
#include "platform/CVNanoVg.h"
#include "platform/LocalizedText.h"
#include "reports/VectorPage.h"
#include "reports/WordListWorksheet.h"
#include "reports/WorksheetDrawHelper.h"

void WordListWorksheet::drawBands(int page, float width, float height, float band, float line) {
    NVGcontext* ctx = _vectorContext->getNvgContext();
    const NVGcolor text = nvgRGBA(30, 30, 30, 255);
    // The white paper is the target's clear colour (cheaper than a fill of the whole page).
    VectorPage::ensurePageFont(ctx, "CVError::WordListWorksheet::pageDrawCommandMethod font not found !!!!!!!");
    nvgBeginPath(ctx);
    nvgRect(ctx, 0, height - band, width, band);
    nvgRect(ctx, 0, 0, width, band);
    nvgFillColor(ctx, nvgRGBA(240, 240, 240, 255));
    nvgFill(ctx);

    const std::string name = fillPlaceholders("%s:", {CVLocalization::getString("Name")});
    const std::string credit =
        fillPlaceholders("%s %s", {CVLocalization::getString("Created using"), AppMapper::appTitle()});
    const std::string pageLabel = pageLabelOf(page, _fileMode);
    // Without a word list the name is empty and the upper right corner stays blank.
    const std::string listName = _wordList ? _wordList->getName() : std::string();
    nvgFontFace(ctx, "sans");
    // NanoVG draws text in the current fill colour, so the strips' grey has to be replaced before
    // the first nvgText.
    nvgFillColor(ctx, text);
    nvgFontSize(ctx, band * 0.5f);
    nvgTextAlign(ctx, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE);
    nvgText(ctx, 0.05f * line, band / 2, name.c_str(), nullptr);
    nvgTextAlign(ctx, NVG_ALIGN_RIGHT | NVG_ALIGN_MIDDLE);
    nvgText(ctx, width - 0.05f * line, band / 2, listName.c_str(), nullptr);
    nvgFontSize(ctx, band * 0.3f);
    nvgTextAlign(ctx, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE);
    nvgText(ctx, 0.05f * line, height - band / 2, credit.c_str(), nullptr);
    nvgTextAlign(ctx, NVG_ALIGN_RIGHT | NVG_ALIGN_MIDDLE);
    nvgText(ctx, width - 0.05f * line, height - band / 2, pageLabel.c_str(), nullptr);
}

// `page` counts from 0: page 0 of 3 reads "1", or "1/3" for a file. The second form needs
// _pageTotal, which is set when page 0 is drawn.
std::string WordListWorksheet::pageLabelOf(int page, bool forFile) const {
    if (!forFile) return std::to_string(page + 1);
    return std::to_string(page + 1) + "/" + std::to_string(_pageTotal);
}

// The returned function holds `this`, so it must not outlive the worksheet. A width is the
// tracing's largest x less its smallest, with no _lineScale applied here.
std::function<float(int)> WordListWorksheet::wordWidths() {
    return [this](int word) {
        const auto& bounds = drawerFor(word)->getTracingMinMax();
        return bounds[1] - bounds[0];
    };
}

// Runs the same flow as the page drawing, from word 0 to the end, so total and pages agree as long
// as both get the same metrics and options. An empty list counts as one page, since the drawing
// still makes one of strips and texts.
int WordListWorksheet::countPages(const WorksheetLineMetrics& metrics) {
    if (_words.empty()) return 1;
    const int wordCount = static_cast<int>(_words.size());
    int pages = 0;
    for (int start = 0;;) {
        const WorksheetPageFlow flow = flowWorksheetPage(wordCount, wordWidths(), start, metrics, _options.onePerLine);
        ++pages;
        // A flow that gets no further, say start 5 and nextStart 5, would loop for ever; it ends
        // the count too.
        if (flow.endReached || flow.nextStart <= start) return pages;
        start = flow.nextStart;
    }
}

// Draws the page _pageCounter is waiting for and ignores a call for another one. The counter moves
// on once a page is drawn, so a repeated command for that page returns at the guard.
void WordListWorksheet::pageWorksheetDrawCommandMethod(int page) {
    NVGcontext* ctx = _vectorContext ? _vectorContext->getNvgContext() : nullptr;
    if (page != _pageCounter || !_running || !ctx) return;
    // Lowered until the end of the method, so that a nested call would also stop at the guard.
    _running = false;
    const WorksheetGeometry g = geometry();
    const WorksheetPixelSize size = g.imageSize(_fileMode);
    WorksheetLineMetrics metrics;
    metrics.width = static_cast<float>(size.width);
    metrics.height = static_cast<float>(size.height);
    metrics.band = static_cast<float>(g.headerHeight(_fileMode));
    metrics.line = static_cast<float>(g.lineHeight(_fileMode));
    // The line less a margin above and below is spread over the height of the set: a line of 100,
    // margins of 10 and a span of 40 give (100 - 20) / 40 = 2.
    _lineScale = (metrics.line - 2 * metrics.margin()) / std::fabs(_setBottom - _setTop);
    // The label of each page counts the whole worksheet, not the pages built so far.
    if (page == 0) _pageTotal = countPages(metrics);

    nvgBeginFrame(ctx, metrics.width, metrics.height, CVDevice::shared()->getContentScaleFactor());
    drawBands(page, metrics.width, metrics.height, metrics.band, metrics.line);

    bool endReached = false;
    if (_words.empty()) {
        endReached = true;  // one page of bands and header texts
        ++_pageCounter;
    } else {
        // Page 0 starts at word 0; a later page finds the start that the page before it pushed.
        if (page == 0 && _pageStarts.empty()) _pageStarts.push_back(0);
        if (page < static_cast<int>(_pageStarts.size())) {
            const WorksheetPageFlow flow = flowWorksheetPage(static_cast<int>(_words.size()), wordWidths(),
                                                             _pageStarts[page], metrics, _options.onePerLine);
            // One shared helper draws the guidelines of lines that open with a negative index,
            // where there is no word to draw.
            WorksheetDrawHelper* blank = WorksheetDrawHelper::create();
            blank->scale = _lineScale;
            for (const WorksheetLine& line : flow.lines) {
                bool first = true;
                for (const WorksheetPlacedWord& placed : line.words) {
                    ++_wordsDrawn;
                    WorksheetDrawHelper* drawer = placed.index >= 0 ? drawerFor(placed.index) : blank;
                    const float minX = placed.index >= 0 ? drawer->getTracingMinMax()[0] : 0.0f;
                    drawer->offset = engine::Vec2(placed.x - minX, line.top - _lineScale * _setTop);
                    // Guidelines span the page, so the first entry of a line draws them for the
                    // whole line, before its word is drawn over them.
                    if (first) drawer->drawGuidelines(ctx, metrics.width);
                    first = false;
                    if (placed.index >= 0) drawer->drawInContext(ctx);
                }
            }
            endReached = flow.endReached;
            // Only the last known page may add a start. With starts {0, 12}, page 1 appends the
            // start of page 2, while page 0 would add nothing.
            if (!endReached && page >= static_cast<int>(_pageStarts.size()) - 1) _pageStarts.push_back(flow.nextStart);
            ++_pageCounter;
        } else {
            endReached = true;  // no known start: the build ends rather than waiting for ever
        }
    }
    VectorPage::endFrame(ctx);
    // Before the last page neither flag changes, and the next page is still to come.
    if (_fileMode && endReached) {
        _buildDone = true;
    } else if (_previewMode && endReached) {
        _previewComplete = true;
        _buildDone = true;
    }
    _running = true;
}

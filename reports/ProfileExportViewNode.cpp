/*
 * Turns the steps of an activities list into page pictures for the panel and into PNG files for
 * mailing. showPage puts up a waiting text, showPageAfter requests a render target, and
 * pageDrawCommandMethod fills it and clears _building, which tickForWait polls before it reloads
 * the rows with the finished sprite. Page breaks are not known beforehand: drawing a page finds
 * where the next one starts and adds it to _pageStarts, so pages are opened in order. Export sends
 * the same drawing code through mailCurrentPage in print colours and ends in didSaveEnd.
 */
#include "reports/ProfileExportViewNode.h"

#include <ctime>
#include <filesystem>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/NanoVG.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/ScrollView.h"
#include "model/CVProfilesActivities.h"
#include "platform/CVAppHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVNanoVg.h"
#include "reports/ActivityResult.h"
#include "reports/DrawTracingReportsHelper.h"
#include "platform/LocalizedText.h"
#include "reports/VectorPage.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVTouch.h"

namespace {

constexpr const char* kTickKey = "ProfileExportViewNode.tickForWait";

NVGcolor toNvg(const engine::Color4F& c) {
    auto ch = [](float v) { return static_cast<unsigned char>(v * 255.0f); };
    return nvgRGBA(ch(c.r), ch(c.g), ch(c.b), 255);
}

// The path comparison is the fallback for when equivalent cannot confirm a match, as with a file
// that does not exist yet. It is purely textual, so "a/./b" and "a/b" match there but a link and
// its target do not.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) return true;
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

}  // namespace

ProfileExportViewNode* ProfileExportViewNode::create(const engine::Size& size, bool isSubView,
                                                     CV_Scroll_View_Type viewType, const std::string& title, bool gate,
                                                     CVProfilesActivities* list) {
    return engine::createWith<ProfileExportViewNode>([&](ProfileExportViewNode* view) {
        return view->initView(size, isSubView, viewType, title, gate, list);
    });
}

bool ProfileExportViewNode::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                     const std::string& title, bool gate, CVProfilesActivities* list) {
    // Retained before anything can fail, because the destructor releases _list whatever initView
    // returns. A null list is accepted and leaves _steps empty.
    if (list) list->retain();
    _list = list;
    if (_list) {
        for (ActivityResult* record : _list->getResults()) {
            // Records are flattened into one sequence; an index into _steps is the step number
            // used by the readers, the boxes and _pageStarts.
            for (aResult* step : record->results) _steps.pushBack(step);
        }
    }
    _vectorContext = CVNanoVg::create();
    if (_vectorContext) _vectorContext->retain();
    _geometry = ReportPageGeometry::forWidth(size.width);
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    rebuildScrollView();
    return true;
}

ProfileExportViewNode::~ProfileExportViewNode() {
    if (_pageImage) _pageImage->release();
    if (_vectorContext) _vectorContext->release();
    if (_list) _list->release();
}

engine::Size ProfileExportViewNode::getImageSize() const { return {_geometry.width, _geometry.height}; }

void ProfileExportViewNode::rebuildIndex() { rowCount = 3; }

float ProfileExportViewNode::heightForRowAtIndex(long index) {
    CVDevice* device = CVDevice::shared();
    if (index == kFooterRow) return device->getCellFooterHeight();
    if (index == kImageRow) return _geometry.height;
    return device->getCellHeight();
}

void ProfileExportViewNode::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    stackRows([this](int index, CVCellLayout* row) {
        if (index == kButtonsRow) {
            if (_building) {
                row->updateCell(index, CVLocalization::getString("Please wait, building image..."),
                                CV_CellLayout_Type_Plain);
            } else {
                row->updateCell(index, "", CV_CellLayout_Type_Plain);
                addButtons(row);
            }
        } else if (index == kImageRow) {
            row->updateCell(index, "", CV_CellLayout_Type_Plain);
            if (_pageImage && !_building) {
                // The sprite outlives the rows, so it is taken off the row of an earlier rebuild
                // before it joins the new one.
                _pageImage->removeFromParent();
                const engine::Size s = _pageImage->getContentSize();
                _pageImage->setPosition(s.width / 2, s.height / 2);
                row->addChild(_pageImage, 1);
            }
        } else {
            row->updateCell(index, "", CV_CellLayout_Type_SmallGrey);
        }
    });
}

void ProfileExportViewNode::addButtons(CVCellLayout* row) {
    CVDevice* device = CVDevice::shared();
    engine::Node* holder = engine::Node::create();
    row->addChild(holder, 1);
    const engine::Size size = device->getMultiButtonSize();
    const engine::Size cell = row->getContentSize();
    CVButton* next = CVButton::buttonWithTitleAndSize(CVLocalization::getString("Next"), size, 0);
    CVButton* previous = CVButton::buttonWithTitleAndSize(CVLocalization::getString("Previous"), size, 0);
    CVButton* exportButton = CVButton::buttonWithTitleAndSize(CVLocalization::getString("Export"), size, 0);
    if (next) {
        next->setPosition(CVHelp::cellDecoratorPositionAtRight(cell, next->getContentSize()));
        // The count includes a following page as soon as the current one has been drawn, so with
        // two known pages Next shows on page 0 and hides on page 1.
        next->setVisible(_page < getKnownPageCount() - 1);
        cvOnTouchEnded(next, this, [this] { nextClicked(); });
        holder->addChild(next, 1, 1);
    }
    if (previous && next) {
        engine::Vec2 at = next->getPosition();
        // Positions are centres, so the shift to the left is both half widths plus the padding:
        // widths of 100 and 80 with padding 10 give 100.
        at.x -= previous->getContentSize().width / 2 + next->getContentSize().width / 2 + device->getCellPadding();
        previous->setPosition(at);
        previous->setVisible(_page > 0);
        cvOnTouchEnded(previous, this, [this] { previousClicked(); });
        holder->addChild(previous, 1, 2);
    }
    if (exportButton) {
        exportButton->setPosition(CVHelp::cellDecoratorPositionAtLeft(cell, exportButton->getContentSize()));
        cvOnTouchEnded(exportButton, this, [this] { mailCurrentPage(); });
        holder->addChild(exportButton, 1, 3);
    }
}

void ProfileExportViewNode::onCVEnter() {
    CVScrollNode::onCVEnter();
    _page = 0;
    showPage(0);
}

void ProfileExportViewNode::nextClicked() {
    if (_page >= getKnownPageCount() - 1) return;
    showPage(++_page);
}

void ProfileExportViewNode::previousClicked() {
    if (_page <= 0) return;
    showPage(--_page);
}

void ProfileExportViewNode::showPage(int page) {
    // With _building set, the reload replaces the buttons by the waiting text and leaves the old
    // picture out. The 0.7 second delay gives that text time to appear before drawing starts.
    _building = true;
    reload();
    runAction(engine::Sequence::create(engine::DelayTime::create(0.7f),
                                       engine::CallFunc::create([this, page] { showPageAfter(page); })));
}

void ProfileExportViewNode::showPageAfter(int page) {
    // The drawing reports its end only through _building, so a timer watches the flag. It starts
    // before the request, so the failure return below is followed by a reload too.
    schedule([this](float dt) { tickForWait(dt); }, 1.0f / 3.0f, engine::Scheduler::REPEAT_FOREVER, 0.1f, kTickKey);
    if (_pageImage) _pageImage->release();
    _pageImage = nullptr;
    _building = true;
    engine::RenderTexture* target = createPageTarget(page, false);
    if (!target) {
        _building = false;
        return;
    }
    _pageImage = engine::Sprite::createWithTexture(target->getTexture());
    // The target's texture is upside down for a sprite, so it is mirrored vertically.
    _pageImage->setScaleY(-1);
    _pageImage->retain();
}

void ProfileExportViewNode::tickForWait(float) {
    // The timer removes itself once the flag has fallen, so one reload follows, which brings the
    // buttons and the picture back.
    if (_building) return;
    unschedule(kTickKey);
    reload();
}

engine::RenderTexture* ProfileExportViewNode::createPageTarget(int page, bool forFile) {
    const int width = static_cast<int>(_geometry.width);
    const int height = static_cast<int>(_geometry.height);
    return VectorPage::request(width, height, engine::Color4F(1, 0, 1, 1), this,
                               [this, page, forFile] { pageDrawCommandMethod(page, forFile); });
}

std::string ProfileExportViewNode::pageTitle(int page) const {
    // Also guards the _list access below: steps exist only when a list was given.
    if (_steps.empty()) return CVLocalization::getString("No Tracing Available");
    return localizedWith("%s - %s - Page %i (tracing color changes at each stroke)",
                         {_list->getUserName(), CVHelp::shortDateWithTimeStamp(std::time(nullptr)),
                          std::to_string(page + 1)});
}

DrawTracingReportsHelper* ProfileExportViewNode::readerFor(size_t step) {
    // Readers are made in step order up to the one asked for, so _readers[i] always belongs to
    // _steps[i]. With one reader cached, asking for step 3 makes those of steps 1, 2 and 3. The
    // argument must be below _steps.size().
    while (_readers.size() <= step) {
        DrawTracingReportsHelper* reader = DrawTracingReportsHelper::create();
        reader->scale = kStepScale;
        reader->setResult(_steps.at(_readers.size()));
        _readers.pushBack(reader);
    }
    return _readers.at(step);
}

std::vector<ReportStepBox> ProfileExportViewNode::stepBoxes() {
    std::vector<ReportStepBox> boxes;
    boxes.reserve(_steps.size());
    for (size_t i = 0; i < _steps.size(); ++i) {
        DrawTracingReportsHelper* reader = readerFor(i);
        boxes.push_back({reader->getTracingWidth(), reader->getTracingHeight(), reader->hasChildPoints()});
    }
    return boxes;
}

void ProfileExportViewNode::pageDrawCommandMethod(int page, bool forFile) {
    NVGcontext* ctx = _vectorContext ? _vectorContext->getNvgContext() : nullptr;
    if (!ctx) {
        // Without a context nothing is drawn, but the flag must still fall or tickForWait would go
        // on polling.
        _building = false;
        return;
    }
    const engine::Color4F background = forFile ? engine::Color4F(1, 1, 1, 1) : engine::Color4F(0, 183 / 255.0f, 211 / 255.0f, 1);
    const engine::Color4F text = forFile ? engine::Color4F(0, 0, 0, 1) : engine::Color4F(1, 1, 1, 1);
    _modelColour = forFile ? engine::Color4F(0.5f, 0.5f, 0.5f, 1) : engine::Color4F(1, 1, 1, 1);
    const ReportPageGeometry& g = _geometry;

    nvgBeginFrame(ctx, g.width, g.height, CVDevice::shared()->getContentScaleFactor());
    nvgBeginPath(ctx);
    nvgRect(ctx, 0, 0, g.width, g.height);
    nvgFillColor(ctx, toNvg(background));
    nvgFill(ctx);
    VectorPage::ensurePageFont(ctx, "CVError::ProfileExportViewNode::pageDrawCommandMethod font not found !!!!!!!");
    nvgFontSize(ctx, g.fontSize);
    nvgFontFace(ctx, "sans");
    nvgFillColor(ctx, toNvg(text));
    nvgTextAlign(ctx, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE);
    // A long title (French) is made smaller rather than run past the page.
    VectorPage::drawFittedText(ctx, g.margin, g.title / 2, g.width - 2 * g.margin, g.fontSize, pageTitle(page));

    // Page 0 starts at step 0; the emptiness test keeps a redraw from adding that start twice.
    if (page == 0 && _pageStarts.empty()) _pageStarts.push_back(0);
    // A page whose start is not yet known gets its background and title only, as _pageStarts[page]
    // would read past the end.
    if (page < getKnownPageCount()) {
        const std::vector<ReportStepBox> boxes = stepBoxes();
        const ReportFlowPage flow = flowReportPage(boxes, _pageStarts[page], g);
        for (const ReportFlowRow& row : flow.rows) {
            for (const ReportFlowStep& placed : row.steps) {
                DrawTracingReportsHelper* reader = readerFor(placed.index);
                const auto& bounds = reader->getTracingMinMax();
                const float h = bounds[3] - bounds[2];
                reader->modelColour = _modelColour;
                // Moves the tracing's minimum corner to its place and centres it in the row's
                // height. With row.y 100, row.height 60, bounds[2] 5 and bounds[3] 45, h is 40 and
                // the origin's y is 105, so the tracing spans 110 to 150 in a row that runs from
                // 100 to 160.
                reader->origin = engine::Vec2(placed.x - bounds[0], row.y + (row.height - h) / 2 - bounds[2]);
                reader->drawInContext(ctx);
            }
        }
        // Only drawing the last known page may add a start. If page 0 of a longer report ends
        // before step 12, _pageStarts goes from {0} to {0, 12}; redrawing page 0, for export say,
        // then adds nothing because page 1 is now the last.
        if (!flow.last && page == getKnownPageCount() - 1) _pageStarts.push_back(flow.nextStart);
    }
    VectorPage::endFrame(ctx);
    _building = false;
}

std::string ProfileExportViewNode::exportFileName(int page) const {
    const std::string user = CVFileHelper::cleanPathElementName(_list ? _list->getUserName() : std::string("User"));
    return user + "-tracings-" + CVHelp::shortDateWithTimeStamp(std::time(nullptr)) + "-p" + std::to_string(page + 1) +
           ".png";
}

void ProfileExportViewNode::mailCurrentPage() {
    if (!_savedPath.empty() && CVFileHelper::fileExistAtPath(_savedPath)) std::filesystem::remove(_savedPath);
    _fileName = exportFileName(_page);
    // saveToFile gets the bare name, and didSaveEnd looks for the result at this full path, so the
    // two must name the same file.
    _savedPath = CVHelp::addSlashToPath(CVFileHelper::getWritablePath()) + _fileName;
    engine::RenderTexture* target = createPageTarget(_page, true);
    if (!target) return;
    // The callback holds this reference, so the node survives until the save ends even if the
    // panel is closed meanwhile.
    engine::RefPtr<ProfileExportViewNode> keep(this);
    target->saveToFile(_fileName, engine::RenderTexture::ImageFormat::PNG, true,
                       [keep](engine::RenderTexture*, const std::string&) { keep->didSaveEnd(); });
}

void ProfileExportViewNode::didSaveEnd() {
    if (!CVFileHelper::fileExistAtPath(_savedPath)) {
        engine::log("CVError::ProfileExportViewNode::didSaveEnd: file does not exist");
        return;
    }
    _sharePath = CVHelp::addSlashToPath(CVDevice::shared()->getSharableRoot()) + _fileName;
    // Without a sharable root both paths name the writable folder's file.
    // Once copied, the mail takes the copy: the user folder keeps no second picture.
    if (!sameFile(_savedPath, _sharePath) && CVFileHelper::copyFileAsDataFromFullPath(_savedPath, _sharePath)) {
        std::error_code ignored;
        std::filesystem::remove(_savedPath, ignored);
    }
    const std::string user = _list ? _list->getUserName() : std::string();
    CVAppHelper::sendReports(_sharePath, CVLocalization::getString("Pomaline Tracings"),
                             localizedWith("Please find attached Pomaline Tracings for %s.", {user}));
}

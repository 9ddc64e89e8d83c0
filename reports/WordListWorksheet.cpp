/*
 * Shows a word list as printable worksheet pages, with a row of options, a row of previews and a
 * footer, and saves the pages as a zip of pictures. An option change or Save goes through
 * showPages, which waits briefly and then starts a build. A repeating tick requests one page at a
 * time, the renderer draws it later, and finishBuild ends the tick once _buildDone is set. Preview
 * and file builds share the same counters and differ in _previewMode and _fileMode, so a new build
 * has to pass through resetBuild first.
 */
#include "reports/WordListWorksheet.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/ScrollView.h"
#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "letters/WordSvgHelp.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVNanoVg.h"
#include "platform/CVNodeMaker.h"
#include "platform/CVSystemContext.h"
#include "platform/LocalizedText.h"
#include "reports/VectorPage.h"
#include "reports/WorksheetDrawHelper.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVTouch.h"
#include "tracing/TracingObject.h"

namespace {

constexpr const char* kTickKey = "WordListWorksheet.tickForWait";

// Ties the tag of a check box to the key its setting is stored under. The tags have to match the
// cases in optionForTag.
struct OptionBox {
    int tag;
    const char* key;
};
constexpr OptionBox kBoxes[] = {{802, "worksheetDashed"},     {803, "worksheetArrow"}, {804, "worksheetShowStartEnd"},
                                {805, "worksheetLandscape"},  {806, "worksheetA4"},    {807, "worksheetOnePerLine"}};

}  // namespace

WordListWorksheet* WordListWorksheet::create(const engine::Size& size, bool flag, CV_Scroll_View_Type viewType,
                                             const std::string& title, unsigned long extra, WordList* wordList) {
    return engine::createWith<WordListWorksheet>([&](WordListWorksheet* sheet) {
        return sheet->initNode(size, flag, viewType, title, extra, wordList);
    });
}

bool WordListWorksheet::initNode(const engine::Size& size, bool flag, CV_Scroll_View_Type viewType,
                                 const std::string& title, unsigned long, WordList* wordList) {
    // Both retains in this method are balanced by the releases in the destructor.
    if (wordList) wordList->retain();
    _wordList = wordList;
    if (_wordList) _words = _wordList->getWords();
    _vectorContext = CVNanoVg::create();
    if (_vectorContext) _vectorContext->retain();
    TracingModel* model = TracingModel::shared();
    // The stored scale is clamped, so a value outside the allowed range never reaches the geometry
    // or the slider.
    _options.scale = WorksheetGeometry::clampScale(model->getFloatInternalTracingSetting("worksheetScale"));
    _options.landscape = model->getBoolInternalTracingSetting("worksheetLandscape");
    _options.a4 = model->getBoolInternalTracingSetting("worksheetA4");
    _options.onePerLine = model->getBoolInternalTracingSetting("worksheetOnePerLine");
    _dashed = model->getBoolInternalTracingSetting("worksheetDashed");
    _arrows = model->getBoolInternalTracingSetting("worksheetArrow");
    _showStartEnd = model->getBoolInternalTracingSetting("worksheetShowStartEnd");
    // The options are read before the rows are built, because addOptions shows them in the check
    // boxes and the slider.
    if (!initAsSubViewAndType(size, flag, viewType, title, false)) return false;
    prepareSvg();
    rebuildScrollView();
    return true;
}

WordListWorksheet::~WordListWorksheet() {
    if (_vectorContext) _vectorContext->release();
    if (_wordList) _wordList->release();
}

bool WordListWorksheet::isTableEmpty() const { return _words.empty(); }

// Measures how far the writing reaches up and down, using a few reference letters chosen by font
// style instead of the words of the list. All words thus share the same top and bottom, whatever
// letters they contain.
void WordListWorksheet::prepareSvg() {
    CVSvgHelp* svg = CVSvgHelp::shared();
    svg->resetCache("-word");
    const int style = static_cast<int>(TracingModel::shared()->getFontStyle());
    const std::string reference = style == 7 ? "gÁÄÀÂ" : (style == 18 ? "gGÄ" : "gfa");
    svg->prepareWord(reference);
    svg->computeExtremeStats();
    _setTop = svg->minMinY;
    _setBottom = svg->maxMaxY;
    CVScalePos::shared()->explicitScale = 1.0f;
    WordSvgHelp::updateScaleAndPosition(reference, {});
    // Without reference letters the writing spans the whole letter canvas.
    if (!(std::fabs(_setBottom - _setTop) > 1e-3f) || std::fabs(_setBottom - _setTop) > 1e5f) {
        // The first test is written as "not greater than", so a NaN span ends up here too, as does
        // one above 100000.
        _setTop = 0;
        _setBottom = 400;
    }
}

WorksheetGeometry WordListWorksheet::geometry() const {
    return WorksheetGeometry(_options, CVDevice::shared()->getMaxTextureSize(), _panelSize.width);
}

std::string WordListWorksheet::progressText() const {
    // An empty list counts as finished, which also avoids dividing by zero. With 3 of 8 words
    // drawn the value is 37.5 and the text shows 38%.
    const float percent =
        _words.empty() ? 100.0f : std::min(100.0f, static_cast<float>(_wordsDrawn) * 100.0f / _words.size());
    return fillPlaceholders("%s %.0f%%", {CVLocalization::getString("Please wait, building image..."),
                                          std::to_string(static_cast<int>(std::lround(percent)))});
}

std::string WordListWorksheet::pageFileName(int page) const {
    char number[16];
    // Page 0 becomes "0001". The padding keeps the names in page order when sorted as text, up to
    // page 9999.
    std::snprintf(number, sizeof number, "%.4i", page + 1);
    return CVFileHelper::cleanPathElementName(CVLocalization::getString("Worksheets")) + "-" + number + ".png";
}

std::string WordListWorksheet::zipFileName() const {
    // The chosen paper and orientation go into the name, so archives made with different ones do
    // not share a file name.
    std::string name = CVLocalization::getString("Worksheets");
    if (_options.a4) name += "A4";
    if (_options.landscape) name += CVLocalization::getString("Landscape");
    return CVFileHelper::cleanPathElementName(name + ".zip");
}

// --- rows -------------------------------------------------------------------------

float WordListWorksheet::heightForRowAtIndex(long index) {
    CVDevice* device = CVDevice::shared();
    if (index == kOptionsRow) return device->getCellHeaderHeight();
    if (index == kFooterRow) return device->getCellFooterHeight();
    // While there are no pages to show, the row needs room for a line of text at most.
    if (isBuilding() || _previewPages.empty()) return device->getCellHeight();
    const float scale = geometry().previewScale();
    float height = 0;
    // This sum has to match the way addPreviewPages stacks the pages, or they would not fill the
    // row exactly.
    for (engine::Sprite* page : _previewPages) height += page->getContentSize().height * scale;
    return height;
}

void WordListWorksheet::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    stackRows([this](int index, CVCellLayout* row) {
        if (index == kOptionsRow) {
            row->updateCell(index, "", CV_CellLayout_Type_Header);
            addOptions(row);
        } else if (index == kPagesRow) {
            // The same row holds the progress text during a build and the pages afterwards.
            row->updateCell(index, isBuilding() ? progressText() : "", CV_CellLayout_Type_Plain);
            if (!isBuilding()) addPreviewPages(row);
        } else {
            row->updateCell(index, "", CV_CellLayout_Type_SmallGrey);
        }
    });
}

// Stacks the pages from the top of the row downwards without gaps. In a row 1000 high, two pages
// of scaled height 500 get their centres at 750 and 250.
void WordListWorksheet::addPreviewPages(CVCellLayout* row) {
    const float scale = geometry().previewScale();
    float top = row->getContentSize().height;
    for (engine::Sprite* page : _previewPages) {
        // The sprites outlive the rows, and a node can have just one parent, so each leaves its
        // former row first.
        page->removeFromParent();
        const engine::Size s = page->getContentSize();
        page->setScaleX(scale);
        // The negative scale keeps the upside-down texture of the render target upright, as in
        // createImageSpriteOfPage.
        page->setScaleY(-scale);
        page->setPosition(s.width * scale / 2, top - s.height * scale / 2);
        row->addChild(page, 3);
        top -= s.height * scale;
    }
}

// Finds the setting key in kBoxes and the member in the switch. For an unknown tag it returns
// nullptr and leaves the key untouched, so the caller has to initialise the key.
bool* WordListWorksheet::optionForTag(int tag, const char** key) {
    for (const OptionBox& box : kBoxes) {
        if (box.tag == tag) *key = box.key;
    }
    switch (tag) {
        case 802: return &_dashed;
        case 803: return &_arrows;
        case 804: return &_showStartEnd;
        case 805: return &_options.landscape;
        case 806: return &_options.a4;
        case 807: return &_options.onePerLine;
        default: return nullptr;
    }
}

void WordListWorksheet::addOptions(CVCellLayout* row) {
    const engine::Size cell = row->getContentSize();
    const float fontSize = CVDevice::shared()->getFontSize();
    // This sprite is never added to the row; it only gives the size for the start position, with
    // 40 x 40 when the picture is missing.
    engine::Sprite* firstIcon = engine::Sprite::create("worksheet/worksheet-icon-dots.png");
    const engine::Vec2 start = CVHelp::cellDecoratorPositionAtLeft(
        cell, firstIcon ? firstIcon->getContentSize() : engine::Size(40, 40));
    // Each option is its picture or label and its check box, side by side by
    // their real widths; the slider takes what is left before Save.
    struct Item {
        engine::Node* node;
        float gapBefore;
        int z;
        int tag;
    };
    // The items are collected before any is placed, because the scale depends on the width of all
    // of them together.
    std::vector<Item> items;
    auto icon = [&](const char* picture, float before) {
        if (engine::Sprite* sprite = engine::Sprite::create(picture)) items.push_back({sprite, before, 10, 112});
    };
    auto label = [&](const std::string& text, float before) {
        engine::Label* l = engine::Label::createWithSystemFont(text, "", fontSize);
        if (!l) return;
        l->setColor(engine::Color3B(30, 30, 30));
        items.push_back({l, before, 10, 112});
    };
    auto box = [&](int tag) {
        engine::ui::CheckBox* check = CVNodeMaker::createCheckBox();
        if (!check) return;
        const char* key = nullptr;
        // The result is used unchecked, so a tag passed to box() needs its case in optionForTag.
        check->setSelected(*optionForTag(tag, &key));
        check->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
            checkBoxEvent(sender, type);
        });
        items.push_back({check, kOptionsInPair, 40, tag});
    };
    icon("worksheet/worksheet-icon-dots.png", 0);
    box(802);
    icon("worksheet/worksheet-icon-startend.png", kOptionsBetweenPairs);
    box(804);
    icon("worksheet/worksheet-icon-arrows.png", kOptionsBetweenPairs);
    box(803);
    icon("worksheet/worksheet-icon-landscape.png", kOptionsBetweenPairs);
    box(805);
    label("A4", kOptionsBetweenPairs);
    box(806);
    label("\u21B5", kOptionsBetweenPairs);
    box(807);
    icon("worksheet/worksheet-icon-size.png", kOptionsBetweenPairs);

    CVButton* save = CVButton::buttonWithTitle(CVLocalization::getString("Save"), 0);
    if (save) {
        save->setPosition(CVHelp::cellDecoratorPositionAtRight(cell, save->getContentSize()));
        cvOnTouchEnded(save, this, [this] { showPages(true); });
        row->addChild(save, 10, kSaveTag);
    }
    // start.x is the middle of the first icon, so half its width leads to the left edge; 20 is
    // half of the fallback size.
    const float left = start.x - (firstIcon ? firstIcon->getContentSize().width / 2 : 20);
    const float right = (save ? save->getBoundingBox().getMinX() : cell.width) - kOptionsBetweenPairs;
    // A narrow row makes the options smaller rather than lay them over Save.
    float widths = 0, gaps = kOptionsBetweenPairs + kSliderMinWidth;
    for (const Item& item : items) {
        widths += item.node->getBoundingBox().size.width;
        gaps += item.gapBefore;
    }
    // Only the items shrink, not the gaps. With 900 between left and right, gaps of 300 and widths
    // of 800, the scale is 600 / 800 = 0.75.
    const float scale = widths > 0 ? std::clamp((right - left - gaps) / widths, 0.3f, 1.0f) : 1.0f;
    float x = left;
    for (const Item& item : items) {
        // Multiplying keeps a scale the node already had. The width has to be read after this,
        // since the bounding box follows the scale.
        item.node->setScale(item.node->getScale() * scale);
        const float width = item.node->getBoundingBox().size.width;
        x += item.gapBefore;
        // The anchor share of the width is added, so x stays the left edge whatever the anchor of
        // the node.
        item.node->setPosition(x + width * item.node->getAnchorPoint().x, start.y);
        row->addChild(item.node, item.z, item.tag);
        x += width;
    }
    addSlider(row, x + kOptionsBetweenPairs, right, start.y);
}

void WordListWorksheet::addSlider(CVCellLayout* row, float left, float right, float y) {
    engine::ui::Slider* slider = CVNodeMaker::createSlider();
    if (!slider) return;
    slider->setMaxPercent(100);
    slider->setScale9Enabled(true);
    slider->setCapInsets(engine::Rect(0, 0, 0, 0));
    // The ball stands out of the bar by half its width at either end.
    // Its picture, not the container that holds the pictures (it has no size).
    engine::Node* ball = slider->getSlidBallNormalRenderer();
    const float ballHalf = ball ? ball->getBoundingBox().size.width * slider->getSlidBallRenderer()->getScaleX() / 2 : 0;
    // In a space of 300 with a ball 40 wide, the bar is 260 wide and its centre lies 150 from the
    // left. The lower limit of 1 keeps the width positive when no room is left.
    const float width = std::max(right - left - 2 * ballHalf, 1.0f);
    slider->setContentSize(engine::Size(width, 19));
    slider->setPosition(left + ballHalf + width / 2, y);
    // The inverse of the formula in sliderEvent: a scale halfway between kMinScale and 1 gives 50.
    slider->setPercent(static_cast<int>((_options.scale - WorksheetGeometry::kMinScale) * 100.0f /
                                        (1.0f - WorksheetGeometry::kMinScale)));
    slider->addEventListener([this](engine::Ref* sender, engine::ui::Slider::EventType type) { sliderEvent(sender, type); });
    row->addChild(slider, 100, kSliderTag);
}

// --- option changes -------------------------------------------------------------------

void WordListWorksheet::checkBoxEvent(engine::Ref* sender, engine::ui::CheckBox::EventType) {
    // Without this, showPagesAfter would keep the pages drawn with the former options.
    _previewComplete = false;
    auto* check = dynamic_cast<engine::ui::CheckBox*>(sender);
    const char* key = nullptr;
    bool* option = check ? optionForTag(check->getTag(), &key) : nullptr;
    if (option && key) {
        *option = check->isSelected();
        // Stored at once, so the next worksheet opens with the same choice.
        TracingModel::shared()->setTracingSettingBool(key, *option);
    }
    showPages(false);
}

void WordListWorksheet::sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType event) {
    // Acts when the ball is let go, so dragging does not restart the build at every step.
    if (event != engine::ui::Slider::EventType::ON_SLIDEBALL_UP) return;
    auto* slider = dynamic_cast<engine::ui::Slider*>(sender);
    if (!slider) return;
    _previewComplete = false;
    _options.scale = WorksheetGeometry::clampScale(WorksheetGeometry::kMinScale +
                                                   (1.0f - WorksheetGeometry::kMinScale) * slider->getPercent() / 100.0f);
    TracingModel::shared()->setTracingSettingFloat("worksheetScale", _options.scale);
    showPages(false);
}

// --- building ----------------------------------------------------------------------------

void WordListWorksheet::onCVEnter() {
    // Opening the panel starts the preview without any action by the user.
    CVScrollNode::onCVEnter();
    _pageCounter = 0;
    showPages(false);
}

// Each call cancels the wait of the one before. Three options changed within 0.6 seconds of one
// another therefore lead to one build, 0.6 seconds after the last change.
void WordListWorksheet::showPages(bool forFile) {
    enterBuild(forFile);
    reload();
    stopActionByTag(kWaitActionTag);
    engine::Action* wait = engine::Sequence::create(engine::DelayTime::create(0.6f),
                                                    engine::CallFunc::create([this] { showPagesAfter(); }));
    wait->setTag(kWaitActionTag);
    runAction(wait);
}

void WordListWorksheet::enterBuild(bool forFile) {
    // A call with false leaves both modes alone, so an option changed during a file build restarts
    // that file build.
    if (forFile) {
        CVAppHelper::preparePdfPath();
        CVAppHelper::prepareExportPath();
        // createNextImage checks _previewMode first, so it has to be off for the file branch to be
        // reached.
        _previewMode = false;
        _fileMode = true;
    }
    _wordsDrawn = 0;
}

// Starts the build at once. The pending wait is stopped, or it would start a second build on top
// of this one.
void WordListWorksheet::buildNow(bool forFile) {
    enterBuild(forFile);
    stopActionByTag(kWaitActionTag);
    showPagesAfter();
}

void WordListWorksheet::showPagesAfter() {
    // Ticks every 0.5 seconds after an initial 0.2, until finishBuild unschedules it by this key.
    schedule([this](float dt) { tickForWait(dt); }, 0.5f, engine::Scheduler::REPEAT_FOREVER, 0.2f, kTickKey);
    if (_fileMode) {
        _pageFiles.clear();
    } else if (_previewComplete) {
        // The finished pages stay. resetBuild is skipped, so _buildDone keeps its value, and when
        // it is set the next tick goes straight to finishBuild.
        createNextImage();
        return;
    } else {
        _previewPages.clear();
        _previewMode = true;
    }
    // Has to come before createNextImage, which compares _pageCounter with _lastRequestedPage and
    // with the number of pages collected.
    resetBuild();
    createNextImage();
}

void WordListWorksheet::resetBuild() {
    _pageStarts.clear();
    // Drawers take their options when they are made, so old ones would go on drawing with the
    // former settings.
    _drawers.clear();
    _pageCounter = 0;
    _buildDone = false;
    // Makes requestPage turn down its first call, so page 0 is requested by a later tick and not
    // by the call that starts the build.
    _skipFirstTick = true;
    _running = true;
    _wordsDrawn = 0;
    // No page has this number, so page 0 does not look already requested.
    _lastRequestedPage = -1;
}

// One step of the build: until _buildDone is set it refreshes the text and asks for the next page,
// and after that it finishes.
void WordListWorksheet::tickForWait(float) {
    if (!_running) return;
    if (!_buildDone) {
        updateProgress();
        createNextImage();
        return;
    }
    finishBuild();
}

void WordListWorksheet::updateProgress() {
    engine::ui::ScrollView* view = findScrollView();
    auto* row = view ? dynamic_cast<CVCellLayout*>(view->getChildByTag(kPagesRow)) : nullptr;
    // Changes the text in the existing row, which avoids rebuilding the whole table at each tick.
    if (row && isBuilding()) row->updateCell(kPagesRow, progressText(), CV_CellLayout_Type_Plain);
}

void WordListWorksheet::finishBuild() {
    if (_previewMode && _previewComplete) _previewMode = false;
    if (_fileMode) {
        _fileMode = false;
        // An empty list has nothing to share.
        if (!_words.empty() && !_pageFiles.empty()) {
            _zipPath = CVHelp::addSlashToPath(CVAppHelper::getExportPath()) + zipFileName();
            std::string paths;
            // Joins the paths as "a.png<||>b.png", without a separator at either end.
            for (const std::string& file : _pageFiles) paths += (paths.empty() ? "" : "<||>") + file;
            CVSystemContext::shared()->zipFilePaths(paths, _zipPath);
            CVSystemContext::shared()->exportFile(_zipPath, AppMapper::getZipExportMime());
        }
    }
    // With _buildDone still set, another tick would finish the build a second time.
    unschedule(kTickKey);
    reload();
    if (engine::ui::ScrollView* view = findScrollView()) view->jumpToTop();
}

// Asks for at most one page per call. As long as _pageCounter stays on a page already requested,
// further ticks do nothing.
void WordListWorksheet::createNextImage() {
    if (!_running || _pageCounter == _lastRequestedPage) return;
    // A call that requestPage is about to turn down must not count, or the page would never be
    // asked for again.
    if (!_skipFirstTick) _lastRequestedPage = _pageCounter;
    if (_previewMode) {
        // Page n is added only when exactly n pages are there, so a page's position in the list
        // equals its number.
        if (static_cast<int>(_previewPages.size()) != _pageCounter) return;
        if (engine::Sprite* page = createImageSpriteOfPage(_pageCounter)) _previewPages.pushBack(page);
    } else if (_fileMode) {
        if (static_cast<int>(_pageFiles.size()) != _pageCounter) return;
        std::string path = createPdfImageOfPage(_pageCounter);
        if (!path.empty()) _pageFiles.push_back(std::move(path));
    }
}

engine::RenderTexture* WordListWorksheet::requestPage(int page) {
    if (_skipFirstTick) {
        _skipFirstTick = false;
        return nullptr;
    }
    // Files and previews may differ in pixel size, so the size follows the mode of the running
    // build.
    const WorksheetPixelSize size = getImageSize(_fileMode);
    // The page number is captured by value, because the drawing runs later, when _pageCounter may
    // have moved on.
    return VectorPage::request(size.width, size.height, engine::Color4F(1, 1, 1, 1), this,
                               [this, page] { pageWorksheetDrawCommandMethod(page); });
}

engine::Sprite* WordListWorksheet::createImageSpriteOfPage(int page) {
    engine::RenderTexture* target = requestPage(page);
    if (!target) return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(target->getTexture());
    // The texture of the render target is upside down for a sprite.
    sprite->setScaleY(-1);
    return sprite;
}

std::string WordListWorksheet::createPdfImageOfPage(int page) {
    if (!_running) return "";
    engine::RenderTexture* target = requestPage(page);
    if (!target) return "";
    CVFileHelper::createDirectory(CVAppHelper::getPdfPath());
    const std::string name = pageFileName(page);
    // Two paths lead to the same file: saveToFile gets the one that begins with the folder's name,
    // the caller the full one, which finishBuild puts in the zip.
    const std::string relative = CVHelp::addSlashToPath(CVAppHelper::getPdfFolderName()) + name;
    // The target's saved picture is upright: NanoVG draws top row first.
    target->saveToFile(relative, engine::RenderTexture::ImageFormat::PNG, true, nullptr);
    return CVHelp::addSlashToPath(CVAppHelper::getPdfPath()) + name;
}

// Makes drawers on demand and in order, so the position in _drawers is the index of the word. With
// two drawers present, asking for word 4 makes those for 2, 3 and 4. The index must not be
// negative.
WorksheetDrawHelper* WordListWorksheet::drawerFor(int word) {
    while (static_cast<int>(_drawers.size()) <= word) {
        WorksheetDrawHelper* drawer = WorksheetDrawHelper::create();
        drawer->scale = _lineScale;
        drawer->dashed = _dashed;
        drawer->showStartEnd = _showStartEnd;
        drawer->arrows = _arrows;
        const size_t index = _drawers.size();
        // An index past the end of the list gets an empty word instead of reading outside _words.
        drawer->setWord(index < _words.size() ? _words[index] : std::string());
        drawer->resetMinMax();
        _drawers.pushBack(drawer);
    }
    return _drawers.at(word);
}

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "reports/ReportsTable.h"
#include "reports/WorksheetLayout.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine
class CVCellLayout;
class CVNanoVg;
class WordList;
class WorksheetDrawHelper;

// Turns a word list into printable handwriting worksheets: an options row
// (dots, start and end points, arrows, landscape, A4, one word per line, size,
// Save), the preview pages (or the progress while they are built) and a
// footer. Pages are drawn one per 0.5 s tick with NanoVG into render targets;
// Save draws them again at file size as PNGs, zips them and shares the zip.
class WordListWorksheet : public ReportsTable {
public:
    static constexpr int kOptionsRow = 0;
    static constexpr int kPagesRow = 1;
    static constexpr int kFooterRow = 2;
    static constexpr int kWaitActionTag = 1001;
    static constexpr int kSaveTag = 12;
    static constexpr int kSliderTag = 801;
    // Gaps of the options row: a picture and its box, and between two options.
    static constexpr float kOptionsInPair = 4;
    static constexpr float kOptionsBetweenPairs = 16;
    // The slider's room, its ball included.
    static constexpr float kSliderMinWidth = 140;

    static WordListWorksheet* create(const engine::Size& size, bool flag, CV_Scroll_View_Type viewType,
                                     const std::string& title, unsigned long extra, WordList* wordList);
    bool initNode(const engine::Size& size, bool flag, CV_Scroll_View_Type viewType, const std::string& title,
                  unsigned long extra, WordList* wordList);
    ~WordListWorksheet() override;

    void rebuildIndex() override { rowCount = 3; }
    void rebuildScrollView() override;
    float heightForRowAtIndex(long index) override;
    bool isHeaderAtIndex(long index) override { return index == kOptionsRow; }
    bool isFooterAtIndex(long index) override { return index == kFooterRow; }
    void onCVEnter() override;

    void showPages(bool forFile);
    // Starts a build at once, without the wait that lets quick option changes
    // settle (for tools and measurements); pages then come from createNextImage.
    void buildNow(bool forFile);
    void createNextImage();
    void sendAction() { showPages(true); }
    bool isTableEmpty() const;
    void checkBoxEvent(engine::Ref* sender, engine::ui::CheckBox::EventType event);
    void sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType event);

    // Page geometry for the current options.
    WorksheetGeometry geometry() const;
    WorksheetPixelSize getImageSize(bool forFile) const { return geometry().imageSize(forFile); }
    // "<Worksheets> <percent>%" while building.
    std::string progressText() const;
    // "Worksheets-0001.png" for page 0.
    std::string pageFileName(int page) const;
    // "Worksheets" + "A4" + "Landscape" + ".zip" by the options.
    std::string zipFileName() const;

    bool isBuilding() const { return _previewMode || _fileMode; }
    bool isPreviewComplete() const { return _previewComplete; }
    bool isBuildDone() const { return _buildDone; }
    size_t getPreviewPageCount() const { return _previewPages.size(); }
    const std::vector<std::string>& getPageFiles() const { return _pageFiles; }
    const std::string& getZipPath() const { return _zipPath; }
    float getWorksheetScale() const { return _options.scale; }
    int getWordsDrawn() const { return _wordsDrawn; }
    const std::vector<int>& getPageStarts() const { return _pageStarts; }
    float getLineScale() const { return _lineScale; }
    // The number printed on a page: "2" in the preview, "2/3" on a saved page.
    std::string pageLabelOf(int page, bool forFile) const;

private:
    void prepareSvg();
    void enterBuild(bool forFile);
    void showPagesAfter();
    void resetBuild();
    void tickForWait(float dt);
    void finishBuild();
    // The progress text of the content row, page by page.
    void updateProgress();
    engine::RenderTexture* requestPage(int page);
    engine::Sprite* createImageSpriteOfPage(int page);
    std::string createPdfImageOfPage(int page);
    void pageWorksheetDrawCommandMethod(int page);
    void drawBands(int page, float width, float height, float band, float line);
    WorksheetDrawHelper* drawerFor(int word);
    std::function<float(int)> wordWidths();
    // The pages the whole list takes, by the flow alone (nothing drawn).
    int countPages(const WorksheetLineMetrics& metrics);
    void addOptions(CVCellLayout* row);
    // The size slider between the x bounds, its ball inside them at both ends.
    void addSlider(CVCellLayout* row, float left, float right, float y);
    void addPreviewPages(CVCellLayout* row);
    bool* optionForTag(int tag, const char** key);

    WordList* _wordList = nullptr;  // retained
    std::vector<std::string> _words;
    WorksheetOptions _options;
    bool _dashed = false, _arrows = false, _showStartEnd = false;
    bool _buildDone = false;
    bool _skipFirstTick = true;
    bool _previewMode = true;
    bool _fileMode = false;
    bool _previewComplete = false;
    bool _running = false;
    int _wordsDrawn = 0;
    int _lastRequestedPage = -1;
    int _pageCounter = 0;
    int _pageTotal = 1;  // pages of the whole worksheet, counted when page 1 is drawn
    float _setTop = 0;
    float _setBottom = 400;
    float _lineScale = 1;
    engine::Vector<engine::Sprite*> _previewPages;
    std::vector<std::string> _pageFiles;
    std::vector<int> _pageStarts;
    engine::Vector<WorksheetDrawHelper*> _drawers;  // one per word of the current build
    std::string _zipPath;
    CVNanoVg* _vectorContext = nullptr;  // retained
};

#pragma once

#include <string>
#include <vector>

#include "engine/base/Vector.h"
#include "reports/ReportPageFlow.h"
#include "reports/ReportsTable.h"
#include "toolkit/CVCellLayout.h"

namespace engine {
class Sprite;
class RenderTexture;
}  // namespace engine
class CVNanoVg;
class CVProfilesActivities;
class DrawTracingReportsHelper;
class aResult;

// The current user's tracings as printable letter-size pages: every step of
// every record drawn small and flowed in rows under a title line, one page at
// a time into a render target, with Previous, Next and Export (a PNG sent by
// e-mail).
class ProfileExportViewNode : public ReportsTable, public CVCellProtocol {
public:
    static constexpr float kStepScale = 0.3f;
    static constexpr int kButtonsRow = 0;
    static constexpr int kImageRow = 1;
    static constexpr int kFooterRow = 2;

    static ProfileExportViewNode* create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                         const std::string& title, bool gate, CVProfilesActivities* list);
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate, CVProfilesActivities* list);
    ~ProfileExportViewNode() override;

    void rebuildIndex() override;
    void rebuildScrollView() override;
    float heightForRowAtIndex(long index) override;
    bool isFooterAtIndex(long index) override { return index == kFooterRow; }
    void onCVEnter() override;
    void tagDidClick(CVCellLayout*, int) override {}

    void showPage(int page);
    void showPageAfter(int page);
    void nextClicked();
    void previousClicked();
    // Draws the page in print colours, saves it as PNG and sends it (didSaveEnd).
    void mailCurrentPage();
    void didSaveEnd();

    // W x H of the page.
    engine::Size getImageSize() const;
    const ReportPageGeometry& getGeometry() const { return _geometry; }
    // The page's title line.
    std::string pageTitle(int page) const;
    // "<user>-tracings-<short date>-p<page>.png", the user name made a safe file name.
    std::string exportFileName(int page) const;

    int getPage() const { return _page; }
    bool isBuilding() const { return _building; }
    int getKnownPageCount() const { return static_cast<int>(_pageStarts.size()); }
    engine::Sprite* getPageImage() const { return _pageImage; }
    const std::string& getSavedPath() const { return _savedPath; }
    const std::string& getSharePath() const { return _sharePath; }
    size_t getStepCount() const { return _steps.size(); }

private:
    void tickForWait(float dt);
    engine::RenderTexture* createPageTarget(int page, bool forFile);
    void pageDrawCommandMethod(int page, bool forFile);
    // Step boxes at the page scale, the readers made on first use.
    std::vector<ReportStepBox> stepBoxes();
    DrawTracingReportsHelper* readerFor(size_t step);
    void addButtons(CVCellLayout* row);

    CVProfilesActivities* _list = nullptr;  // retained
    engine::Vector<aResult*> _steps;
    engine::Vector<DrawTracingReportsHelper*> _readers;
    engine::Color4F _modelColour;
    std::vector<int> _pageStarts;
    int _page = 0;
    bool _building = true;
    engine::Sprite* _pageImage = nullptr;  // retained
    std::string _fileName, _savedPath, _sharePath;
    CVNanoVg* _vectorContext = nullptr;  // retained
    ReportPageGeometry _geometry;
};

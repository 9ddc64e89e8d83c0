// The vector pages' shared pieces: the page font of each drawing context
// and page requests that outlive the view that made them.
#include "PngProbe.h"
#include "ReportsFixture.h"
#include "engine/render/NanoVG.h"
#include "engine/render/TextLayout.h"
#include "platform/CVNanoVg.h"
#include "reports/ProfileExportViewNode.h"
#include "reports/VectorPage.h"

namespace {

class VectorPageTest : public ReportsTest {};

// A reference-counted object that tells when it is gone.
class GoneProbe : public engine::Ref {
public:
    explicit GoneProbe(bool& gone) : _gone(gone) {}
    ~GoneProbe() override { _gone = true; }

private:
    bool& _gone;
};

TEST_F(VectorPageTest, ThePageFontIsMadeOncePerContext) {
    CVNanoVg* first = CVNanoVg::create();
    CVNanoVg* second = CVNanoVg::create();
    ASSERT_NE(first->getNvgContext(), nullptr);
    ASSERT_NE(second->getNvgContext(), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(VectorPage::ensurePageFont(first->getNvgContext(), "no font"));
    // One font in the context: the next one made takes the second place.
    EXPECT_EQ(nvgCreateFont(first->getNvgContext(), "probe", engine::systemFontPath().c_str()), 1);
    EXPECT_LT(nvgFindFont(second->getNvgContext(), "sans"), 0) << "each context has its own";
    EXPECT_TRUE(VectorPage::ensurePageFont(second->getNvgContext(), "no font"));
    EXPECT_EQ(nvgFindFont(second->getNvgContext(), "sans"), 0);
}

TEST_F(VectorPageTest, ARequestKeepsItsOwnerUntilThePageIsDrawn) {
    bool gone = false;
    bool drawnWhileAlive = false;
    auto* owner = new GoneProbe(gone);
    ASSERT_NE(VectorPage::request(64, 64, engine::Color4F(1, 1, 1, 1), owner, [&] { drawnWhileAlive = !gone; }),
              nullptr);
    owner->release();  // the view is let go before the frame
    EXPECT_FALSE(gone) << "the request holds it";
    advance(2.0 / 60.0);
    EXPECT_TRUE(drawnWhileAlive);
    EXPECT_TRUE(gone) << "and lets it go once drawn";
}

TEST_F(VectorPageTest, AReportViewClosedBeforeTheFrameStillWritesItsPage) {
    addRecord("a", "FreeMode", {storedLetter(100)});
    ProfileExportViewNode* view =
        ProfileExportViewNode::create(engine::Size(600, 700), true, CV_Scroll_View_Type_Title, "Pages", false, tracings());
    ASSERT_NE(view, nullptr);
    scene->addChild(view);
    view->onCVEnter();
    advance(1.5);
    view->retain();
    view->mailCurrentPage();
    const std::string path = view->getSavedPath();
    view->removeFromParent();
    view->release();
    advance(0.1);
    EXPECT_TRUE(decodePng(path).valid()) << path;
    EXPECT_EQ(side.callsTo("org.vexa.cvutil.CVServices", "sendReports").size(), 1u) << "and hands it over";
}

}  // namespace

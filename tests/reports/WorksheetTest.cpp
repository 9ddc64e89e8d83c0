// The worksheet builder: preview pages built one per tick, Save writing real
// PNGs at file size that are zipped and shared, the options and the progress.
#include <algorithm>
#include <set>

#include "PngProbe.h"
#include "ReportsFixture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "model/WordList.h"
#include "reports/WordListWorksheet.h"
#include "reports/WorksheetDrawHelper.h"
#include "toolkit/CVCellLayout.h"
#include "tracing/TracingLayer.h"

namespace {

// The Java class under which the recording side files the zip and share calls.
constexpr const char* kSystemHelp = "org.vexa.tools.CVSystemHelp";

class WorksheetTest : public ReportsTest {
protected:
    void SetUp() override {
        // Has to come first, because it creates the model that the settings below are written to.
        // Fixing them keeps the tests free of the app's defaults.
        ReportsTest::SetUp();
        model()->setTracingSettingBool("worksheetA4", true);
        model()->setTracingSettingBool("worksheetLandscape", false);
        model()->setTracingSettingBool("worksheetDashed", true);
        model()->setTracingSettingBool("worksheetArrow", false);
        model()->setTracingSettingBool("worksheetShowStartEnd", false);
        model()->setTracingSettingBool("worksheetOnePerLine", false);
        model()->setTracingSettingFloat("worksheetScale", 1.0f);
    }
    // Opens the builder on a panel 976 wide, the width the layout tests use, and enters it, which
    // starts the preview. The list's name is not the title: the files are named after
    // "Worksheets".
    WordListWorksheet* open(const std::vector<std::string>& words) {
        WordList* list = WordList::create();
        list->setName("Animals");
        list->setWords(words);
        WordListWorksheet* sheet =
            WordListWorksheet::create(engine::Size(976, 700), true, CV_Scroll_View_Type_Title, "Worksheets", 0, list);
        // ASSERT_NE cannot be used in a function that returns a value, so a null sheet is only
        // reported here.
        EXPECT_NE(sheet, nullptr);
        scene->addChild(sheet);
        sheet->onCVEnter();
        return sheet;
    }
    // Ticks until the build is over (or the time is up).
    void build(WordListWorksheet* sheet, double maxSeconds = 20) {
        // Runs at least one second of virtual time even if no build is under way yet, so that work
        // begun a few frames late is not missed. After maxSeconds it gives up silently, so callers
        // check the result themselves.
        for (double t = 0; t < maxSeconds && (t < 1 || sheet->isBuilding()); t += 0.25) advance(0.25);
    }
};

TEST_F(WorksheetTest, APreviewIsBuiltPageByPageWithItsProgress) {
    std::vector<std::string> words(40, "lune");
    WordListWorksheet* sheet = open(words);
    EXPECT_TRUE(sheet->isBuilding());
    EXPECT_EQ(sheet->progressText(), "Please wait, building image... 0%");
    // The content row's text advances while the pages are drawn.
    auto rowText = [&] {
        // The row is looked up on every call rather than kept, so a row replaced during the build
        // does no harm.
        auto* row = dynamic_cast<CVCellLayout*>(sheet->findScrollView()->getChildByTag(WordListWorksheet::kPagesRow));
        return row ? row->getTitle() : std::string();
    };
    // A set counts different texts, however often the same one is sampled.
    std::set<std::string> texts;
    for (double t = 0; t < 20 && sheet->isBuilding(); t += 0.25) {
        advance(0.25);
        // Asked again after the advance, because the build may have ended within it and the row
        // would then no longer show progress.
        if (sheet->isBuilding()) texts.insert(rowText());
    }
    EXPECT_GE(texts.size(), 3u) << "0 %, then page by page";
    EXPECT_FALSE(sheet->isBuilding());
    EXPECT_TRUE(sheet->isPreviewComplete());
    EXPECT_GE(sheet->getPreviewPageCount(), 1u);
    // One start index is kept for each page.
    EXPECT_EQ(sheet->getPageStarts().size(), sheet->getPreviewPageCount());
    EXPECT_GE(sheet->getWordsDrawn(), 40);
    EXPECT_GE(sheet->getPreviewPageCount(), 2u);
}

TEST_F(WorksheetTest, SaveWritesFilePagesWithGuideLinesAndTheDottedWordAndSharesTheZip) {
    WordListWorksheet* sheet = open({"le"});
    // The preview is finished first, so the second build below covers only the file pages that
    // sendAction starts.
    build(sheet);
    sheet->sendAction();
    build(sheet);
    ASSERT_EQ(sheet->getPageFiles().size(), 1u);
    const std::string file = sheet->getPageFiles()[0];
    // Page files are numbered from 1 with four digits.
    EXPECT_EQ(file.substr(file.rfind('/') + 1), "Worksheets-0001.png");
    DecodedPng png = decodePng(file);
    ASSERT_TRUE(png.valid()) << file;
    EXPECT_EQ(png.width, 1737);
    EXPECT_EQ(png.height, 2457);

    // Guide lines run across the page: a column at the right edge, clear of the word.
    int greyRows = 0, darkRows = 0;
    const int x = png.width - 10;
    // The top and bottom 120 rows are left out, so that what stands in the page's header and
    // footer bands is not taken for a guide line.
    for (int y = 120; y < png.height - 120; ++y) {
        const unsigned char* p = png.at(x, y);
        // Grey means three equal channels under 200, which rules out the white paper.
        if (p[0] == p[1] && p[1] == p[2] && p[0] < 200) ++greyRows;
        // The base line is the darker one, with red between 69 and 91. Its rows also count as grey
        // above.
        if (std::abs(p[0] - 80) < 12 && p[0] == p[2]) ++darkRows;
    }
    EXPECT_GT(greyRows, 8);
    EXPECT_GT(darkRows, 0) << "the base line";
    int dots = 0;  // the word's dots, blue over white, in the first line's left part
    for (int y = 100; y < 100 + png.height / 4; y += 2) {
        for (int xx = 0; xx < png.width / 2; xx += 2) {
            const unsigned char* p = png.at(xx, y);
            // White and grey have equal channels and fail the first condition. Every second pixel
            // in both directions is read, so the count is of samples, not of dots.
            if (p[2] > p[0] + 30 && p[2] > 200) ++dots;
        }
    }
    EXPECT_GT(dots, 20);

    auto zips = side.callsTo(kSystemHelp, "zipFilePaths");
    ASSERT_EQ(zips.size(), 1u);
    // With a single page the argument is that page's path alone, with no separator.
    EXPECT_EQ(zips[0].args.at(1).asString(), file);
    EXPECT_EQ(zips[0].args.at(2).asString(), sheet->getZipPath());
    EXPECT_EQ(sheet->getZipPath().substr(sheet->getZipPath().rfind('/') + 1), "WorksheetsA4.zip");
    auto shares = side.callsTo(kSystemHelp, "exportFile");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args.at(2).asString(), "application/octet-stream");
    EXPECT_TRUE(sheet->isPreviewComplete()) << "the preview stays";
}

TEST_F(WorksheetTest, SaveDuringThePreviewZipsEveryPageNumberedOfTheWholeWorksheet) {
    WordListWorksheet* sheet = open(std::vector<std::string>(40, "lune"));
    // Stops at the first finished page, in steps of a quarter second, which is short enough to
    // catch the build before the second page.
    for (double t = 0; t < 20 && sheet->getPreviewPageCount() == 0; t += 0.25) advance(0.25);
    ASSERT_EQ(sheet->getPreviewPageCount(), 1u) << "Save comes while the preview is being built";
    sheet->sendAction();
    build(sheet);
    const std::vector<std::string>& files = sheet->getPageFiles();
    ASSERT_GE(files.size(), 2u);
    std::string members;
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].substr(files[i].rfind('/') + 1), engine::format("Worksheets-%.4i.png", static_cast<int>(i + 1)));
        EXPECT_TRUE(decodePng(files[i]).valid()) << files[i];
        // The label counts from 1 and ends in the number of pages of the whole worksheet, although
        // only one preview page existed when Save was pressed.
        EXPECT_EQ(sheet->pageLabelOf(static_cast<int>(i), true), std::to_string(i + 1) + "/" + std::to_string(files.size()));
        // The separator goes between paths only, so two pages give first<||>second. The comparison
        // below therefore also fixes the page order.
        members += (i ? "<||>" : "") + files[i];
    }
    auto zips = side.callsTo(kSystemHelp, "zipFilePaths");
    ASSERT_EQ(zips.size(), 1u);
    EXPECT_EQ(zips[0].args.at(1).asString(), members);
}

TEST_F(WorksheetTest, AnEmptyListFinishesAsOnePageAndSharesNothing) {
    WordListWorksheet* sheet = open({});
    // With no words to draw the progress reads 100% from the start instead of dividing by zero.
    EXPECT_NE(sheet->progressText().find("100%"), std::string::npos);
    build(sheet);
    EXPECT_FALSE(sheet->isBuilding());
    // The one page has no words on it, yet it counts as a page and completes the preview.
    EXPECT_EQ(sheet->getPreviewPageCount(), 1u);
    sheet->sendAction();
    build(sheet);
    EXPECT_FALSE(sheet->isBuilding()) << "the build stops";
    // Save ends without a zip, so there is nothing to hand on for sharing either.
    EXPECT_TRUE(side.callsTo(kSystemHelp, "zipFilePaths").empty());
    EXPECT_TRUE(side.callsTo(kSystemHelp, "exportFile").empty());
}

TEST_F(WorksheetTest, OptionsAreStoredAndNameTheZip) {
    WordListWorksheet* sheet = open({"il"});
    build(sheet);
    engine::ui::CheckBox* box = nullptr;
    // The boxes are children of the rows, not of the scroll view, so each row is asked in turn and
    // the first hit is kept.
    for (engine::Node* row : sheet->findScrollView()->getChildren()) {
        if (!box) box = dynamic_cast<engine::ui::CheckBox*>(row->getChildByTag(805));
    }
    ASSERT_NE(box, nullptr) << "the landscape box";
    // No touch is sent here: the state is set and the handler called by hand.
    box->setSelected(true);
    sheet->checkBoxEvent(box, engine::ui::CheckBox::EventType::SELECTED);
    EXPECT_TRUE(model()->getBoolInternalTracingSetting("worksheetLandscape"));
    // Checked before any frame has run, so the handler itself must discard the finished preview.
    EXPECT_FALSE(sheet->isPreviewComplete()) << "rebuilt with the new option";
    EXPECT_EQ(sheet->zipFileName(), "WorksheetsA4Landscape.zip");
    EXPECT_EQ(sheet->getImageSize(true).width, 2457);
    build(sheet);
    EXPECT_TRUE(sheet->isPreviewComplete());

    // Written before the next sheet is opened, whose zip name then has neither the paper nor the
    // direction in it.
    model()->setTracingSettingBool("worksheetA4", false);
    model()->setTracingSettingBool("worksheetLandscape", false);
    EXPECT_EQ(open({"a"})->zipFileName(), "Worksheets.zip");
}

// The box of a picture in its ancestor's space.
engine::Rect boxIn(engine::Node* node, engine::Node* ancestor) {
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 a = ancestor->convertToNodeSpace(node->convertToWorldSpace(engine::Vec2::ZERO));
    const engine::Vec2 b = ancestor->convertToNodeSpace(node->convertToWorldSpace(engine::Vec2(size.width, size.height)));
    // Taking the lesser corner and absolute lengths keeps the box valid when a node on the way is
    // mirrored and the corners change places.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The box a person sees of a control of the options row, in the row's space:
// for the slider, its bar and its ball's picture at either end.
engine::Rect seenBox(engine::Node* node) {
    engine::Rect box = node->getBoundingBox();
    if (auto* slider = dynamic_cast<engine::ui::Slider*>(node)) {
        // Measuring moves the ball, so the percentage is remembered here and put back after the
        // loop.
        const int percent = slider->getPercent();
        for (int end : {0, 100}) {
            slider->setPercent(end);
            // The ball may stick out past the bar at both ends. Its box is converted to the space
            // of the slider's parent, the one getBoundingBox uses, so the two can be joined.
            box = box.unionWithRect(boxIn(slider->getSlidBallNormalRenderer(), node->getParent()));
        }
        slider->setPercent(percent);
    }
    return box;
}

TEST_F(WorksheetTest, TheOptionsRowLaysItsControlsSideBySideInsideIt) {
    // One wide and one narrow panel, since controls that fit side by side in 976 may collide in
    // 700. The sheet is not entered, as the options row is there right after create.
    for (const engine::Size& size : {engine::Size(976, 700), engine::Size(700, 600)}) {
        WordList* list = WordList::create();
        list->setWords({"il"});
        WordListWorksheet* sheet = WordListWorksheet::create(size, true, CV_Scroll_View_Type_Title, "Worksheets", 0, list);
        ASSERT_NE(sheet, nullptr);
        scene->addChild(sheet);
        auto* row = dynamic_cast<CVCellLayout*>(sheet->findScrollView()->getChildByTag(WordListWorksheet::kOptionsRow));
        ASSERT_NE(row, nullptr);
        std::vector<engine::Node*> controls;
        for (engine::Node* child : row->getChildren()) {
            const int tag = child->getTag();
            if (tag == 112 || tag == WordListWorksheet::kSaveTag || (tag >= 801 && tag <= 807)) controls.push_back(child);
        }
        // The exact count guards the loops below: a control whose tag is not picked up would
        // otherwise go unmeasured.
        ASSERT_EQ(controls.size(), 15u) << "7 pictures and labels, 6 boxes, the slider, Save";
        ASSERT_NE(row->getChildByTag(WordListWorksheet::kSliderTag), nullptr);
        for (size_t i = 0; i < controls.size(); ++i) {
            const engine::Rect a = seenBox(controls[i]);
            EXPECT_GE(a.getMinX(), 0) << size.width << ": " << i;
            EXPECT_LE(a.getMaxX(), row->getContentSize().width) << size.width << ": " << i;
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const engine::Rect b = seenBox(controls[j]);
                // Compares the horizontal spans only, so controls placed one above the other would
                // count as overlapping too. Edges that just touch are allowed.
                EXPECT_FALSE(a.getMaxX() > b.getMinX() && b.getMaxX() > a.getMinX())
                    << size.width << ": controls " << i << " and " << j << " overlap";
            }
        }
        // Taken out before the next size, so that one sheet at a time stands in the scene.
        sheet->removeFromParent();
    }
}

TEST_F(WorksheetTest, TheSliderSetsTheSizeOnRelease) {
    WordListWorksheet* sheet = open({"il"});
    engine::ui::Slider* slider = nullptr;
    for (engine::Node* row : sheet->findScrollView()->getChildren()) {
        if (!slider) slider = dynamic_cast<engine::ui::Slider*>(row->getChildByTag(WordListWorksheet::kSliderTag));
    }
    ASSERT_NE(slider, nullptr);
    // The stored size of 1.0 set up by the fixture shows as the slider's right end.
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(50);
    sheet->sliderEvent(slider, engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED);
    EXPECT_FLOAT_EQ(sheet->getWorksheetScale(), 1.0f) << "only on release";
    sheet->sliderEvent(slider, engine::ui::Slider::EventType::ON_SLIDEBALL_UP);
    // The slider's 0 to 100 covers the sizes 0.1 to 1, so 50 gives 0.1 + 0.5 * 0.9 = 0.55. The
    // value is also written to the settings.
    EXPECT_FLOAT_EQ(sheet->getWorksheetScale(), 0.55f);
    EXPECT_FLOAT_EQ(model()->getFloatInternalTracingSetting("worksheetScale"), 0.55f);
}

// A child follows the numbers only when each can be read: in words with dots,
// bars and accents, whose strokes start close together, no two numbers meet.
TEST_F(WorksheetTest, NoTwoStrokeNumbersOfAWordOverlap) {
    for (PX_FontStyle style : {PX_FontStyle_CursiveFR, PX_FontStyle_CursiveUK}) {
        model()->setFontStyle(style);
        for (const char* word : {"tilt", "ijt", "jeté", "\xC3\xAEle", "fit", "kit"}) {
            // Two sizes are tried because the gaps between strokes shrink with the word, which
            // brings the numbers closer together.
            for (float scale : {0.3f, 0.6f}) {
                WorksheetDrawHelper* drawer = WorksheetDrawHelper::create();
                drawer->scale = scale;
                drawer->setWord(word);
                const auto numbers = drawer->strokeNumbers(engine::Vec2(20, 300));
                // With fewer than two numbers the loops below would compare nothing and pass.
                EXPECT_GE(numbers.size(), 2u) << word;
                for (size_t i = 0; i < numbers.size(); ++i) {
                    for (size_t j = i + 1; j < numbers.size(); ++j) {
                        EXPECT_FALSE(numbers[i].box.intersectsRect(numbers[j].box))
                            << "style " << style << " " << word << " x" << scale << ": numbers " << i << " ("
                            << numbers[i].text << ") and " << j << " (" << numbers[j].text << ")";
                    }
                }
            }
        }
        // Frees the twelve drawers of this style before the next one is set.
        engine::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(WorksheetTest, GuideLinesFollowTheTracingLayersData) {
    WorksheetDrawHelper* drawer = WorksheetDrawHelper::create();
    drawer->scale = 0.5f;
    drawer->offset = engine::Vec2(0, 100);
    const auto g = TracingLayer::getGuidingLinesData();
    // The expected number of lines depends on this setting, so it is read here instead of being
    // assumed.
    const bool seyes = model()->getHeavyProcessBoolCVSetting("AddSeyesGuidelines", true);
    auto lines = drawer->guideLines();
    // Has to stop the test on a mismatch, since lines[1] is read next.
    ASSERT_EQ(lines.size(), seyes ? 6u : 4u);
    EXPECT_TRUE(lines[1].dark);
    // A height from the layer's data is scaled first and then moved by the offset, so the offset
    // itself is not halved.
    EXPECT_FLOAT_EQ(lines[1].y, 100 + g[2] * 0.5f) << "the base line";
    // Together with the check of lines[1] this makes the base line the only dark one.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.dark; }), 1);
}

}  // namespace

namespace {

TEST(WorksheetDrawHelperTest, BoundsOfAWordAndOfAWordWithoutStrokes) {
    WorksheetDrawHelper* drawer = WorksheetDrawHelper::create();
    drawer->scale = 0.5f;
    drawer->setLetterStrokes({});
    // Without strokes the search's starting values stay, with each least value above its greatest.
    // Callers have to expect this inverted box, unlike the zeros the reports reader gives.
    EXPECT_EQ(drawer->getTracingMinMax(), (std::array<float, 4>{50000, -50000, 50000, -50000}));
    // The empty result is cached as well, so it has to be dropped before the new strokes are
    // measured.
    drawer->resetMinMax();
    drawer->setLetterStrokes({{{{10, 20}, {30, 60}}}, {{{100, 0}}}});
    // The points span 10 to 100 across and 0 to 60 up, halved by the scale. The stroke of a single
    // point counts, as it sets both the greatest x and the least y.
    EXPECT_EQ(drawer->getTracingMinMax(), (std::array<float, 4>{5, 50, 0, 30}));
    EXPECT_FLOAT_EQ(drawer->getTracingHeight(), 60) << "not scaled";
    // There is no fixture here to clear the pool, so the test does it itself.
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

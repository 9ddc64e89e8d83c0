/*
 * Checks the two popups, play mode and tracing options, against the model they show and change.
 * Stored values are set before a popup opens, or are followed by a reload, because the controls
 * take their state when the rows are built. The tests call the popup's handlers directly with the
 * control and its index, then read the model back. Rows carry their index as the tag of their
 * control, and the options popup moves its rows when the tracing type changes, so many tests ask
 * rowOf for the index.
 */
#include "ParentsFixture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "parents/PopupMode.h"
#include "parents/PopupOptions.h"
#include "platform/PXLanguage.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVMultiButton.h"
#include "toolkit/CVPaneList.h"
#include "toolkit/CVScrollWeb.h"

namespace {

class PopupsTest : public ParentsTest {
protected:
    // The segment painted as selected, -1 when none is.
    static int selectedSegment(CVMultiButton* button) {
        // A value of its own, so that a missing control is not mistaken for one without a
        // selection.
        if (!button) return -2;
        // A fresh grey button gives the colour of an unselected segment. The first segment painted
        // differently counts as the selected one.
        const engine::Color3B plain =
            CVButton::buttonWithTitle("x", CV_BT_Type_Grey)->getRendererNormal()->getColor();
        for (size_t i = 0; i < button->getItemCount(); ++i) {
            auto* segment = child<CVButton>(button, static_cast<int>(i));
            if (segment && segment->getRendererNormal()->getColor() != plain) return static_cast<int>(i);
        }
        return -1;
    }
    template <class Popup>
    CVMultiButton* segments(Popup* popup, int row) {
        // The row number is used twice, for the row and for the tag of the control in it. The
        // parameter hides the fixture's row method, hence the qualified call.
        return child<CVMultiButton>(ParentsTest::row(popup, row), row);
    }
    PopupOptions* openOptions() {
        PopupOptions* popup = PopupOptions::createAt(device()->getModePopupSize(), false, CV_Scroll_View_Type_Title,
                                                     "", false);
        host(popup);
        return popup;
    }
};

TEST_F(PopupsTest, ThePlayModeShowsTheModelsModeAndOnlyAChangeSendsAnEvent) {
    // The mode is set before the events are cleared, so that a notice from this line cannot be
    // counted below.
    model->setLearningMode(0);
    listener->events.clear();
    PopupMode* popup = PopupMode::createAt(device()->getModePopupSize(), false, CV_Scroll_View_Type_Title, "", false);
    host(popup);
    EXPECT_EQ(titles(popup), (std::vector<std::string>{"Choose Play Mode", "", "", "Help", "Child lock this dialog"}));
    EXPECT_FLOAT_EQ(popup->heightForRowAtIndex(PopupMode::kModeRow), 1.6f * device()->getCellHeight());
    CVMultiButton* mode = segments(popup, PopupMode::kModeRow);
    // Segments run opposite to the stored modes: mode 0 is segment 1, and choosing segment 0
    // stores mode 1.
    EXPECT_EQ(selectedSegment(mode), 1) << "\"5 Stars\"";

    popup->multiButtonAndDidIndex(mode, 1);
    // Choosing the segment that is already selected must stay silent; the next call is a real
    // change and brings the count to 1.
    EXPECT_EQ(listener->count(2), 0) << "the selected segment again";
    popup->multiButtonAndDidIndex(mode, 0);
    EXPECT_EQ(model->getLearningMode(), 1);
    EXPECT_EQ(listener->count(2), 1);
}

TEST_F(PopupsTest, ThePlayModeLockIsStoredAndItsHelpPageOpens) {
    PopupMode* popup = PopupMode::createAt(device()->getModePopupSize(), false, CV_Scroll_View_Type_Title, "", false);
    host(popup);
    const bool before = model->getBoolInternalTracingSetting("LockMainSettings");
    popup->tagDidClick(row(popup, PopupMode::kLockRow), PopupMode::kLockRow);
    EXPECT_EQ(model->getBoolInternalTracingSetting("LockMainSettings"), !before);
    // The restart makes the model load its settings again, so the second check proves that the
    // lock was saved and not just held in memory.
    startModel();
    EXPECT_EQ(model->getBoolInternalTracingSetting("LockMainSettings"), !before) << "kept in the user's file";

    popup->tagDidClick(row(popup, PopupMode::kHelpRow), PopupMode::kHelpRow);
    auto* web = dynamic_cast<CVScrollWeb*>(topPage(popup));
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->getLocalFile(), "html/help-main-settings-EN.html");
}

TEST_F(PopupsTest, TheOptionsHaveElevenRowsWithThePenAndTenWithParticles) {
    // The type decides which rows are built, so it is set before the popup opens.
    model->setLayerTracingType(PopupOptions::kPenType);
    PopupOptions* popup = openOptions();
    EXPECT_EQ(popup->getRowCount(), 11);
    EXPECT_EQ(titles(popup)[3], "Line Color");
    EXPECT_EQ(titles(popup)[10], "Child lock this dialog");
    EXPECT_NE(child<engine::Node>(row(popup, 3), PopupOptions::kSwatchTag), nullptr);

    engine::LogCapture quiet;  // no tracing layer on the screen
    // Segment 0 of the style row stands for particles and segment 1 for the pen. Particles have no
    // colour row, so the rows after index 2 move up by one and the lock goes from 10 to 9.
    // Choosing the pen brings the row back at 3.
    popup->multiButtonAndDidIndex(segments(popup, 2), 0);
    EXPECT_EQ(model->getLayerTracingType(), PopupOptions::kParticleType);
    EXPECT_EQ(popup->getRowCount(), 10);
    EXPECT_EQ(titles(popup),
              (std::vector<std::string>{"Size", "Difficulty", "Style", "Allow Stops Between Points",
                                        "Draw only on Model", "Show Model", "Tracing Speed", "", "Help",
                                        "Child lock this dialog"}));
    popup->multiButtonAndDidIndex(segments(popup, 2), 1);
    EXPECT_EQ(popup->getRowCount(), 11);
    EXPECT_EQ(titles(popup)[3], "Line Color");
}

TEST_F(PopupsTest, SegmentsShowTheNearestStoredValueOrTheMiddle) {
    struct Case {
        float scale;
        float distance;
        int size;
        int difficulty;
    };
    // The first three cases hit the choices exactly: 1.0, 0.75 and 0.5 for the size, 60, 45 and 25
    // for the difficulty. In the fourth, 0.9 is closer to 1.0 than to 0.75, and 30 is closer to 25
    // than to 45, yet segment 1 is expected for both. A value that matches no choice thus falls
    // back to the middle, not to its neighbour.
    for (const Case& c : {Case{1.0f, 60, 0, 0}, Case{0.75f, 45, 1, 1}, Case{0.5f, 25, 2, 2}, Case{0.9f, 30, 1, 1}}) {
        model->setLayerTracingScale(c.scale);
        model->setLayerUserMaxDistance(c.distance);
        PopupOptions* popup = openOptions();
        EXPECT_EQ(selectedSegment(segments(popup, 0)), c.size) << c.scale;
        EXPECT_EQ(selectedSegment(segments(popup, 1)), c.difficulty) << c.distance;
    }
}

TEST_F(PopupsTest, SizeDifficultyAndSwitchesGoToTheLayerSettings) {
    PopupOptions* popup = openOptions();
    engine::LogCapture quiet;
    // The reverse of the mapping tested above: size segment 2 stores 0.5 and difficulty segment 0
    // stores 60.
    popup->multiButtonAndDidIndex(segments(popup, 0), 2);
    popup->multiButtonAndDidIndex(segments(popup, 1), 0);
    EXPECT_FLOAT_EQ(model->getLayerTracingScale(), 0.5f);
    EXPECT_FLOAT_EQ(model->getLayerUserMaxDistance(), 60.0f);

    const int showModel = popup->rowOf(PopupOptions::kShowModel);
    const bool shown = model->getLayerShowCurveExample();
    popup->tagDidClick(row(popup, showModel), showModel);
    EXPECT_EQ(model->getLayerShowCurveExample(), !shown);
    const int stops = popup->rowOf(PopupOptions::kStops);
    model->setLayerUserTracingMode(2);
    // The mode was changed in the model behind the popup's back, so the rows are rebuilt before
    // the box is read.
    popup->reload();
    EXPECT_TRUE(child<engine::ui::CheckBox>(row(popup, stops), stops)->isSelected()) << "any mode but 0";
    popup->tagDidClick(row(popup, stops), stops);
    EXPECT_EQ(model->getLayerUserTracingMode(), 0);
}

TEST_F(PopupsTest, TheSpeedFollowsTheSliderOnlyWhenItIsLetGo) {
    struct Case {
        int percent;
        float speed;
    };
    // The speed is 20 per percent, held between 60 and 2000. So 50 gives 1000, while 2 would give
    // 40 and is raised to 60, and 150 is held at 2000.
    for (const Case& c : {Case{0, 60}, Case{2, 60}, Case{50, 1000}, Case{100, 2000}, Case{150, 2000}}) {
        EXPECT_FLOAT_EQ(PopupOptions::speedForPercent(c.percent), c.speed) << c.percent;
    }
    // 60 divided by 20 is 3, the lowest percent that is not raised to the minimum.
    EXPECT_EQ(PopupOptions::percentForSpeed(60), 3);

    model->setModelLetterTracingSpeed(60);
    PopupOptions* popup = openOptions();
    const int speedRow = popup->rowOf(PopupOptions::kSpeed);
    auto* slider = child<engine::ui::Slider>(row(popup, speedRow), speedRow);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 3);
    slider->setPercent(50);
    // The flag tells whether the finger has left the slider. With false the model keeps 60
    // although the slider already stands at 50; with true 50 percent is stored as 1000.
    popup->sliderEvent(slider, false);
    EXPECT_FLOAT_EQ(model->getModelLetterTracingSpeed(), 60.0f) << "moving without letting go";
    popup->sliderEvent(slider, true);
    EXPECT_FLOAT_EQ(model->getModelLetterTracingSpeed(), 1000.0f);
    EXPECT_FLOAT_EQ(model->getFloatInternalTracingSetting("modelLetterTracingSpeed"), 1000.0f);
}

TEST_F(PopupsTest, TheSliderIsNarrowerInGermanAndSpanish) {
    struct Case {
        int language;
        float width;
    };
    for (const Case& c : {Case{PX_Language_English, 234.66667f}, Case{PX_Language_French, 234.66667f},
                          Case{PX_Language_German, 149.33333f}, Case{PX_Language_Spanish, 149.33333f}}) {
        EXPECT_FLOAT_EQ(PopupOptions::sliderWidthForLanguage(c.language), c.width) << c.language;
    }
    // The popup is opened in the test's own language, which is one of those with the wide slider.
    PopupOptions* popup = openOptions();
    const int speedRow = popup->rowOf(PopupOptions::kSpeed);
    EXPECT_FLOAT_EQ(child<engine::ui::Slider>(row(popup, speedRow), speedRow)->getContentSize().width, 234.66667f);
}

TEST_F(PopupsTest, TheColourPaneMarksTheStoredColourAndStoresTheChoice) {
    model->setLayerTracingType(PopupOptions::kPenType);
    // The stored colour counts from 1 and the pane from 0. Stored 12 therefore marks entry 11, the
    // last of twelve, and choosing entry 0 for row 3 stores 1.
    model->setLineColorIndex(12);
    PopupOptions* popup = openOptions();
    popup->tagDidClick(row(popup, 3), 3);
    auto* pane = dynamic_cast<CVPaneList*>(topPage(popup));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->getSelectedIndex(), 11u);
    EXPECT_EQ(pane->getItemCount(), 12u);
    popup->selectorPaneDid(3, 0);
    EXPECT_EQ(model->getIntInternalTracingSetting("lineColors"), 1);
}

TEST_F(PopupsTest, TheOptionsLockIsStored) {
    PopupOptions* popup = openOptions();
    const int lock = popup->rowOf(PopupOptions::kLock);
    // This lock has its own key, apart from the one behind the play mode's lock row.
    const bool before = model->getBoolInternalTracingSetting("LockTracingSettings");
    popup->tagDidClick(row(popup, lock), lock);
    EXPECT_EQ(model->getBoolInternalTracingSetting("LockTracingSettings"), !before);
}

}  // namespace

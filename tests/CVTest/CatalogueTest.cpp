/*
 * Checks which panels the CVTestUi catalogue opens, which of them replace one another, and where
 * its buttons and status line lie. The fixture puts the catalogue under a plain host node in a
 * running scene. Tests open samples by direct calls or by a tap, then look among the host's
 * children, because panels are added beside the catalogue and not inside it. Most panels are found
 * by kPanelTag, the modal scroll by its type.
 */
#include "CVTest/CVTestModalScroll.h"
#include "CVTest/CVTestScroll.h"
#include "CVTest/CVTestUi.h"
#include "HarnessFixture.h"
#include "platform/CVDevice.h"
#include "platform/CVLocalization.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVPopupNode.h"

namespace {

class CatalogueTest : public HarnessTest {
protected:
    // The base SetUp comes first, as it sets the resource root and the frame size that the scene
    // and the catalogue are built with.
    void SetUp() override {
        HarnessTest::SetUp();
        engine::Scene* scene = runScene();
        host = engine::Node::create();
        scene->addChild(host);
        ui = CVTestUi::create(host);
        ASSERT_NE(ui, nullptr);
        ui->resetDraw();
        host->addChild(ui, 10, 13010012);
        // The export and import tables come from the reports area; a plain
        // table stands in for them here.
        PanelFactory::setMaker(PanelKind::ExportImport, [this](const PanelArgs& args) -> engine::Node* {
            // Modes are kept in call order for the export and import test. The maker holds a
            // pointer to this fixture, and HarnessTest::TearDown puts an empty maker in its place
            // before the fixture is gone.
            exchangeModes.push_back(args.mode);
            return CVTestScrollClassic::createView(args.size, false, CV_Scroll_View_Type_Title, args.title, false);
        });
    }

    // Looks at direct children of the host, not deeper, and keeps their order.
    std::vector<engine::Node*> tagged(int tag) const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : host->getChildren()) {
            if (child->getTag() == tag) found.push_back(child);
        }
        return found;
    }

    engine::Node* host = nullptr;
    CVTestUi* ui = nullptr;
    std::vector<int> exchangeModes;
};

TEST_F(CatalogueTest, AlertTwiceLeavesOneAlert) {
    ui->showAlert();
    ui->showAlert();
    const auto panels = tagged(CVTestUi::kPanelTag);
    // An ASSERT, because panels[0] below needs the element to exist.
    ASSERT_EQ(panels.size(), 1u);
    auto* alert = dynamic_cast<CVAlertNode*>(panels[0]);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getName(), "Alert Node");
    EXPECT_EQ(alert->getMessage(), "Hey !\nYou are in the CVAlertNode\nCheck the ok button");
    // Well above the catalogue, which the fixture adds at 10.
    EXPECT_EQ(alert->getLocalZOrder(), 200);
}

// Unlike two alerts, the two popups stay open together although they carry the same tag.
TEST_F(CatalogueTest, ExportThenImportLeavesBothPopups) {
    ui->showExport();
    ui->showImport();
    const auto panels = tagged(CVTestUi::kPanelTag);
    ASSERT_EQ(panels.size(), 2u);
    for (engine::Node* panel : panels) {
        auto* popup = dynamic_cast<CVPopupNode*>(panel);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getPopupType(), 1);
        EXPECT_LT(popup->getAnchor().x, 0.0f);
    }
    // One entry for each call, export with mode 0 and then import with mode 1, shows that the
    // maker ran once for each popup.
    EXPECT_EQ(exchangeModes, (std::vector<int>{0, 1}));
}

TEST_F(CatalogueTest, HostSamplesReplaceTheOpenPanelButTheModalScrollStacks) {
    ui->showAlert();
    ui->testUi("CVPopupNode Cells");
    auto panels = tagged(CVTestUi::kPanelTag);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_NE(dynamic_cast<CVPopupNode*>(panels[0]), nullptr);

    ui->testUi("CVTestModalScroll");
    ui->testUi("CVTestModalScroll");
    // The modal scroll closes the open popup but does not carry kPanelTag itself, so the tag count
    // drops to zero and the two scrolls have to be counted by type.
    EXPECT_TRUE(tagged(CVTestUi::kPanelTag).empty());
    int modalScrolls = 0;
    for (engine::Node* child : host->getChildren()) modalScrolls += dynamic_cast<CVTestModalScroll*>(child) ? 1 : 0;
    EXPECT_EQ(modalScrolls, 2);

    // An unknown name must open no tagged panel.
    ui->testUi("no such sample");
    EXPECT_TRUE(tagged(CVTestUi::kPanelTag).empty());
}

TEST_F(CatalogueTest, ButtonsWriteTheirStatusText) {
    const engine::Node* background = ui->getChildByTag(CVTestUi::kBackgroundTag);
    ASSERT_NE(background, nullptr);
    CVButton* yesNo = nullptr;
    int buttons = 0;
    for (engine::Node* child : background->getChildren()) {
        auto* button = dynamic_cast<CVButton*>(child);
        // The record button is a CVButton too, so it has to be left out by its own type to reach
        // the count of 16.
        if (!button || dynamic_cast<CVRecordButton*>(child)) continue;
        ++buttons;
        if (button->getLabel()->getString() == "YesNo") yesNo = button;
    }
    EXPECT_EQ(buttons, 16);
    ASSERT_NE(yesNo, nullptr);
    // The tap takes a point in world space, so the button's local centre is converted first.
    tap(yesNo->convertToWorldSpace(engine::Vec2(yesNo->getContentSize().width / 2,
                                                yesNo->getContentSize().height / 2)));
    EXPECT_EQ(labelText(ui, CVTestUi::kStatusLabelTag), "CVYesNoNode test");
    const auto panels = tagged(CVTestUi::kPanelTag);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->getName(), "Yes No Node");
}

// In both languages (the French "Enregistrer" is wider than the button asked
// for) every button of the catalogue is on the screen, and the status line is
// clear of the screen's white corner marks and of every button.
TEST_F(CatalogueTest, ButtonsAndTheStatusLineLieOnTheScreenClearOfEachOther) {
    // Side of the square kept free in each corner of the 1024 x 768 screen.
    const float mark = CVDevice::shared()->getPadding();
    const std::vector<engine::Rect> corners = {{0, 0, mark, mark}, {1024 - mark, 0, mark, mark},
                                               {0, 768 - mark, mark, mark}, {1024 - mark, 768 - mark, mark, mark}};
    for (const char* language : {"en", "fr"}) {
        CVLocalization::shared()->loadLanguage(language);
        // The catalogue is built anew after the language is loaded, so that its buttons are
        // measured with that language's texts.
        host->removeChild(ui, true);
        ui = CVTestUi::create(host);
        ASSERT_NE(ui, nullptr);
        ui->resetDraw();
        host->addChild(ui, 10, 13010012);
        // A text is set so that the status line has a real box; an empty one could pass the
        // overlap checks without proving anything.
        ui->setLabelString("CVModalNode Classic test");
        std::vector<engine::Rect> buttons;
        bool sawRecord = false;
        for (engine::Node* child : ui->getChildByTag(CVTestUi::kBackgroundTag)->getChildren()) {
            if (!dynamic_cast<CVButton*>(child)) continue;
            sawRecord = sawRecord || dynamic_cast<CVRecordButton*>(child);
            // This box is in the background's coordinates and the status line's in the
            // catalogue's. Comparing them with each other and with the screen relies on both nodes
            // starting at the screen's origin.
            const engine::Rect box = child->getBoundingBox();
            EXPECT_GE(box.getMinX(), 0) << language << " " << static_cast<CVButton*>(child)->getLabel()->getString();
            EXPECT_LE(box.getMaxX(), 1024) << language;
            EXPECT_GE(box.getMinY(), 0) << language;
            EXPECT_LE(box.getMaxY(), 768) << language;
            buttons.push_back(box);
        }
        EXPECT_TRUE(sawRecord);
        engine::Node* status = ui->getChildByTag(CVTestUi::kStatusLabelTag);
        ASSERT_NE(status, nullptr);
        const engine::Rect line = status->getBoundingBox();
        for (const engine::Rect& corner : corners) EXPECT_FALSE(line.intersectsRect(corner)) << language;
        for (const engine::Rect& box : buttons) EXPECT_FALSE(line.intersectsRect(box)) << language;
    }
    // The localization is shared, so the French texts would otherwise stay loaded for later tests.
    CVLocalization::shared()->loadLanguage("none");
}

}  // namespace

/*
 * Checks the settings pages that are built from a schema, first the generic page with a small test
 * schema, then the app's main settings with their gate and reset. A page reads and writes through
 * a store, and the tests open a second store on the same file to see what was really written.
 * Changes made straight in the store show only after a reload. Child pages share the store of the
 * page that opened them. Button rows are passed on to a delegate, which for the main settings asks
 * for confirmation before it resets anything.
 */
#include "ParentsFixture.h"
#include "engine/ui/CheckBox.h"
#include "model/CVSettingsHelper.h"
#include "model/CVSettingsReader.h"
#include "model/CVSettingsStore.h"
#include "model/CVSpecifier.h"
#include "parents/CVSettingsScrollNode.h"
#include "parents/SettingsNode.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVKeyboard.h"
#include "toolkit/CVPaneList.h"
#include "toolkit/CVScrollWeb.h"

namespace {

// Rows of the test schema.
enum { kGroupRow, kChoiceRow, kSwitchRow, kNameRow, kWebRow, kChildRow, kButtonRow, kFooterRow };

// Collects the keys in the order of the touches. The specifier is used without a check, so a row
// that has none must not reach the delegate.
struct TouchedButtons : CVSettingsDelegate {
    void settingsCellTouched(CVSettingsScrollNode*, CVSpecifier* specifier) override { keys.push_back(specifier->key()); }
    std::vector<std::string> keys;
};

class SettingsPagesTest : public ParentsTest {
protected:
    void SetUp() override {
        ParentsTest::SetUp();
        // The test schema lies in this folder, so the path must be known before a page is created.
        engine::FileUtils::getInstance()->addSearchPath(CV_TEST_DATA_DIR, true);
    }
    // A page of the test schema over a store of that file in the user folder.
    CVSettingsScrollNode* openPage(bool gate = false) {
        // Each call makes a new store on the same file and replaces the member, so storeChoice
        // writes to the store of the page opened last.
        store = CVSettingsStore::create(storePath());
        CVSettingsScrollNode* page = CVSettingsScrollNode::createView(
            tableSize(), false, CV_Scroll_View_Type_Title, "Test", "ParentsTestSettings", store, gate);
        host(page);
        return page;
    }
    std::string storePath() const { return userDir + "test-settings.plist"; }
    // What a new reader of the file finds: what a restart would show.
    std::string onDisk(const std::string& key) const { return CVSettingsStore::create(storePath())->stringForKey(key); }
    static std::string valueText(CVScrollNode* page) {
        auto* label = child<engine::Label>(row(page, kChoiceRow), CVSettingsScrollNode::kValueLabelTag);
        // The marker keeps a row without a value label apart from a label with empty text, which
        // is a valid result for an unknown value.
        return label ? label->getString() : "<none>";
    }
    void storeChoice(const std::string& value) {
        // This changes the store alone; an open page shows the new value after its next reload.
        store->setStringAndForKey(value, "TestChoice");
    }

    CVSettingsStore* store = nullptr;
};

TEST_F(SettingsPagesTest, RowsFollowTheSpecifierTypes) {
    CVSettingsScrollNode* page = openPage();
    ASSERT_EQ(page->getRowCount(), 8);
    // Kinds follow the row enum: choice, web and child rows share 7, as they open another page,
    // and the switch and the button share 3.
    EXPECT_EQ(kinds(page), (std::vector<int>{0, 7, 3, 1, 7, 7, 3, 2}));
    EXPECT_EQ(titles(page)[kNameRow], "") << "a text field row shows no title";
    auto* box = child<engine::ui::CheckBox>(row(page, kSwitchRow), CVSettingsScrollNode::kSwitchTag);
    ASSERT_NE(box, nullptr);
    // The box carries its row index as its name, here kSwitchRow.
    EXPECT_EQ(box->getName(), "2");
    EXPECT_NE(child<CVKeyboard>(row(page, kNameRow), kNameRow), nullptr);
}

TEST_F(SettingsPagesTest, ValueTitlesAreCutAtSixtyLettersOnPhonesAndNinetyOnTablets) {
    struct Case {
        const char* value;
        bool tablet;
        std::string shown;
    };
    // Value 0 has a title of 61 letters, one over the phone limit, so it is cut to 60 and gets the
    // dots, while a tablet shows it whole. Value 1 has exactly 60 and stays uncut, which pins the
    // limit as inclusive.
    const Case cases[] = {
        {"0", false, std::string(60, 'A') + "..."},
        {"1", false, std::string(60, 'B')},
        {"0", true, std::string(61, 'A')},
        {"2", false, "Short"},
        {"7", false, ""},  // not among the values
    };
    for (const Case& c : cases) {
        setFrame(1024, 768, c.tablet);
        engine::FileUtils::getInstance()->addSearchPath(CV_TEST_DATA_DIR, true);  // the frame set new paths
        CVSettingsScrollNode* page = openPage();
        // Stored after the page was opened, because openPage creates the store; the reload then
        // brings the value into the row.
        storeChoice(c.value);
        page->reload();
        EXPECT_EQ(valueText(page), c.shown) << c.value << (c.tablet ? " tablet" : " phone");
    }
}

TEST_F(SettingsPagesTest, AValueOutsideTheValuesOpensThePaneAtTheFirstChoice) {
    CVSettingsScrollNode* page = openPage();
    // 7 is not among the three values, so there is no entry to mark and the pane falls back to
    // index 0.
    storeChoice("7");
    page->tagDidClick(row(page, kChoiceRow), kChoiceRow);
    auto* pane = dynamic_cast<CVPaneList*>(topPage(page));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->getSelectedIndex(), 0u);
    EXPECT_EQ(pane->getItemCount(), 3u);
}

TEST_F(SettingsPagesTest, AChoiceIsWrittenAtOnceAndShownWhenThePageComesBack) {
    CVSettingsScrollNode* page = openPage();
    page->tagDidClick(row(page, kChoiceRow), kChoiceRow);
    // Called as the pane would on a choice, with the row first and the chosen entry second. Entry
    // 2 has the value 2, whose title is Short.
    page->selectorPaneDid(kChoiceRow, 2);
    EXPECT_EQ(onDisk("TestChoice"), "2");
    // The file is checked before this, so the write cannot depend on leaving the pane. Coming back
    // is what refreshes the row.
    page->back(true);
    EXPECT_EQ(valueText(page), "Short");
}

TEST_F(SettingsPagesTest, ASwitchIsFlippedByItsRowAndWrittenAtOnce) {
    CVSettingsScrollNode* page = openPage();
    // Nothing is stored yet and the switch starts off, so the first tap stores 1 and the second 0.
    page->tagDidClick(row(page, kSwitchRow), kSwitchRow);
    auto* box = child<engine::ui::CheckBox>(row(page, kSwitchRow), CVSettingsScrollNode::kSwitchTag);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
    // On disk before the page closes, so that a crash loses nothing.
    EXPECT_EQ(onDisk("TestSwitch"), "1");
    page->tagDidClick(row(page, kSwitchRow), kSwitchRow);
    EXPECT_EQ(onDisk("TestSwitch"), "0");
}

TEST_F(SettingsPagesTest, ATextFieldShowsTheStoredValueAndTheDefaultOnlyWhenNothingIsStored) {
    CVSettingsScrollNode* page = openPage();
    // The field is looked up on each use, so no pointer from before the reload is used after it.
    auto field = [&] { return child<CVKeyboard>(row(page, kNameRow), kNameRow); };
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->getTexte(), "Default name");
    // The handler is called directly, as if the keyboard had finished. The file has the name at
    // once, and the reload shows that it now wins over the default.
    page->keyBoardDidWrite(field(), "Anna");
    EXPECT_EQ(onDisk("TestName"), "Anna");
    page->reload();
    EXPECT_EQ(field()->getTexte(), "Anna");
}

TEST_F(SettingsPagesTest, AWebChildPaneOpensAWebPageAndAnyOtherOneASettingsPageOnTheSameStore) {
    CVSettingsScrollNode* page = openPage();
    page->tagDidClick(row(page, kWebRow), kWebRow);
    auto* web = dynamic_cast<CVScrollWeb*>(topPage(page));
    ASSERT_NE(web, nullptr) << "never a settings page, whatever its file";
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(web->getLocalFile().rfind("html/", 0), 0u);
    web->back(false);
    // Gives the web page time to close, so that topPage finds the child page next and not the old
    // one.
    advance(0.4);

    page->tagDidClick(row(page, kChildRow), kChildRow);
    auto* childPage = dynamic_cast<CVSettingsScrollNode*>(topPage(page));
    ASSERT_NE(childPage, nullptr);
    // The very same store object, not another one on the same file, so a change made on one page
    // is seen by the other.
    EXPECT_EQ(childPage->getStore(), page->getStore());
    EXPECT_EQ(childPage->getSpecifierName(), "CVSettings-Step1");
    EXPECT_GT(childPage->getRowCount(), 2);
}

TEST_F(SettingsPagesTest, AButtonRowTellsTheDelegate) {
    CVSettingsScrollNode* page = openPage();
    // The page gets only a pointer, so the delegate has to live past both taps.
    TouchedButtons delegate;
    page->setSettingsDelegate(&delegate);
    page->tagDidClick(row(page, kButtonRow), kButtonRow);
    page->tagDidClick(row(page, kFooterRow), kFooterRow);  // the closing footer has no specifier
    EXPECT_EQ(delegate.keys, (std::vector<std::string>{"ResetStepByStep"}));
}

TEST_F(SettingsPagesTest, APageWithoutSchemaBuildsNoRowsAndIgnoresTouches) {
    engine::LogCapture quiet;
    // openPage is tied to the test schema, so the store and the page are made by hand here.
    store = CVSettingsStore::create(storePath());
    CVSettingsScrollNode* page = CVSettingsScrollNode::createView(tableSize(), false, CV_Scroll_View_Type_Title, "",
                                                                  "NoSuchSchema", store, false);
    host(page);
    EXPECT_EQ(page->getRowCount(), 0);
    // With no rows there is no node to pass and index 0 is already out of range. Both handlers
    // must return without touching the store, which is still empty at the end.
    page->tagDidClick(nullptr, 0);
    page->selectorPaneDid(0, 0);
    EXPECT_TRUE(store->getValues().empty());
}

class MainSettingsTest : public ParentsTest {
protected:
    SettingsNode* open() {
        SettingsNode* node = SettingsNode::create(tableSize());
        scene->addChild(node, 2000, 11110019);
        // Lets the opening run before a test uses the page.
        advance(0.6);
        return node;
    }
    static CVSpecifier* resetSpecifier(CVSettingsScrollNode* page) {
        for (CVSpecifier* specifier : page->getReader()->getSpecifiers()) {
            // A schema without this key gives null, which the caller would pass on to
            // settingsCellTouched.
            if (specifier->key() == "ResetStepByStep") return specifier;
        }
        return nullptr;
    }
};

TEST_F(MainSettingsTest, ThePageIsGatedWhileTheChildLockIsOn) {
    SettingsNode* node = open();
    ASSERT_NE(node->getPage(), nullptr);
    EXPECT_EQ(node->getPage()->getSpecifierName(), "CVSettings");
    // The gate follows the stored lock, and counts as on when nothing is stored.
    EXPECT_EQ(node->getPage()->isGateRequested(),
              model->getHeavyProcessBoolCVSetting("ChildLockSettings", true));
}

TEST_F(MainSettingsTest, TheResetRewritesOnlyTheFiveStepKeysAfterTheConfirmation) {
    SettingsNode* node = open();
    CVSettingsScrollNode* page = node->getPage();
    const engine::ValueMap defaults = CVSettingsHelper::stepByStepDefaultValues();
    ASSERT_GE(defaults.size(), 2u) << "one key per step";
    const std::string stepKey = defaults.begin()->first;
    // 99 serves as a marker in the step keys, so that a reset key can be told from one left alone.
    // LeftHanded is set as well, as a key the reset must not touch.
    for (const auto& [key, value] : defaults) page->getStore()->setStringAndForKey("99", key);
    page->getStore()->setStringAndForKey("1", "LeftHanded");
    // The checks below read through CVSettingsHelper and not through this store, so the values
    // must be written out first.
    page->getStore()->synchronize();

    // Touches the reset button, waits for the alert and answers it. The waits let the alert open
    // before the answer and close after it, so the second round finds a new one. A failed
    // assertion leaves only the lambda.
    auto confirm = [&](bool yes) {
        node->settingsCellTouched(page, resetSpecifier(page));
        auto* alert = child<CVYesNoNode>(node, SettingsNode::kResetAlertTag);
        ASSERT_NE(alert, nullptr);
        advance(0.5);
        if (yes) {
            alert->hitYes();
        } else {
            alert->dismiss();
        }
        advance(1.0);
    };
    // Cancelling comes first, while the markers are still there to show that nothing was reset.
    confirm(false);
    EXPECT_EQ(CVSettingsHelper::currentPlistValues().at(stepKey).asString(), "99") << "cancelling changes nothing";

    confirm(true);
    const engine::ValueMap current = CVSettingsHelper::currentPlistValues();
    for (const auto& [key, value] : defaults) {
        ASSERT_EQ(current.count(key), 1u) << key;
        EXPECT_EQ(current.at(key).asString(), value.asString()) << "every step key is reset: " << key;
        // The open page's store must have the defaults too, or the page would go on working with
        // 99.
        EXPECT_EQ(page->getStore()->stringForKey(key), value.asString()) << key;
    }
    EXPECT_TRUE(current.at("LeftHanded").asBool()) << "other keys stay";
}

TEST_F(MainSettingsTest, ASwitchFlippedOnThePageIsFoundAgainAfterARestart) {
    auto leftHandedRow = [](CVSettingsScrollNode* page) {
        const auto& specifiers = page->getReader()->getSpecifiers();
        for (size_t i = 0; i < specifiers.size(); ++i) {
            // The row index equals the position of the specifier, so it can be passed on to row
            // and tagDidClick; -1 means that the key is not in the schema.
            if (specifiers.at(i)->key() == "LeftHanded") return static_cast<int>(i);
        }
        return -1;
    };
    // The page as a parent sees it: behind its gate, once answered.
    auto openPassed = [&] {
        SettingsNode* opened = open();
        // The gate depends on the stored lock, so it is answered only when it is up.
        if (opened->getPage()->isInParentCheckin()) opened->getPage()->didParentControlSuccess();
        advance(0.5);
        return opened;
    };
    const bool before = model->getHeavyProcessBoolCVSetting("LeftHanded", false);
    SettingsNode* node = openPassed();
    const int index = leftHandedRow(node->getPage());
    ASSERT_GE(index, 0);
    node->getPage()->tagDidClick(row(node->getPage(), index), index);
    // The first page is taken away before the restart, so the second one is built from what was
    // saved.
    node->removeFromParent();
    advance(0.1);

    startModel();
    // The old value is passed as the default, so a key that was never saved would return it and
    // fail the check.
    EXPECT_EQ(model->getHeavyProcessBoolCVSetting("LeftHanded", before), !before);
    node = openPassed();
    auto* box = child<engine::ui::CheckBox>(row(node->getPage(), leftHandedRow(node->getPage())),
                                            CVSettingsScrollNode::kSwitchTag);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->isSelected(), !before) << "the page shows it again";
}

TEST_F(MainSettingsTest, AnotherButtonKeyDoesNothing) {
    SettingsNode* node = open();
    // A button specifier like the reset one but with another key, which shows that the key and not
    // the type brings up the alert.
    engine::ValueMap other{{"Type", engine::Value("CVButtonSpecifier")}, {"Key", engine::Value("Other")}};
    node->settingsCellTouched(node->getPage(), CVSpecifier::create(other));
    EXPECT_EQ(node->getChildByTag(SettingsNode::kResetAlertTag), nullptr);
}

}  // namespace

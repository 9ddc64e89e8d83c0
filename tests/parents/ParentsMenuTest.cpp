/*
 * Checks the menu page for parents and the page that presents other apps, by building them in the
 * test scene and reading their rows back. The menu tests that depend on the session count bring
 * the model to it first, because the expected rows follow from the settings at the moment the page
 * is created. Marketing tests that care about the layout set the frame before opening the page,
 * since columns and rows follow from it. Taps are judged by their outcome: the calls recorded by
 * side, or the page that ends up on top.
 */
#include "ParentsFixture.h"
#include "parents/CVForParentNode.h"
#include "parents/CVMarketingNode.h"
#include "platform/AppMapper.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVScrollWeb.h"

namespace {

class ParentsMenuTest : public ParentsTest {
protected:
    // A restart of the app with that many sessions started.
    void startWithSessions(int sessions) {
        // The first start measures how much a start adds to the count, and the second begins that
        // much lower. If a start adds 1, asking for 5 reads 6, stores 4 and ends at 5. A failed
        // assertion leaves only this helper, so the calling test still goes on.
        model->setTracingSettingInt("sessionNumber", sessions);
        startModel();
        const int counted = model->getSessionNumber() - sessions;  // the start itself may count
        model->setTracingSettingInt("sessionNumber", sessions - counted);
        startModel();
        ASSERT_EQ(model->getSessionNumber(), sessions);
    }
    CVForParentNode* openMenu() {
        // The page is created with its gate on, and the gate is answered right after hosting, so
        // callers get the menu as a parent sees it.
        CVForParentNode* menu =
            CVForParentNode::createView(tableSize(), false, CV_Scroll_View_Type_Title, "For Parents", true);
        host(menu);
        menu->didParentControlSuccess();
        return menu;
    }
    std::vector<std::string> calledMethods() const {
        std::vector<std::string> names;
        for (const auto& call : side.calls()) names.push_back(call.methodName);
        return names;
    }
};

TEST_F(ParentsMenuTest, TheRatingRowsNeedTheRateAlertAndMoreThanFourSessions) {
    struct Case {
        bool rateAlert;
        int sessions;
        std::vector<std::string> titles;
    };
    const std::string footer = tr("Rate it for other parents and teachers to find out about its benefits!");
    const std::string help = tr("Help"), suggestion = tr("Have a suggestion,..."), rate = tr("You like this app?");
    // Five sessions against four pins the limit, and nine sessions without the alert show that the
    // count alone is not enough. The rating part adds two rows, seven instead of five.
    const Case cases[] = {
        {true, 5, {"", help, suggestion, "", rate, "", footer}},
        // without the rating button, no invitation to rate either
        {true, 4, {"", help, suggestion, "", ""}},
        {false, 9, {"", help, suggestion, "", ""}},
    };
    for (const Case& c : cases) {
        model->setTracingSettingBool("gotRateAlertOneTime", c.rateAlert);
        startWithSessions(c.sessions);
        CVForParentNode* menu = openMenu();
        EXPECT_EQ(titles(menu), c.titles) << c.sessions << " sessions";
    }
}

TEST_F(ParentsMenuTest, TheGateComesFirstAndTheFooterShowsTitleAndVersion) {
    CVForParentNode* menu =
        CVForParentNode::createView(tableSize(), false, CV_Scroll_View_Type_Title, "For Parents", true);
    host(menu);
    EXPECT_TRUE(menu->isInParentCheckin());
    menu->didParentControlSuccess();
    EXPECT_EQ(CVForParentNode::versionText(), AppMapper::appTitle() + " (" + device()->getVersion() + ")");
    // The version row is the last one whatever the session count, so it is found from the end. One
    // matching label is enough, as the row may hold others.
    const std::vector<engine::Label*> labels = childrenOf<engine::Label>(row(menu, menu->getRowCount() - 1));
    bool shown = false;
    for (engine::Label* label : labels) shown = shown || label->getString() == CVForParentNode::versionText();
    EXPECT_TRUE(shown);
}

TEST_F(ParentsMenuTest, EmailActsWhenTheFingerIsLiftedAndHelpOpensTheParentsPage) {
    CVForParentNode* menu = openMenu();
    // The row number is also the tag of the button inside the row. The rating rows come after row
    // 3, so the fixed indices 1 and 3 hold with or without them.
    auto* email = child<CVButton>(row(menu, 3), 3);
    ASSERT_NE(email, nullptr);
    side.clearCalls();
    // The dispatcher gets the touch in world coordinates, so the button's local centre is
    // converted first.
    const engine::Vec2 at = email->convertToWorldSpace(
        engine::Vec2(email->getContentSize().width / 2, email->getContentSize().height / 2));
    director()->getEventDispatcher()->handleTouchesBegin({1}, {at.x}, {at.y});
    EXPECT_TRUE(side.calls().empty()) << "nothing on the press";
    director()->getEventDispatcher()->handleTouchesEnd({1}, {at.x}, {at.y});
    EXPECT_FALSE(side.calls().empty());

    menu->tagDidClick(row(menu, 1), 1);
    auto* web = dynamic_cast<CVScrollWeb*>(topPage(menu));
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->getLocalFile(), AppMapper::localForParentUrl());
}

class MarketingTest : public ParentsTest {
protected:
    CVMarketingNode* openPage() {
        // The list of apps is found through the search paths, so the folder has to be added before
        // the page is created, and again after a setFrame, which sets new paths.
        engine::FileUtils::getInstance()->addSearchPath(CV_TEST_DATA_DIR, true);
        CVMarketingNode* page = CVMarketingNode::createView(tableSize(), false, CV_Scroll_View_Type_Title, "", false);
        host(page);
        return page;
    }
    static int appsInRow(CVScrollNode* page, int index) {
        // A row with three apps holds six buttons, which gives 3.
        return static_cast<int>(childrenOf<CVButton>(row(page, index)).size()) / 2;  // an icon and a name each
    }
};

TEST_F(MarketingTest, SevenAppsMakeRowsOfThreeThreeAndOneOnALandscapeTablet) {
    // Seven apps in three columns fill two rows and leave one app for the third.
    setFrame(1024, 768, true);
    CVMarketingNode* page = openPage();
    EXPECT_EQ(page->getColumns(), 3);
    ASSERT_EQ(page->getRowCount(), 3);
    EXPECT_EQ(appsInRow(page, 0), 3);
    EXPECT_EQ(appsInRow(page, 1), 3);
    EXPECT_EQ(appsInRow(page, 2), 1);
    EXPECT_FLOAT_EQ(page->heightForRowAtIndex(0), 300.0f);
}

TEST_F(MarketingTest, OneAppARowInPortraitAndTwoOnAPhone) {
    // One column needs seven rows for seven apps; two columns need four, the last one half full.
    setFrame(768, 1024, true);
    EXPECT_EQ(openPage()->getRowCount(), 7);
    setFrame(1024, 768, false);
    CVMarketingNode* phone = openPage();
    EXPECT_EQ(phone->getColumns(), 2);
    EXPECT_EQ(phone->getRowCount(), 4);
}

TEST_F(MarketingTest, ThisAppItsFreeVariantAndEntriesWithoutBundleAreLeftOut) {
    CVMarketingNode* page = openPage();
    // The size is asserted first, because the loop below would pass on an empty list without
    // checking anything.
    ASSERT_EQ(page->getApps().size(), 7u);
    for (const engine::Value& app : page->getApps()) {
        const std::string bundle = app.asValueMap().at("Bundle").asString();
        EXPECT_NE(bundle, AppMapper::bundleAppId());
        EXPECT_NE(bundle, AppMapper::bundleAppId() + "free");
    }
}

TEST_F(MarketingTest, AnIconOrANameOpensTheAppsStorePage) {
    CVMarketingNode* page = openPage();
    // The first app's icon (children in drawing order: the icons first) and name.
    CVButton* icon = childrenOf<CVButton>(row(page, 0)).at(0);
    CVButton* name = nullptr;
    for (CVButton* b : childrenOf<CVButton>(row(page, 0))) {
        if (b->getLabel()->getString() == "App 1") name = b;
    }
    ASSERT_NE(name, nullptr);
    for (CVButton* button : {icon, name}) {
        // Cleared for each button, so that the call made by the icon cannot count for the name.
        side.clearCalls();
        tapCentre(button);
        bool opened = false;
        for (const auto& call : side.calls()) {
            // The link may be any argument of any recorded call, so the test does not depend on
            // the method's name or the order of its arguments.
            for (const engine::JavaValue& arg : call.args) {
                opened = opened || arg.asString() == "market://details?id=org.example.app1";
            }
        }
        EXPECT_TRUE(opened) << (button == icon ? "icon" : "name");
    }
}

TEST_F(MarketingTest, WithoutAListThePageIsEmpty) {
    engine::LogCapture quiet;
    // This replaces the whole list of paths, which drops the test data folder. The page is created
    // directly because openPage would add that folder again.
    engine::FileUtils::getInstance()->setSearchPaths({"cvbase"});
    CVMarketingNode* page = CVMarketingNode::createView(tableSize(), false, CV_Scroll_View_Type_Title, "", false);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getRowCount(), 0);
}

}  // namespace

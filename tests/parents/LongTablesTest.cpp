// Tables of many rows build only the rows near the view: thousands of word
// lists or words open at once, and the rows come as the parent scrolls.
#include "ParentsFixture.h"
#include "model/WordList.h"
#include "parents/WordListTableNode.h"
#include "parents/WordsListViewNode.h"
#include "toolkit/CVButton.h"

namespace {

class LongTablesTest : public ParentsTest {
protected:
    void SetUp() override {
        ParentsTest::SetUp();
        model->getWordLists().clear();
    }
    void fillLists(int count) {
        for (int i = 0; i < count; ++i) {
            WordList* list = WordList::create();
            list->setName("List " + std::to_string(i));
            list->setWords({"cat"});
            model->getWordLists().pushBack(list);
        }
    }
    // A finger dragging the table's content upwards by `distance`, at a child's pace.
    void dragUp(CVScrollNode* table, float distance) {
        engine::ui::ScrollView* view = table->findScrollView();
        ASSERT_NE(view, nullptr);
        const engine::Size& size = view->getContentSize();
        engine::Vec2 at = view->convertToWorldSpace(engine::Vec2(size.width / 2, size.height * 0.2f));
        auto* events = director()->getEventDispatcher();
        events->handleTouchesBegin({1}, {at.x}, {at.y});
        for (int step = 0; step < 20; ++step) {
            at.y += distance / 20;
            advance(1.0 / 60);
            events->handleTouchesMove({1}, {at.x}, {at.y});
        }
        events->handleTouchesEnd({1}, {at.x}, {at.y});
        advance(2.0);
    }
};

TEST_F(LongTablesTest, TwoThousandListsBuildOnlyTheRowsNearTheView) {
    fillLists(2000);
    auto* table = WordListTableNode::create(tableSize(), false, CV_Scroll_View_Type_Title, "Choose Word List", false,
                                            WordListTableNode::kModeMenu);
    host(table);
    ASSERT_EQ(table->getRowCount(), 2006);
    engine::ui::ScrollView* view = table->findScrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_LT(view->getChildrenCount(), 60u);
    EXPECT_EQ(row(table, 3)->getTitle(), "List 0");
    EXPECT_EQ(row(table, 1000), nullptr);

    // Scrolled by a finger, the next rows come.
    const int firstBuilt = table->getBuiltRowCount();
    dragUp(table, 400);
    EXPECT_GT(table->getBuiltRowCount(), firstBuilt);
    EXPECT_LT(table->getBuiltRowCount(), 100);

    // At the far end the last list is there and works like any other.
    view->jumpToBottom();
    CVCellLayout* last = row(table, 2002);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getTitle(), "List 1999");
    ASSERT_NE(row(table, 2004), nullptr) << "the child-lock row";
    advance(0.1);
    tapCentre(childrenOf<CVButton>(last).at(1));  // "Select"
    EXPECT_EQ(model->getCurrentWordList()->getName(), "List 1999");
    EXPECT_LT(table->getBuiltRowCount(), 200);
}

TEST_F(LongTablesTest, AListOfManyWordsShowsItsFirstWordsAtOnce) {
    WordList* list = WordList::create();
    list->setName("Long");
    for (int i = 0; i < 2000; ++i) list->addWord("word" + std::to_string(i));
    model->getWordLists().pushBack(list);
    auto* page = WordsListViewNode::create(tableSize(), false, CV_Scroll_View_Type_Title, "Long", 3, list,
                                           WordListTableNode::kModeMenu);
    host(page);
    EXPECT_EQ(row(page, 2)->getTitle(), "word0");
    EXPECT_LT(page->findScrollView()->getChildrenCount(), 60u);
    page->findScrollView()->jumpToBottom();
    ASSERT_NE(row(page, 2001), nullptr);
    EXPECT_EQ(row(page, 2001)->getTitle(), "word1999");
}

}  // namespace

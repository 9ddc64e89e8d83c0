/*
 * Follows activity records through their life: built in memory, written as XML, read back,
 * described in headers and looked up in a history. A record holds its steps, each step points back
 * to its record, and the history of a record comes from the list it was added to. The fixture
 * builds records directly or parses them from text, and clears the autorelease pool after each
 * test. The last test covers the CSV text of a store that has no lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <tinyxml2.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "model/CVProfilesActivities.h"
#include "model/CVResultHistory.h"
#include "platform/CVHelp.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"
#include "reports/ProfilesXMLHelper.h"

namespace {

class ActivityResultTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

    // Parses the text and reads its root as an ActivityResult element.
    ActivityResult* readElement(const std::string& xml) {
        // The document is a fixture member, so the element stays valid while it is read. A later
        // call parses over it, so elements from an earlier call must not be kept.
        document.Parse(xml.c_str());
        return ProfilesXMLHelper::processActivityResult(document.FirstChildElement());
    }
    // Sets the fields directly and files the record in no list; a test that needs a history adds
    // it to one itself.
    static ActivityResult* record(const std::string& name, const std::string& mode, int64_t date) {
        ActivityResult* result = ActivityResult::create();
        result->name = name;
        result->mode = mode;
        result->date = date;
        return result;
    }
    tinyxml2::XMLDocument document{true, tinyxml2::PRESERVE_WHITESPACE};
};

TEST_F(ActivityResultTest, ElementTextIsExact) {
    ActivityResult* empty = record("a", "FreeMode", 12);
    // A record without steps still gets separate opening and closing tags, both with the indent
    // passed in, and a blank line after it.
    EXPECT_EQ(empty->toXML("\t\t"), "\t\t<ActivityResult name=\"a\" date=\"12\" details=\"FreeMode\">\n\t\t</ActivityResult>\n\n");

    ActivityResult* two = record("b&c", "StepbyStepMode", 1700000000);
    // The first argument does not reach the output: both steps are written with the record's name.
    // The bars and semicolons in the result text pass through unescaped.
    two->addResultAndResultAndDetails("ignored", "1.00,2.00;||3.00,4.00;||0.00", "size \"L\" <1>");
    two->addResultAndResultAndDetails("ignored", "r2", "");
    EXPECT_EQ(two->toXML("\t"),
              "\t<ActivityResult name=\"b&amp;c\" date=\"1700000000\" details=\"StepbyStepMode\">\n"
              "\t\t<aResult name=\"b&amp;c\" result=\"1.00,2.00;||3.00,4.00;||0.00\" details=\"size &quot;L&quot; &lt;1&gt;\"/>\n"
              "\t\t<aResult name=\"b&amp;c\" result=\"r2\" details=\"\"/>\n"
              "\t</ActivityResult>\n\n");
    EXPECT_EQ(two->results.at(0)->activity, two);
}

TEST_F(ActivityResultTest, ElementRoundTrip) {
    ActivityResult* original = record("\xC3\xA9t\xC3\xA9 'x' <y>", "FreeMode", 1234567);
    original->addResultAndResultAndDetails("", "p;||q", "d\"e");
    ActivityResult* copy = readElement(original->toXML(""));
    EXPECT_EQ(copy->name, original->name);
    EXPECT_EQ(copy->mode, "FreeMode");
    EXPECT_EQ(copy->date, 1234567);
    // A date after 2038 keeps its value.
    EXPECT_EQ(readElement(record("late", "FreeMode", 4102444800)->toXML(""))->date, 4102444800);
    // The late record above was parsed into the same document, so from here on the copy has to
    // hold its own text and steps.
    ASSERT_EQ(copy->results.size(), 1u);
    EXPECT_EQ(copy->results.at(0)->name, original->name);
    EXPECT_EQ(copy->results.at(0)->result, "p;||q");
    EXPECT_EQ(copy->results.at(0)->details, "d\"e");
    EXPECT_EQ(copy->results.at(0)->activity, copy);
    EXPECT_EQ(copy->toXML("\t"), original->toXML("\t"));
}

TEST_F(ActivityResultTest, MissingAttributesTakeDefaultsWithTheirLogLines) {
    engine::LogCapture log;
    // Taken before parsing, because a missing date is filled with the current time and so cannot
    // be earlier than this.
    const int64_t before = CVHelp::timeSinceZero();
    // The first step lacks all its attributes and the second has them all, which shows that
    // defaults are applied to each step separately.
    ActivityResult* result = readElement("<ActivityResult><aResult/><aResult name=\"s\" result=\"3\" details=\"d\"/></ActivityResult>");
    EXPECT_EQ(result->name, "User Name not found");
    EXPECT_EQ(result->mode, "");
    EXPECT_GE(result->date, before);
    EXPECT_TRUE(log.contains("  > ProfilesXMLHelper: date not found"));
    ASSERT_EQ(result->results.size(), 2u);
    EXPECT_EQ(result->results.at(0)->name, "User Name not found");
    EXPECT_EQ(result->results.at(0)->result, "N/A");
    EXPECT_EQ(result->results.at(0)->details, "");
    EXPECT_TRUE(log.contains("CVProfilesXMLHelper::processaResult: user name not found"));
    EXPECT_TRUE(log.contains("CVProfilesXMLHelper::processaResult: result not found"));
    EXPECT_EQ(result->results.at(1)->result, "3");

    // No mode: the texts of the views fall back to their defaults.
    EXPECT_EQ(result->getHeader(), "getHeader default");
    EXPECT_EQ(result->getSubHeader(), "getSubHeader default");
    EXPECT_EQ(result->getOverview(), "overview");
    EXPECT_EQ(result->results.at(0)->getHeader(), "getHeader default");
}

TEST_F(ActivityResultTest, HeadersOfFreeAndStepRecords) {
    ActivityResult* free = record("a", "FreeMode", 1);
    // The mode alone is not enough: until a step has been added there is nothing to describe.
    EXPECT_EQ(free->getHeader(), "no result available");
    free->addResultAndResultAndDetails("", "r", "settings text");
    EXPECT_EQ(free->getHeader(), "Letter: a");
    EXPECT_EQ(free->getSubHeader(), "settings text");
    EXPECT_EQ(free->getOverview(), "settings text");
    EXPECT_EQ(free->results.at(0)->getHeader(), "Letter: a");
    EXPECT_EQ(record("\xC3\xA9", "FreeMode", 1)->getHeader(), "no result available");
    // The choice between Letter and Word goes by bytes, so this single accented letter, two bytes
    // long, is called a word.
    ActivityResult* accented = record("\xC3\xA9", "FreeMode", 1);
    accented->addResultAndResultAndDetails("", "r", "");
    EXPECT_EQ(accented->getHeader(), "Word: \xC3\xA9") << "two bytes count as a word";

    ActivityResult* steps = record("b", "StepbyStepMode", 1);
    steps->addResultAndResultAndDetails("", "r", "d1");
    // The number of stars is the number of steps, with the singular for one: one step gives Star
    // 1, three give Stars 3.
    EXPECT_EQ(steps->getHeader(), "Letter: b 5 Stars Mode - Star 1");
    steps->addResultAndResultAndDetails("", "r", "d2");
    steps->addResultAndResultAndDetails("", "r", "d3");
    EXPECT_EQ(steps->getHeader(), "Letter: b 5 Stars Mode - Stars 3");
    EXPECT_EQ(steps->results.at(2)->getSubHeader(), "d3");
    // A step of this mode words its header differently from its record, whereas a step of a free
    // record above gives the same text as the record.
    EXPECT_EQ(steps->results.at(0)->getHeader(), "Letter:b - 5 Stars Mode - b");
}

TEST_F(ActivityResultTest, HistoryOfOneItem) {
    CVProfilesActivities* list = CVProfilesActivities::create();
    ActivityResult* older = record("a", "FreeMode", 10);
    ActivityResult* current = record("a", "FreeMode", 20);
    ActivityResult* newer = record("a", "FreeMode", 30);
    // Filed from oldest to newest, the reverse of the order expected from the history, so
    // returning them as filed would fail.
    for (ActivityResult* r : {older, current, newer}) {
        r->addResultAndResultAndDetails("", "r" + std::to_string(r->date), "");
        list->addActivityResult(r);
    }
    // Newer than all the others but with another name, so it must not appear in the history of a.
    list->addActivityResult(record("b", "FreeMode", 40));

    const engine::Vector<ActivityResult*> history = current->getHistory(10);
    // The record itself is left out and the rest come newest first: for the date 20 that gives 30,
    // then 10.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history.at(0), newer);
    EXPECT_EQ(history.at(1), older);

    // With true, steps from records older than this one are dropped: at date 20, r30 stays and r10
    // goes. With false both stay.
    CVResultHistory* notOlder = current->getaResultWithHistory(current->results.at(0), true);
    ASSERT_EQ(notOlder->getHistory().size(), 1u);
    EXPECT_EQ(notOlder->getHistory().at(0)->result, "r30");
    EXPECT_EQ(current->getaResultWithHistory(current->results.at(0), false)->getHistory().size(), 2u);

    // The history keeps its step alive after the record has gone.
    aResult* step = current->results.at(0);
    CVResultHistory* kept = CVResultHistory::createWithHistory(step, {});
    // Without this retain, clearing the pool would release the history itself and the read below
    // would use a dead object.
    kept->retain();
    engine::AutoreleasePool::getInstance()->clear();
    // The step is reached through the history, not through the earlier pointers, whose objects the
    // pool may have let go.
    EXPECT_EQ(kept->getResult()->result, "r20");
    // Balances the retain above, as the pool no longer accounts for this object.
    kept->release();

    ActivityResult* unfiled = record("a", "FreeMode", 1);
    engine::LogCapture log;
    // A record that was added to no list has nowhere to look, so its history is empty.
    EXPECT_TRUE(unfiled->getHistory(5).empty());
}

TEST_F(ActivityResultTest, CSVOfAStoreWithoutListsIsTheHeaderLine) {
    // Created without any lists, the store must still answer: no current user, and a CSV text that
    // ends after its column names.
    ProfilesReports* store = ProfilesReports::create(nullptr);
    EXPECT_EQ(store->getCurrentUser(), "");
    EXPECT_EQ(store->toCSV("", 1000), "User,Date,Quiz Name,Word,Result,History\n");
}

}  // namespace

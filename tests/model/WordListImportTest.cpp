// What an import of a lists file may bring in: refused files add nothing
// and say so, accepted ones say how many lists came in, one import is held
// to limits, and what the app writes back stays well-formed XML.
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "reports/ProfilesReports.h"
#include "model/CVProfilesXMLHelper.h"
#include "model/WordList.h"
#include "model/WordListImportRules.h"
#include "model/WordListXMLHelper.h"
#include "ModelTestSupport.h"
#include "platform/CVFileHelper.h"
#include "tests/support/StrictXml.h"

namespace {

std::vector<std::string> namesOf(const engine::Vector<WordList*>& lists) {
    std::vector<std::string> names;
    for (WordList* list : lists) names.push_back(list->getName());
    return names;
}

// A lists file of `count` lists named "L<i>", each of `words` words "<stem><i>a0", "<stem><i>b0"...
std::string listsXml(int count, int words = 1, const std::string& stem = "w") {
    // Word number w becomes a letter and a counter, so w = 27 in list 3 gives "w3b1". No word
    // repeats within a list or between lists, which matters because an import recognises lists it
    // already has by their words.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wordLists>\n";
    for (int i = 0; i < count; ++i) {
        xml += "<wordList name=\"L" + std::to_string(i) + "\">";
        for (int w = 0; w < words; ++w) {
            xml += "<word name=\"" + stem + std::to_string(i) + std::string(1, static_cast<char>('a' + w % 26)) +
                   std::to_string(w / 26) + "\"/>";
        }
        xml += "</wordList>\n";
    }
    return xml + "</wordLists>\n";
}

}  // namespace

class WordListImportTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        startModel();
        // Taken after the start, so it holds the lists the model begins with. The listener is
        // attached last and records only what the test causes.
        before = namesOf(model->getWordLists());
        listener = listen();
    }

    // Writes the content into the user folder and imports it from there; the result is the model's
    // own verdict. A failed write is reported, but the import is still tried.
    bool import(const std::string& name, const std::string& content, const std::string& type) {
        EXPECT_TRUE(writeText(name, content));
        return model->didImportFromURL(userPath(name), type);
    }

    std::vector<std::string> before;
    RecordingListener* listener = nullptr;
};

TEST_F(WordListImportTest, FilesThatHoldNoListAreRefusedAndAddNothing) {
    std::string junk;
    unsigned state = 7;
    // A generator with a fixed start value yields the same 4096 bytes on every run, so a failure
    // can be repeated. Unsigned arithmetic wraps around by definition.
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        junk += static_cast<char>(state >> 16);
    }
    // The content decides, not the name or the type: web pages given as plain text are refused.
    // The word list with only unusable words has the right structure, but nothing in it can be
    // kept, so it counts as holding no list.
    const struct {
        const char* name;
        std::string content;
        const char* type;
    } cases[] = {
        {"junk.txt", junk, "text/plain"},
        {"page.html", "<html><body>hello</body></html>\n", "text/plain"},
        {"page.txt", "<!DOCTYPE html>\n<p>cat;dog</p>", "text/plain"},
        {"picture.svg", "<?xml version=\"1.0\"?><svg width=\"10\"><path d=\"M0 0\"/></svg>", "text/xml"},
        {"bad-words.xml", "<?xml version=\"1.0\"?><wordLists><wordList name=\"X\"><word name=\"\xff\xfe\"/>"
                          "<word name=\"%%%\"/><word name=\"\"/></wordList></wordLists>", "application/xml"},
        {"empty.txt", "", "text/plain"},
    };
    for (const auto& c : cases) {
        // One listener serves all cases, so the events of the previous case must go first.
        listener->events.clear();
        EXPECT_FALSE(import(c.name, c.content, c.type)) << c.name;
        EXPECT_EQ(listener->events, std::vector<int>{ModelEvent_ImportFailed}) << c.name;
        EXPECT_EQ(namesOf(model->getWordLists()), before) << c.name;
        EXPECT_EQ(model->getImportMessage(false), "Sorry, there was an error when importing the file.") << c.name;
    }
}

TEST_F(WordListImportTest, SuccessSaysHowManyListsCameIn) {
    // One list of the defaults again, two new ones.
    WordList* known = model->getWordLists().front();
    std::string xml = "<?xml version=\"1.0\"?><wordLists><wordList name=\"again\">";
    // The list gets a new name but the words of an existing one. It is not added, so known lists
    // are recognised by their words and the count below is 2, not 3.
    for (const std::string& word : known->getWords()) xml += "<word name=\"" + word + "\"/>";
    xml += "</wordList><wordList name=\"Zoo\"><word name=\"lion\"/></wordList>"
           "<wordList name=\"Sea\"><word name=\"fish\"/></wordList></wordLists>";
    EXPECT_TRUE(import("lists.xml", xml, "text/xml"));
    EXPECT_EQ(listener->events, std::vector<int>{ModelEvent_ImportSucceeded});
    EXPECT_EQ(model->getImportMessage(true), "File imported successfully. Lists added: 2");
    EXPECT_EQ(model->getWordLists().size(), before.size() + 2);

    // The same file once more: known lists only, still a success, none added.
    EXPECT_TRUE(import("lists.xml", xml, "text/xml"));
    EXPECT_EQ(model->getImportMessage(true), "File imported successfully. Lists added: 0");
    EXPECT_EQ(model->getWordLists().size(), before.size() + 2);
}

TEST_F(WordListImportTest, OneImportIsHeldToTheLimitsWithAMessage) {
    // Limits are taken from the rules themselves, so the cases and the expected message follow
    // when a limit changes.
    const size_t maxLists = WordListImportRules::kMaxNewLists;
    const int maxWords = static_cast<int>(WordListImportRules::kMaxWordsPerList);
    const struct {
        const char* what;
        std::string xml;
        bool accepted;
    } cases[] = {
        {"as many lists as allowed", listsXml(static_cast<int>(maxLists), 1, "a"), true},
        {"one list too many", listsXml(static_cast<int>(maxLists) + 1, 1, "b"), false},
        {"100,000 lists", listsXml(100000, 1, "c"), false},
        {"a list of as many words as allowed", listsXml(1, maxWords, "d"), true},
        {"a list of one word too many", listsXml(1, maxWords + 1, "e"), false},
    };
    for (const auto& c : cases) {
        // Each case starts with a new model and needs a listener of its own. Lists accepted
        // earlier are still stored, which is why the count is taken again and why each case uses a
        // different word stem.
        restartModel();
        const size_t count = model->getWordLists().size();
        RecordingListener* events = listen();
        EXPECT_EQ(import("lists.xml", c.xml, "text/xml"), c.accepted) << c.what;
        // 11 is the event of a success and 12 that of a failure.
        EXPECT_EQ(events->events, std::vector<int>{c.accepted ? 11 : 12}) << c.what;
        if (c.accepted) continue;
        // A file over the limit is refused whole, not cut down to size: neither the model nor the
        // saved file gains a list.
        EXPECT_EQ(model->getWordLists().size(), count) << c.what;
        EXPECT_EQ(WordListXMLHelper::loadWordLists(userPath("WordLists.xml")).size(), count) << c.what;
        EXPECT_EQ(model->getImportMessage(false), "Sorry, this file is too large to import: one import may add at most " +
                                                      std::to_string(maxLists) + " lists of " +
                                                      std::to_string(maxWords) + " words each.")
            << c.what;
    }
}

TEST_F(WordListImportTest, InvalidTextIsRefusedAndWhatIsWrittenStaysWellFormed) {
    const std::string longWord(WordListImportRules::kMaxWordLetters + 1, 'a');
    const std::string longName(300, 'n');
    // The first list mixes one good word with three bad ones: a broken two-byte sequence, an
    // encoded surrogate, which UTF-8 does not allow, and a word one letter too long. The second
    // name refers to a control character that XML 1.0 forbids.
    const std::string xml = "<?xml version=\"1.0\"?><wordLists>"
                            "<wordList name=\"Bad \xff\xfe name\"><word name=\"cat\"/><word name=\"d\xc3\x28og\"/>"
                            "<word name=\"\xed\xa0\x80\"/><word name=\"" + longWord + "\"/></wordList>"
                            "<wordList name=\"ctrl &#1; name\"><word name=\"dog\"/></wordList>"
                            "<wordList name=\"" + longName + "\"><word name=\"sun\"/></wordList>"
                            "<wordList name=\"&lt;b&gt; &amp; &quot;\"><word name=\"moon\"/></wordList>"
                            "</wordLists>";
    ASSERT_TRUE(import("lists.xml", xml, "text/xml"));
    const engine::Vector<WordList*>& lists = model->getWordLists();
    // The imported lists come first, in file order, and the lookups below reach index 3.
    ASSERT_GE(lists.size(), 4u);
    // An unusable name does not cost the list: it gets a substitute name and keeps its good words.
    EXPECT_EQ(lists.at(0)->getName(), "name not found");
    EXPECT_EQ(lists.at(0)->getWords(), std::vector<std::string>{"cat"}) << "no \"invalid\" word, no long word";
    EXPECT_EQ(lists.at(1)->getName(), "name not found");
    // A name that is too long is cut to the limit, whereas a word that is too long is dropped.
    EXPECT_EQ(lists.at(2)->getName(), std::string(WordListImportRules::kMaxNameLetters, 'n'));
    EXPECT_EQ(lists.at(3)->getName(), "<b> & \"");

    const std::string written = CVFileHelper::readStringFile(userPath("WordLists.xml"));
    EXPECT_TRUE(isWellFormedXml(written));
    restartModel();
    // The special characters survive saving and loading, so they are escaped once on the way out
    // and decoded once on the way in.
    EXPECT_EQ(model->getWordLists().at(3)->getName(), "<b> & \"");
}

// Whatever a name holds, the users file the app writes is well-formed.
TEST_F(WordListImportTest, UsersFileStaysWellFormedWithAnyName) {
    CVProfilesReports* profiles = model->getProfilesReports();
    ASSERT_NE(profiles, nullptr);
    // The literal "a\x01" "b" is split because a hex escape would otherwise swallow the b as
    // another digit. The third name is U+FFFF, which is valid UTF-8 but not a character XML may
    // hold.
    for (const std::string name : {"\xff\xfe", "a\x01" "b", "\xef\xbf\xbf", "<&>\"'", "\r\n\t"}) {
        profiles->addUserAndIsCurrentUser(name, false);
    }
    EXPECT_TRUE(isWellFormedXml(profiles->usersToXML()));
    WordList* list = WordList::create();
    // The setters take the text without an import, so the writer has to cope with it alone: a
    // control character and an overlong sequence here, and below a code beyond the Unicode range.
    list->setName("\x02\xc0\xaf");
    list->setWords({"a\x1b", "\xf5\x80\x80\x80"});
    engine::Vector<WordList*> lists;
    lists.pushBack(list);
    EXPECT_TRUE(isWellFormedXml(WordListXMLHelper::wordListsToXML(lists, list)));
}

// A users file holding text XML cannot hold reads as what a save writes: the
// names come in cleaned, and an id that is out of range once cleaned is refused.
TEST_F(WordListImportTest, UsersAreReadAsTheFileCanHoldThem) {
    ASSERT_TRUE(writeText("odd-users.xml", "<?xml version=\"1.0\"?><ProfilesAndReports>"
                                           "<User name=\"\xff" "a\" id=\"1\"/><User name=\"b&#1;\" id=\"2\"/>"
                                           "<User name=\"big\" id=\"99\x07" "999999999999999999\"/></ProfilesAndReports>"));
    const std::map<std::string, std::string> users = CVProfilesXMLHelper::loadUsers(userPath("odd-users.xml"));
    // The invalid byte comes in as the replacement character U+FFFD, and the control character is
    // dropped. In the third user's id, dropping it joins the digits into a number that is too
    // large, so that user is missing here.
    const std::map<std::string, std::string> expected{{"\xEF\xBF\xBD" "a", "1"}, {"b", "2"}};
    EXPECT_EQ(users, expected);
}

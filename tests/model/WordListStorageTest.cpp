#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/base/LogCapture.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "model/WordListXMLHelper.h"
#include "platform/CVHelp.h"
#include "platform/LocalizationHelper.h"

namespace {

using Words = std::vector<std::string>;

WordList* makeList(const std::string& name, const Words& words) {
    WordList* list = WordList::create();
    list->setName(name);
    list->setWords(words);
    return list;
}

class WordListStorageTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        TracingModel::resetForTests();
    }
};

TEST_F(WordListStorageTest, XMLFormIsWrittenExactly) {
    WordList* a = makeList("A", {"x", "y"});
    WordList* b = makeList("B", {});
    engine::Vector<WordList*> lists;
    lists.pushBack(a);
    lists.pushBack(b);
    EXPECT_EQ(WordListXMLHelper::wordListsToXML(lists, a),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \n <wordLists> \n"
              "\n    <wordList name=\"A\">\n"
              "        <word name=\"x\"/>\n"
              "        <word name=\"y\"/>\n"
              "        <currentWordList/>\n"
              "    </wordList>\n"
              "\n    <wordList name=\"B\">\n"
              "    </wordList>\n"
              "</wordLists>\n");
    EXPECT_EQ(a->print(), "(wordList: A) >x,y,<");
}

// Names with the five XML characters and accented words survive a save and a load.
TEST_F(WordListStorageTest, XMLRoundTripKeepsAccentsAndSpecialCharacters) {
    const std::string name = "Tom & \"Jerry\" <l'\xC3\xA9t\xC3\xA9>";
    engine::Vector<WordList*> lists;
    lists.pushBack(makeList(name, {"\xC3\xA9t\xC3\xA9", "l'ami", "ca\xC3\xA7" "a va"}));
    lists.pushBack(makeList("Empty one", {}));
    const std::string path = user("WordLists.xml");
    ASSERT_TRUE(WordListXMLHelper::saveWordListsAndFilePath(lists, path));
    EXPECT_NE(read(path).find("name=\"Tom &amp; &quot;Jerry&quot; &lt;l&apos;\xC3\xA9t\xC3\xA9&gt;\""), std::string::npos);

    const engine::Vector<WordList*> loaded = WordListXMLHelper::loadWordLists(path);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.at(0)->getName(), name);
    EXPECT_EQ(loaded.at(0)->getWords(), (Words{"\xC3\xA9t\xC3\xA9", "l'ami", "ca\xC3\xA7" "a va"}));
    EXPECT_EQ(loaded.at(1)->getName(), "Empty one");
    EXPECT_TRUE(loaded.at(1)->getWords().empty());
}

TEST_F(WordListStorageTest, ReaderLeavesOutBadWordsAndNamesUnnamedLists) {
    const std::string path = user("in.xml");
    write(path,
          "<?xml version=\"1.0\"?><wordLists><wordList>"
          "<word name=\"\"/><word/><word name=\"a&lt;b\"/><word name=\"ok\"/>"
          "</wordList></wordLists>");
    const engine::Vector<WordList*> loaded = WordListXMLHelper::loadWordLists(path);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.at(0)->getName(), "name not found");
    // An empty word, a word element without a name and a refused word are
    // left out: no made-up word ("word name not found", "invalid") comes in.
    EXPECT_EQ(loaded.at(0)->getWords(), (Words{"ok"}));
}

TEST_F(WordListStorageTest, TheWrittenMarkAndAnOldAttributeBothMarkTheList) {
    const std::string path = user("in.xml");
    write(path,
          "<?xml version=\"1.0\"?><wordLists>"
          "<wordList name=\"One\"><word name=\"a\"/><currentWordList/></wordList>"
          "<wordList name=\"Two\" currentWordList=\"true\"><word name=\"b\"/></wordList>"
          "</wordLists>");
    WordList* before = TracingModel::shared()->getCurrentWordList();
    WordList* marked = nullptr;
    const engine::Vector<WordList*> loaded = WordListXMLHelper::loadWordLists(path, nullptr, &marked);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(marked, loaded.at(0)) << "the first marked list";
    EXPECT_EQ(TracingModel::shared()->getCurrentWordList(), before) << "the caller decides";
    const std::string old = user("old.xml");
    write(old,
          "<?xml version=\"1.0\"?><wordLists>"
          "<wordList name=\"One\"><word name=\"a\"/></wordList>"
          "<wordList name=\"Two\" currentWordList=\"true\"><word name=\"b\"/></wordList>"
          "</wordLists>");
    const engine::Vector<WordList*> older = WordListXMLHelper::loadWordLists(old, nullptr, &marked);
    ASSERT_EQ(older.size(), 2u);
    EXPECT_EQ(marked, older.at(1));
}

TEST_F(WordListStorageTest, BrokenListsFileIsKeptAside) {
    const std::string path = user("WordLists.xml");
    const std::string broken = "<?xml version=\"1.0\"?><wordLists><wordList name=\"Mine\"><word name=\"cat\"";
    write(path, broken);
    engine::LogCapture log;
    bool failed = false;
    EXPECT_TRUE(WordListXMLHelper::loadWordLists(path, &failed).empty());
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.contains("WordListXMLHelper error: returning empty word list"));
    EXPECT_TRUE(exists(path)) << "reading never moves or removes the file";

    EXPECT_FALSE(WordListXMLHelper::keepBrokenFileAside(path).empty());
    EXPECT_TRUE(log.contains("WordListXMLHelper::keepBrokenFileAside unreadable file kept as"));
    EXPECT_FALSE(exists(path));
    const std::vector<std::string> aside = userFilesStartingWith("WordLists.xml.broken-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read(user(aside.front())), broken);
}

TEST_F(WordListStorageTest, TextFormExportAndImport) {
    engine::Vector<WordList*> lists;
    lists.pushBack(makeList("x", {"a", "b", "a"}));
    lists.pushBack(makeList("y", {"c"}));
    lists.pushBack(makeList("z", {}));
    EXPECT_EQ(WordListXMLHelper::wordListsToTxt(lists), "a;b;a\nc\n\n");

    const std::string path = user("lists.txt");
    write(path, "cat;dog\r\nsun, moon/star\r\n");
    const engine::Vector<WordList*> loaded = WordListXMLHelper::loadWordLists(path);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.at(0)->getName(), "New List");
    EXPECT_EQ(loaded.at(0)->getWords(), (Words{"cat", "dog"}));
    EXPECT_EQ(loaded.at(1)->getName(), "New List 1");
    EXPECT_EQ(loaded.at(1)->getWords(), (Words{"sun", "moon", "star"}));
}

std::string manyWords(int count) {
    std::string line;
    for (int i = 0; i < count; ++i) line += "w" + std::to_string(i) + ";";
    return line;
}

TEST_F(WordListStorageTest, TextImportLimits) {
    const std::string path = user("long.txt");
    write(path, manyWords(250));
    engine::Vector<WordList*> loaded = WordListXMLHelper::importTextWordList(path);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded.at(0)->wordCount(), 101u);
    EXPECT_EQ(loaded.at(1)->wordCount(), 101u);
    EXPECT_EQ(loaded.at(1)->getName(), "New List");
    EXPECT_EQ(loaded.at(2)->wordCount(), 48u);
    EXPECT_EQ(loaded.at(2)->getName(), "New List 2");

    write(path, manyWords(700) + "\n" + manyWords(800));
    size_t total = 0;
    for (WordList* list : WordListXMLHelper::importTextWordList(path)) total += list->wordCount();
    EXPECT_EQ(total, 1001u);
}

TEST_F(WordListStorageTest, XMLMarkerAnywhereMeansXML) {
    const std::string path = user("odd.txt");
    write(path, "junk <?xml version=\"1.0\"?><wordLists><wordList name=\"L\"><word name=\"a\"/></wordList></wordLists>");
    // Read as XML (as text it would give a list); text before the declaration
    // is not XML the parser accepts.
    bool failed = false;
    EXPECT_TRUE(WordListXMLHelper::loadWordLists(path, &failed).empty());
    EXPECT_TRUE(failed);
    EXPECT_TRUE(WordListXMLHelper::loadWordLists(user("missing.xml")).empty());
}

TEST_F(WordListStorageTest, EveryLetterOfAWordIsChecked) {
    const std::string allowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ'-0123456789"
        "\xC3\xA0\xC3\xA2\xC3\xA7\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB\xC3\xAF\xC3\xAE\xC3\xB4\xC3\xB9\xC3\xBC\xC3\xBB";
    const std::string capitals =
        "\xC3\x80\xC3\x82\xC3\x87\xC3\x89\xC3\x88\xC3\x8A\xC3\x8B\xC3\x8F\xC3\x8E\xC3\x94\xC3\x99\xC3\x9C\xC3\x9B";
    // Each letter in the middle of a word, so that a check of its ends only fails.
    for (const std::string& letter : CVHelp::lettersOfWord(allowed)) {
        EXPECT_TRUE(WordList::validateWord("a" + letter + "b", true, true)) << letter;
    }
    for (const std::string& letter : CVHelp::lettersOfWord(capitals)) {
        EXPECT_FALSE(WordList::validateWord("a" + letter + "b", false, true)) << letter << ": no cursive join";
        EXPECT_TRUE(WordList::validateWord("a" + letter + "b", false, false)) << letter;
    }
    for (const char* letter : {"!", "?", "@", "#", "\t", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        EXPECT_FALSE(WordList::validateWord(std::string("a") + letter + "b", false, true)) << letter;
        EXPECT_FALSE(WordList::validateWord(std::string("a") + letter + "b", false, false)) << letter;
    }
    // The cursive styles have 91 letters: no other accents than the French ones.
    if (LocalizationHelper::isCursiveStyle()) {
        EXPECT_EQ(LocalizationHelper::getAuthorizedLetters().size(), 91u);
        for (const char* letter : {"\xC3\xB1", "\xC3\x9F", "\xC3\xA1"}) {
            EXPECT_FALSE(WordList::validateWord(std::string("a") + letter + "b", false, true)) << letter;
        }
    }
}

TEST_F(WordListStorageTest, WordValidation) {
    struct Case {
        std::string word;
        bool rejectBlank;
        bool cursive;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"cat", true, true, true},
        {"", false, true, false},
        {"   ", false, true, true},
        {"   ", true, true, false},
        {"a<b", false, true, false},
        {"\xC3\x89t\xC3\xA9", false, true, false},  // capital accented letter: not in cursive styles
        {"\xC3\x89t\xC3\xA9", false, false, true},
        {"l'ami-2", true, true, true},
        {"\xE3\x81\x82", false, false, false},  // a kana is no letter of words
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordList::validateWord(c.word, c.rejectBlank, c.cursive), c.valid) << c.word;
    }
    EXPECT_TRUE(WordListXMLHelper::validateTitleCharacters(""));
    EXPECT_TRUE(WordListXMLHelper::validateTitleCharacters("My \xC3\xA9t\xC3\xA9 list"));
    for (const char* bad : {"it's", "a&b", "<", ">", "say \"hi\""}) {
        EXPECT_FALSE(WordListXMLHelper::validateTitleCharacters(bad)) << bad;
    }
}

TEST_F(WordListStorageTest, NewListComparesWordsNotNames) {
    engine::Vector<WordList*> lists;
    lists.pushBack(makeList("Known", {"ab", "c"}));
    EXPECT_FALSE(makeList("Other", {"ab", "c"})->isNewForVectorList(lists));
    EXPECT_TRUE(makeList("Other", {"a", "bc"})->isNewForVectorList(lists));  // no key collision
    EXPECT_FALSE(makeList("Other", {"e\xCC\x81", "c"})->isNewForVectorList(
        [] { engine::Vector<WordList*> l; l.pushBack(makeList("K", {"\xC3\xA9", "c"})); return l; }()));
    EXPECT_TRUE(makeList("Known", {"ab", "d"})->isNewForVectorList(lists));
    EXPECT_FALSE(makeList("Known", {})->isNewForVectorList(lists));

    WordList* list = makeList("L", {});
    list->addWord("  ");
    list->addWord(" a ");
    EXPECT_EQ(list->getWords(), Words{" a "});
}

}  // namespace

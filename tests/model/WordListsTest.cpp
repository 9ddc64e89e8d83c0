#include <algorithm>
#include <fstream>

#include "engine/base/LogCapture.h"
#include "engine/java/JavaSide.h"
#include "engine/java/RecordingJavaSide.h"
#include "model/WordList.h"
#include "model/WordListXMLHelper.h"
#include "ModelTestSupport.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVJavaNames.h"
#include "platform/CVSystemContext.h"
#include "platform/LocalizationHelper.h"

namespace {

std::vector<std::string> namesOf(const engine::Vector<WordList*>& lists) {
    std::vector<std::string> names;
    for (WordList* list : lists) names.push_back(list->getName());
    return names;
}

WordList* makeList(const std::string& name, const std::vector<std::string>& words) {
    WordList* list = WordList::create();
    list->setName(name);
    list->setWords(words);
    return list;
}

}  // namespace

class WordListsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        startModel();
    }

    // Imports a text file through the handed-over path.
    bool importText(const std::string& text) {
        EXPECT_TRUE(writeText("import.txt", text));
        return model->didImportFromURL(userPath("import.txt"), "text/plain");
    }

    size_t wordCount(size_t firstLists) {
        size_t count = 0;
        for (size_t i = 0; i < firstLists; ++i) count += model->getWordLists().at(i)->wordCount();
        return count;
    }
};

TEST_F(WordListsTest, FirstStartCopiesTheDefaultListsAndSelectsTheFirst) {
    const engine::Vector<WordList*> defaults =
        WordListXMLHelper::loadWordLists(CV_SOURCE_DIR "/resources/base/wordlist/WordLists-EN.xml");
    ASSERT_FALSE(defaults.empty());
    EXPECT_EQ(namesOf(model->getWordLists()), namesOf(defaults));
    EXPECT_EQ(model->getCurrentWordList(), model->getWordLists().front());
    EXPECT_EQ(model->getUserWordListsPath(), userPath("WordLists.xml"));
}

TEST_F(WordListsTest, CurrentListFollowsTheSettingOrFallsBack) {
    engine::Vector<WordList*>& lists = model->getWordLists();
    ASSERT_GE(lists.size(), 2u);
    RecordingListener* listener = listen();
    model->setCurrentWordList(lists.at(1));
    EXPECT_EQ(listener->events, std::vector<int>{3});
    EXPECT_EQ(readPlist("tracingSettings0.plist").at("selectedWordList").asString(), lists.at(1)->getName());

    model->setTracingSettingString("selectedWordList", "no such list");
    model->updateCurrentWordListFromSettings();
    EXPECT_EQ(model->getCurrentWordList(), lists.front());

    lists.clear();
    model->updateCurrentWordListFromSettings();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.front()->getName(), "Empty");
    EXPECT_EQ(model->getCurrentWordList(), lists.front());
    EXPECT_EQ(listener->events, std::vector<int>{3});
}

TEST_F(WordListsTest, RemovingTheCurrentListSelectsTheFirstThenEmpty) {
    engine::Vector<WordList*>& lists = model->getWordLists();
    lists.clear();
    lists.pushBack(makeList("A", {"x"}));
    lists.pushBack(makeList("B", {"y"}));
    model->setCurrentWordList(lists.at(1));
    RecordingListener* listener = listen();
    model->removeWordList(lists.at(1));
    EXPECT_EQ(namesOf(lists), std::vector<std::string>{"A"});
    EXPECT_EQ(model->getCurrentWordList()->getName(), "A");
    model->removeWordList(lists.front());
    EXPECT_EQ(namesOf(lists), std::vector<std::string>{"Empty"});
    EXPECT_EQ(model->getCurrentWordList(), lists.front());
    EXPECT_TRUE(listener->events.empty());

    model->removeTestWordListNamed("nothing");
    EXPECT_EQ(lists.size(), 1u);
}

TEST_F(WordListsTest, TextImportSplitsLinesAndSeparators) {
    model->getWordLists().clear();
    RecordingListener* listener = listen();
    EXPECT_TRUE(importText("cat;dog\r\nsun, moon/star\r\n"));
    EXPECT_EQ(listener->events, std::vector<int>{11});
    const engine::Vector<WordList*>& lists = model->getWordLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists.at(0)->getName(), "New List");
    EXPECT_EQ(lists.at(0)->getWords(), (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(lists.at(1)->getName(), "New List 1");
    EXPECT_EQ(lists.at(1)->getWords(), (std::vector<std::string>{"sun", "moon", "star"}));
    // Saved with the import.
    EXPECT_EQ(WordListXMLHelper::loadWordLists(userPath("WordLists.xml")).size(), 2u);
}

TEST_F(WordListsTest, TextImportChunksLongLinesAndCapsTheFile) {
    model->getWordLists().clear();
    auto words = [](int count, const std::string& stem) {
        std::string line;
        for (int i = 0; i < count; ++i) line += stem + std::to_string(i) + ";";
        return line;
    };
    ASSERT_TRUE(importText(words(250, "w") + "\n"));
    const engine::Vector<WordList*>& lists = model->getWordLists();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists.at(0)->wordCount(), 101u);
    EXPECT_EQ(lists.at(1)->wordCount(), 101u);
    EXPECT_EQ(lists.at(2)->wordCount(), 48u);
    EXPECT_EQ(lists.at(0)->getName(), "New List");
    EXPECT_EQ(lists.at(2)->getName(), "New List 2");

    model->getWordLists().clear();
    std::string text;
    for (int line = 0; line < 15; ++line) text += words(100, "l" + std::to_string(line) + "x") + "\n";
    ASSERT_TRUE(importText(text));
    EXPECT_EQ(wordCount(model->getWordLists().size()), 1001u);
}

TEST_F(WordListsTest, OnlyNewListsAreImportedInFront) {
    engine::Vector<WordList*>& lists = model->getWordLists();
    lists.clear();
    lists.pushBack(makeList("Known", {"ab", "c"}));
    // Same words under another name: not new; "a","bc" joins to the same text but differs.
    ASSERT_TRUE(importText("ab;c\na;bc\n"));
    EXPECT_EQ(namesOf(lists), (std::vector<std::string>{"New List 1", "Known"}));
    EXPECT_EQ(lists.front()->getWords(), (std::vector<std::string>{"a", "bc"}));
    // The same file again brings nothing new and still succeeds.
    RecordingListener* listener = listen();
    ASSERT_TRUE(importText("ab;c\na;bc\n"));
    EXPECT_EQ(lists.size(), 2u);
    EXPECT_EQ(listener->events, std::vector<int>{11});
}

// A list marked current in an imported file does not become the child's:
// an import adds lists and never changes the one in use.
TEST_F(WordListsTest, ImportNeverChangesTheListInUse) {
    engine::Vector<WordList*>& lists = model->getWordLists();
    lists.clear();
    lists.pushBack(makeList("Known", {"ab", "c"}));
    model->setCurrentWordList(lists.front());
    auto listFile = [](const std::string& name, const std::vector<std::string>& words) {
        std::string xml = "<wordList name=\"" + name + "\" currentWordList=\"true\">";
        for (const std::string& word : words) xml += "<word name=\"" + word + "\"/>";
        return xml + "</wordList>";
    };
    const struct {
        const char* what;
        std::string list;
        bool added;
    } cases[] = {
        {"not new", listFile("Again", {"ab", "c"}), false},
        {"empty", listFile("Empty", {}), false},
        {"new", listFile("Fresh", {"new", "words"}), true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        WordList* before = model->getCurrentWordList();
        ASSERT_TRUE(writeText("import.xml", "<?xml version=\"1.0\"?><wordLists>" + test.list + "</wordLists>"));
        model->didImportFromURL(userPath("import.xml"), "text/xml");
        WordList* current = model->getCurrentWordList();
        EXPECT_EQ(current, before);
        EXPECT_EQ(lists.front()->getName(), test.added ? "Fresh" : "Known");
    }
    EXPECT_EQ(namesOf(lists), (std::vector<std::string>{"Fresh", "Known"}));
    restartModel();
    EXPECT_EQ(model->getCurrentWordList()->getName(), "Known");
}

// With no list chosen yet, the child's list is the first one; an import that
// puts new lists in front leaves it so, now and at the next start.
TEST_F(WordListsTest, ImportKeepsTheFallbackListWhenNoneWasChosen) {
    model->setTracingSettingString("selectedWordList", "");
    model->updateCurrentWordListFromSettings();
    const std::string inUse = model->getCurrentWordList()->getName();
    ASSERT_TRUE(writeText("import.xml", "<?xml version=\"1.0\"?><wordLists><wordList name=\"Fresh\">"
                                        "<word name=\"new\"/></wordList></wordLists>"));
    ASSERT_TRUE(model->didImportFromURL(userPath("import.xml"), "text/xml"));
    ASSERT_EQ(model->getWordLists().front()->getName(), "Fresh");
    EXPECT_EQ(model->getCurrentWordList()->getName(), inUse);
    restartModel();
    EXPECT_EQ(model->getCurrentWordList()->getName(), inUse);
}

TEST_F(WordListsTest, ImportedWordsPassTheTypedWordCheck) {
    model->getWordLists().clear();
    ASSERT_TRUE(importText("good;b@d;..;fine\n"));
    ASSERT_EQ(model->getWordLists().size(), 1u);
    EXPECT_EQ(model->getWordLists().front()->getWords(), (std::vector<std::string>{"good", "fine"}));
}

TEST_F(WordListsTest, ImportTypeTable) {
    using Kind = TracingModel::ImportKind;
    const std::pair<const char*, Kind> rows[] = {
        {"application/octet-stream", Kind::Zip}, {"application/zip", Kind::Zip},
        {"x-zip-compressed", Kind::Zip},         {"application/vnd.pmlists", Kind::Zip},
        {"application/xml", Kind::Lists},        {"text/xml", Kind::Lists},
        {"xml", Kind::Lists},                    {"text/plain", Kind::Lists},
        {"txt", Kind::Lists},                    {"image/png", Kind::None},
        {"", Kind::None},                        {"Application/ZIP", Kind::None},
    };
    for (auto [type, kind] : rows) EXPECT_EQ(TracingModel::importKindForType(type), kind) << type;
}

TEST_F(WordListsTest, RefusedTypeSendsTheFailureEvent) {
    RecordingListener* listener = listen();
    ASSERT_TRUE(writeText("picture.png", "not a list"));
    EXPECT_FALSE(model->didImportFromURL(userPath("picture.png"), "image/png"));
    EXPECT_EQ(listener->events, std::vector<int>{12});
}

TEST_F(WordListsTest, ImportWaitsUntilTheAppIsReady) {
    model->getWordLists().clear();
    RecordingListener* listener = listen();
    CVNotification::shared()->setAppReady(false);
    ASSERT_TRUE(writeText("first.txt", "one\n"));
    ASSERT_TRUE(writeText("second.txt", "two\n"));
    EXPECT_FALSE(model->didImportFromURL(userPath("first.txt"), "text/plain"));
    EXPECT_FALSE(model->didImportFromURL(userPath("second.txt"), "text/plain"));  // replaces the first
    model->whenAppReady();
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(model->getPendingImportPath(), userPath("second.txt"));

    CVNotification::shared()->setAppReady(true);
    model->whenAppReady();
    EXPECT_EQ(listener->events, std::vector<int>{11});
    EXPECT_TRUE(model->getPendingImportPath().empty());
    ASSERT_EQ(model->getWordLists().size(), 1u);
    EXPECT_EQ(model->getWordLists().front()->getWords(), std::vector<std::string>{"two"});
    model->whenAppReady();
    EXPECT_EQ(listener->events.size(), 1u);
}

// The zip import and export go through the Java side: a recording side that
// unpacks by copying the test's prepared members and lists real folders.
class WordListsZipTest : public WordListsTest {
protected:
    void SetUp() override {
        WordListsTest::SetUp();
        side.setKnowsEveryMethod(true);
        side.setHandler(CVJava::kFileHelper, "listFiles", [](const std::vector<engine::JavaValue>& args) {
            std::string listing;
            for (const std::string& name : engine::FileUtils::getInstance()->listFiles(args.at(0).asString())) {
                if (name.back() != '/') listing += name + CVJava::kListSeparator;
            }
            return engine::JavaValue(listing);
        });
        side.setHandler(CVJava::kSystemHelp, "unzipFilePaths", [this](const std::vector<engine::JavaValue>& args) {
            const std::string folder = args.at(2).asString();
            std::filesystem::create_directories(folder);
            for (const auto& [name, content] : members) {
                std::ofstream(folder + "/" + name) << content;
            }
            return engine::JavaValue(!members.empty());
        });
        side.setHandler(CVJava::kSystemHelp, "clearDirectory", [](const std::vector<engine::JavaValue>& args) {
            std::error_code ignored;
            for (const auto& entry : std::filesystem::directory_iterator(args.at(1).asString(), ignored)) {
                std::filesystem::remove_all(entry.path(), ignored);
            }
            return engine::JavaValue(true);
        });
        engine::registerJavaSide(&side);
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
    }

    void TearDown() override {
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
        engine::registerJavaSide(nullptr);
        WordListsTest::TearDown();
    }

    engine::RecordingJavaSide side;
    int activity = 0;
    std::vector<std::pair<std::string, std::string>> members;
};

TEST_F(WordListsZipTest, BackupImportMovesRecordingsAndAddsNewLists) {
    model->getWordLists().clear();
    engine::Vector<WordList*> backup;
    backup.pushBack(makeList("Zoo", {"lion", "yak"}));
    members = {{"lion.3gp", "sound"}, {"PomalineWordLists.xml", WordListXMLHelper::wordListsToXML(backup, nullptr)},
               {"notes.bin", "ignored"}};
    ASSERT_TRUE(writeText("backup.pmlists", "zip bytes"));
    RecordingListener* listener = listen();
    EXPECT_TRUE(model->didImportFromURL(userPath("backup.pmlists"), "application/zip"));
    EXPECT_EQ(listener->events, std::vector<int>{11});
    EXPECT_EQ(CVFileHelper::readStringFile(userPath("lion.3gp")), "sound");
    EXPECT_EQ(namesOf(model->getWordLists()), std::vector<std::string>{"Zoo"});
    EXPECT_TRUE(std::filesystem::is_empty(userPath("unzipped")));
}

TEST_F(WordListsZipTest, FileThatIsNoBackupIsAFailure) {
    members.clear();  // nothing unpacks
    ASSERT_TRUE(writeText("photo.jpg", "jpeg bytes"));
    RecordingListener* listener = listen();
    EXPECT_FALSE(model->didImportFromURL(userPath("photo.jpg"), "application/octet-stream"));
    EXPECT_EQ(listener->events, std::vector<int>{12});

    members = {{"readme.txt", "no lists, no recordings"}};
    EXPECT_FALSE(model->didImportFromURL(userPath("photo.jpg"), "application/zip"));
    EXPECT_EQ(listener->events, (std::vector<int>{12, 12}));
}

// The listing comes from the platform side: its names may carry paths.
TEST_F(WordListsZipTest, MemberNamesAreReducedToBaseNames) {
    model->getWordLists().clear();
    engine::Vector<WordList*> backup;
    backup.pushBack(makeList("Zoo", {"lion"}));
    members = {{"escape.3gp", "inside"}, {"PomalineWordLists.xml", WordListXMLHelper::wordListsToXML(backup, nullptr)}};
    side.setHandler(CVJava::kFileHelper, "listFiles", [](const std::vector<engine::JavaValue>&) {
        return engine::JavaValue("../escape.3gp<||>..<||>sub\\..<||>PomalineWordLists.xml<||>");
    });
    ASSERT_TRUE(writeText("backup.pmlists", "zip bytes"));
    engine::LogCapture log;
    EXPECT_TRUE(model->didImportFromURL(userPath("backup.pmlists"), "application/zip"));
    EXPECT_EQ(CVFileHelper::readStringFile(userPath("escape.3gp")), "inside");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(userDir).parent_path().parent_path() / "escape.3gp"));
    EXPECT_TRUE(log.contains("member passed over: .."));
    EXPECT_EQ(namesOf(model->getWordLists()), std::vector<std::string>{"Zoo"});
}

// A recording that cannot be moved stops the import before the lists file.
TEST_F(WordListsZipTest, FirstFailureStopsTheImport) {
    const std::vector<std::string> before = namesOf(model->getWordLists());
    engine::Vector<WordList*> backup;
    backup.pushBack(makeList("Zoo", {"lion"}));
    members = {{"PomalineWordLists.xml", WordListXMLHelper::wordListsToXML(backup, nullptr)}, {"yak.3gp", "later"}};
    side.setHandler(CVJava::kFileHelper, "listFiles", [](const std::vector<engine::JavaValue>&) {
        return engine::JavaValue("missing.3gp<||>PomalineWordLists.xml<||>yak.3gp<||>");
    });
    ASSERT_TRUE(writeText("backup.pmlists", "zip bytes"));
    RecordingListener* listener = listen();
    EXPECT_FALSE(model->didImportFromURL(userPath("backup.pmlists"), "application/zip"));
    EXPECT_EQ(listener->events, std::vector<int>{12});
    EXPECT_EQ(namesOf(model->getWordLists()), before);
    EXPECT_FALSE(CVFileHelper::fileExistAtPath(userPath("yak.3gp")));
}

TEST_F(WordListsZipTest, ExportListsTheListsFileAndExistingRecordings) {
    engine::Vector<WordList*>& lists = model->getWordLists();
    lists.clear();
    lists.pushBack(makeList("One", {"cat", "Été", "a"}));
    lists.pushBack(makeList("Two", {"cat", "dog"}));
    ASSERT_TRUE(writeText("a.3gp", "letter"));
    ASSERT_TRUE(writeText("cat.3gp", "word"));
    ASSERT_TRUE(writeText("dog_description.3gp", "description"));
    ASSERT_TRUE(writeText("__eacute__-majt__eacute__.3gp", "accented"));

    const std::string zipPath = model->prepareZipExport();
    const auto calls = side.callsTo(CVJava::kSystemHelp, "zipFilePaths");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.at(2).asString(), zipPath);
    const std::string sep = CVJava::kListSeparator;
    EXPECT_EQ(calls[0].args.at(1).asString(),
              userPath("PomalineWordLists.xml") + sep + userPath("a.3gp") + sep + userPath("cat.3gp") + sep +
                  userPath("__eacute__-majt__eacute__.3gp") + sep + userPath("dog_description.3gp") + sep);
    EXPECT_EQ(WordListXMLHelper::loadWordLists(userPath("PomalineWordLists.xml")).size(), 2u);
}

TEST_F(WordListsZipTest, TextExportWritesOneLinePerList) {
    engine::Vector<WordList*>& lists = model->getWordLists();
    lists.clear();
    lists.pushBack(makeList("One", {"a", "b", "a"}));
    lists.pushBack(makeList("Two", {"c"}));
    std::filesystem::create_directories(userPath("export"));
    EXPECT_EQ(CVFileHelper::readStringFile(model->prepareTxtExport()), "a;b;a\nc\n");
}

// The platform unpacked part of an archive and then failed (an entry it
// could not write): nothing of it is imported and nothing stays behind.
TEST_F(WordListsZipTest, ArchiveThePlatformRefusedImportsNothing) {
    const std::vector<std::string> before = namesOf(model->getWordLists());
    engine::Vector<WordList*> backup;
    backup.pushBack(makeList("Zoo", {"lion"}));
    members = {{"PomalineWordLists.xml", WordListXMLHelper::wordListsToXML(backup, nullptr)}, {"lion.3gp", "roar"}};
    side.setHandler(CVJava::kSystemHelp, "unzipFilePaths", [this](const std::vector<engine::JavaValue>& args) {
        const std::string folder = args.at(2).asString();
        std::filesystem::create_directories(folder);
        for (const auto& [name, content] : members) std::ofstream(folder + "/" + name) << content;
        return engine::JavaValue(false);
    });
    ASSERT_TRUE(writeText("backup.pmlists", "zip bytes"));
    RecordingListener* listener = listen();
    EXPECT_FALSE(model->didImportFromURL(userPath("backup.pmlists"), "application/zip"));
    EXPECT_EQ(listener->events, std::vector<int>{12});
    EXPECT_EQ(namesOf(model->getWordLists()), before);
    EXPECT_FALSE(CVFileHelper::fileExistAtPath(userPath("lion.3gp")));
    EXPECT_TRUE(std::filesystem::is_empty(userPath("unzipped")));
}

// The lists are checked before any recording is moved: a backup refused
// for its lists (or for an empty recording) leaves the user's files alone.
TEST_F(WordListsZipTest, RefusedBackupMovesNoRecording) {
    std::string tooMany = "<?xml version=\"1.0\"?><wordLists>";
    for (int i = 0; i < 1000; ++i) tooMany += "<wordList name=\"L\"><word name=\"w" + std::to_string(i) + "\"/></wordList>";
    tooMany += "</wordLists>";
    const std::vector<std::pair<std::string, std::string>> refused[] = {
        {{"lion.3gp", "roar"}, {"PomalineWordLists.xml", tooMany}},
        {{"lion.3gp", "roar"}, {"PomalineWordLists.xml", "<?xml version=\"1.0\"?><svg/>"}},
        {{"lion.3gp", "roar"}, {"yak.3gp", ""}},
    };
    ASSERT_TRUE(writeText("lion.3gp", "mine"));
    ASSERT_TRUE(writeText("backup.pmlists", "zip bytes"));
    const std::vector<std::string> before = namesOf(model->getWordLists());
    for (const auto& archive : refused) {
        members = archive;
        EXPECT_FALSE(model->didImportFromURL(userPath("backup.pmlists"), "application/zip")) << archive[1].first;
        EXPECT_EQ(CVFileHelper::readStringFile(userPath("lion.3gp")), "mine") << archive[1].first;
        EXPECT_FALSE(CVFileHelper::fileExistAtPath(userPath("yak.3gp")));
        EXPECT_EQ(namesOf(model->getWordLists()), before);
    }
}

#include <algorithm>
#include <fstream>

#include "engine/base/LogCapture.h"
#include "engine/java/JavaSide.h"
#include "engine/java/RecordingJavaSide.h"
#include "model/WordList.h"
#include "model/WordListImportCommit.h"
#include "model/WordListXMLHelper.h"
#include "ModelTestSupport.h"
#include "reports/ProfilesReports.h"
#include "platform/CVFileHelper.h"
#include "platform/CVAppHelper.h"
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

// A backup of lists and three recordings, one with a name of 250 bytes,
// over two recordings of the user's own. Whatever stops it (a failed move,
// a kill at any step followed by a restart) leaves the user's files as they
// were or the whole import in.
class WordListsBackupTest : public WordListsZipTest {
protected:
    void SetUp() override {
        WordListsZipTest::SetUp();
        engine::Vector<WordList*> backup;
        backup.pushBack(makeList("Zoo", {"lion", "yak"}));
        members = {{"lion.3gp", "roar"}, {"yak.3gp", "grunt"}, {longName, "long"},
                   {"PomalineWordLists.xml", WordListXMLHelper::wordListsToXML(backup, nullptr)}};
        ASSERT_TRUE(writeText("backup.pmlists", "zip bytes"));
        listsBefore = CVFileHelper::readStringFile(userPath("WordLists.xml"));
        namesBefore = namesOf(model->getWordLists());
        resetUserFiles();
    }
    void TearDown() override {
        WordListImportCommit::setStepHook(nullptr);
        WordListsZipTest::TearDown();
    }

    void resetUserFiles() {
        ASSERT_TRUE(writeText("lion.3gp", "mine"));
        ASSERT_TRUE(writeText("yak.3gp", "mine too"));
        std::filesystem::remove(userPath(longName));
        ASSERT_TRUE(writeText("WordLists.xml", listsBefore));
    }
    bool importBackup() { return model->didImportFromURL(userPath("backup.pmlists"), "application/zip"); }

    // "old", "new", or "mixed" for half an import.
    std::string state() const {
        const std::string lion = CVFileHelper::readStringFile(userPath("lion.3gp"));
        const std::string yak = CVFileHelper::readStringFile(userPath("yak.3gp"));
        const std::vector<std::string> names = namesOf(model->getWordLists());
        if (lion == "mine" && yak == "mine too" && !exists(longName) && names == namesBefore) return "old";
        std::vector<std::string> withZoo{"Zoo"};
        if (!members.back().first.ends_with(".xml")) withZoo.clear();
        withZoo.insert(withZoo.end(), namesBefore.begin(), namesBefore.end());
        if (lion == "roar" && yak == "grunt" && CVFileHelper::readStringFile(userPath(longName)) == "long" &&
            names == withZoo) {
            return "new";
        }
        return "mixed";
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(userPath(name)); }
    bool leftovers() const {
        return exists(WordListImportCommit::kJournal) || exists(WordListImportCommit::kUndoFolder) ||
               exists(WordListImportCommit::kStagedLists) || !std::filesystem::is_empty(userPath("unzipped"));
    }

    const std::string longName = std::string(246, 'n') + ".3gp";
    std::string listsBefore;
    std::vector<std::string> namesBefore;
};

TEST_F(WordListsBackupTest, LongRecordingNamesComeInWithTheRest) {
    EXPECT_TRUE(importBackup());
    EXPECT_EQ(state(), "new");
    EXPECT_FALSE(leftovers());
    restartModel();
    EXPECT_EQ(state(), "new");
}

// The lists file cannot take the new lists (a folder stands in its way):
// the recordings already moved in are put back, the lists stay as they were.
TEST_F(WordListsBackupTest, FailedLastStepPutsTheRecordingsBack) {
    std::filesystem::remove(userPath("WordLists.xml"));
    std::filesystem::create_directories(userPath("WordLists.xml/in-the-way"));
    RecordingListener* listener = listen();
    EXPECT_FALSE(importBackup());
    EXPECT_EQ(listener->events, std::vector<int>{12});
    EXPECT_EQ(state(), "old");
    EXPECT_FALSE(leftovers());
}

TEST_F(WordListsBackupTest, KillAtAnyStepGivesTheWholeImportOrNoneAfterTheRestart) {
    const struct {
        int step;
        const char* after;
    } kills[] = {
        {1, "old"},  {2, "old"},  {10, "old"}, {11, "old"}, {12, "old"}, {13, "old"},
        {14, "old"}, {15, "old"}, {3, "new"},  {4, "new"},
    };
    const auto withLists = members;
    const decltype(members) recordingsOnly(withLists.begin(), withLists.end() - 1);
    for (const auto& archive : {withLists, recordingsOnly}) {
        members = archive;
        const bool lists = archive.size() == withLists.size();
        for (const auto& kill : kills) {
            SCOPED_TRACE("killed after step " + std::to_string(kill.step) + (lists ? "" : " of a backup without lists"));
            resetUserFiles();
            restartModel();
            ASSERT_EQ(state(), "old");
            WordListImportCommit::setStepHook([&kill](int step) { return step != kill.step; });
            EXPECT_FALSE(importBackup());
            WordListImportCommit::setStepHook(nullptr);
            restartModel();
            // Without lists only the journal's "done" (step 4) makes the import whole.
            EXPECT_EQ(state(), lists || kill.step != 3 ? kill.after : "old");
            EXPECT_FALSE(leftovers());
        }
    }
}

// What an import or a write killed half-way left is gone at the next start;
// a link where the app's unzip folder should be is replaced, never followed.
TEST_F(WordListsZipTest, StartUpRemovesWhatUnfinishedWritesLeft) {
    namespace fs = std::filesystem;
    const fs::path outside = fs::path(userDir).parent_path().string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.3gp") << "someone's";
    const std::string importFolder = CVAppHelper::getImportPath();
    fs::create_directories(importFolder);
    std::ofstream(importFolder + "/handed.xml") << "<wordLists/>";
    fs::create_directories(userPath("outbox"));
    ASSERT_TRUE(writeText("outbox/mail-1.eml.part", "half"));
    ASSERT_TRUE(writeText("cat.3gp.part", "half"));
    ASSERT_TRUE(writeText("cat.3gp", "mine"));
    fs::remove_all(userPath("unzipped"));
    fs::create_directory_symlink(outside, userPath("unzipped"));

    restartModel();
    EXPECT_TRUE(fs::is_empty(importFolder));
    EXPECT_FALSE(fs::exists(userPath("outbox/mail-1.eml.part")));
    EXPECT_FALSE(fs::exists(userPath("cat.3gp.part")));
    EXPECT_EQ(CVFileHelper::readStringFile(userPath("cat.3gp")), "mine");
    EXPECT_FALSE(fs::is_symlink(userPath("unzipped")));
    EXPECT_TRUE(fs::is_directory(userPath("unzipped")));
    EXPECT_EQ(CVFileHelper::readStringFile((outside / "keep.3gp").string()), "someone's");
    fs::remove_all(outside);
}

// A refused lists file leaves no copy of itself in the import folder.
TEST_F(WordListsZipTest, RefusedListsFileLeavesNoCopy) {
    const std::string importFolder = CVAppHelper::getImportPath();
    std::filesystem::create_directories(importFolder);
    const std::string handed = importFolder + "/refused.xml";
    std::ofstream(handed) << "<?xml version=\"1.0\"?><svg/>";
    EXPECT_FALSE(model->didImportFromURL(handed, "text/xml"));
    EXPECT_TRUE(std::filesystem::is_empty(importFolder));
}

// Every start after a parent saved a list: the list the file marks is found
// again without writing the tracing settings before their path is known.
TEST_F(WordListsTest, StartUpWritesNothingBeforeItsPathIsKnown) {
    model->setCurrentWordList(model->getWordLists().at(1));
    model->saveWordListsOnDisk();
    const std::string chosen = model->getCurrentWordList()->getName();
    engine::LogCapture log;
    restartModel();
    EXPECT_FALSE(log.contains("saveTracingSettingsOnDisk cannot write"));
    EXPECT_EQ(model->getCurrentWordList()->getName(), chosen);
}

// The lists are shared, the choice is each user's: a rename by one user is
// followed by every user who chose the list; a deleted list's users fall back.
TEST_F(WordListsTest, RenamedListStaysChosenForEveryUser) {
    ProfilesReports* users = model->getProfilesReports();
    users->addUserAndIsCurrentUser("Ada", false);
    auto select = [&](const std::string& name) {
        const std::vector<std::string> all = users->getUsers();
        const auto found = std::find(all.begin(), all.end(), name);
        ASSERT_NE(found, all.end());
        ASSERT_TRUE(model->loadUserAtIndex(static_cast<int>(found - all.begin())));
    };
    engine::Vector<WordList*>& lists = model->getWordLists();
    ASSERT_GE(lists.size(), 3u);
    const std::string self = users->getCurrentUser();
    select("Ada");
    model->setCurrentWordList(lists.at(1));
    select(self);
    model->setCurrentWordList(lists.at(0));

    model->renameWordList(lists.at(1), "Renamed");
    model->saveWordListsOnDisk();
    EXPECT_EQ(model->getCurrentWordList(), lists.at(0)) << "the user renaming keeps the own list";
    select("Ada");
    EXPECT_EQ(model->getCurrentWordList()->getName(), "Renamed");
    restartModel();
    EXPECT_EQ(model->getCurrentWordList()->getName(), "Renamed");

    WordList* gone = model->getCurrentWordList();
    select(self);
    model->removeWordList(gone);
    model->saveWordListsOnDisk();
    select("Ada");
    EXPECT_EQ(model->getCurrentWordList(), model->getWordLists().front()) << "a deleted list's users get the first";
}

// A lists file above 32 MB is refused before it is read, however little it
// holds; one of 32 MB is read.
TEST_F(WordListsTest, ListsFilesAreReadUpTo32Megabytes) {
    constexpr size_t kMaxBytes = 32u << 20;
    const std::string xml =
        "<?xml version=\"1.0\"?><wordLists><wordList name=\"Big\"><word name=\"big\"/></wordList></wordLists>";
    const std::vector<std::string> before = namesOf(model->getWordLists());
    ASSERT_TRUE(writeText("big.xml", xml + std::string(kMaxBytes + 1 - xml.size(), ' ')));
    EXPECT_FALSE(model->didImportFromURL(userPath("big.xml"), "text/xml"));
    EXPECT_EQ(model->getImportMessage(false).rfind("Sorry, this file is too large", 0), 0u);
    EXPECT_EQ(namesOf(model->getWordLists()), before);
    ASSERT_TRUE(writeText("big.xml", xml + std::string(kMaxBytes - xml.size(), ' ')));
    EXPECT_TRUE(model->didImportFromURL(userPath("big.xml"), "text/xml"));
    EXPECT_EQ(model->getWordLists().front()->getName(), "Big");
}

// The lists file cannot be replaced: the lists in memory stay as the file
// has them, so that nothing shown is lost at the next start.
TEST_F(WordListsTest, ListsStayAsTheFileHasThemWhenTheSaveFails) {
    const std::vector<std::string> before = namesOf(model->getWordLists());
    std::filesystem::remove(userPath("WordLists.xml"));
    std::filesystem::create_directories(userPath("WordLists.xml/in-the-way"));
    RecordingListener* listener = listen();
    EXPECT_FALSE(importText("new;words\n"));
    EXPECT_EQ(listener->events, std::vector<int>{12});
    EXPECT_EQ(namesOf(model->getWordLists()), before);
}

// The platform found nothing to import: the parent is told so.
TEST_F(WordListsTest, NothingToImportIsTold) {
    RecordingListener* listener = listen();
    model->reportNothingToImport();
    EXPECT_EQ(listener->events, std::vector<int>{12});
    EXPECT_EQ(model->getImportMessage(false), "Sorry, there is no file to import.");
    ASSERT_TRUE(importText("new;words\n"));
    EXPECT_EQ(model->getImportMessage(false), "Sorry, there was an error when importing the file.");
}

// A listing that names one recording twice (once with a path): it moves
// once, so that a failed import still puts the user's own back.
TEST_F(WordListsBackupTest, ARecordingListedTwiceIsPutBackOnFailure) {
    side.setHandler(CVJava::kFileHelper, "listFiles", [](const std::vector<engine::JavaValue>&) {
        return engine::JavaValue("../lion.3gp<||>lion.3gp<||>PomalineWordLists.xml<||>");
    });
    std::filesystem::remove(userPath("WordLists.xml"));
    std::filesystem::create_directories(userPath("WordLists.xml/in-the-way"));
    EXPECT_FALSE(importBackup());
    EXPECT_EQ(CVFileHelper::readStringFile(userPath("lion.3gp")), "mine");
    EXPECT_FALSE(leftovers());
}

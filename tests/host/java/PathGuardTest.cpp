// The desktop Java side's folder and file operations refuse paths outside
// the app's own folders, however they are spelt.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "TestFolder.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/LogCapture.h"
#include "engine/java/JavaCall.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopSafeFiles.h"
#include "host/java/DesktopZip.h"

namespace fs = std::filesystem;
using engine::JavaCall;

namespace {

const char* const kSystemHelp = "org.vexa.tools.CVSystemHelp";
// Both macros are JNI type descriptors, joined to the neighbouring literals when compiled: "(" A S
// "I)Z" reads as a method that takes an activity, a string and an int and returns a boolean.
// String constants could not be joined this way, so they have to stay macros.
#define A "Lorg/vexa/cpp/CVAppActivity;"
#define S "Ljava/lang/String;"

// Each test gets its own temporary tree: "writable" and "res" are the app's folders, "outside"
// belongs to someone else, and "writable/escape" is a link that leads there. The Java side
// registered for the test is reached through JavaCall, as the app does it.
class PathGuardTest : public ::testing::Test {
protected:
    // The settings have to be filled before the Java side is built from them, and the side is
    // registered before a test makes its first call.
    void SetUp() override {
        DesktopSettings settings;
        settings.writablePath = folder.file("writable");
        settings.resourcePath = folder.file("res");
        side = std::make_unique<DesktopJavaSide>(settings);
        engine::registerJavaSide(side.get());
        folder.write("outside/precious.txt", "mine");
        folder.write("res/base/sound.wav", "RIFF");
        // Creating "inside" also creates "writable" if it is not there yet, which the link made
        // next needs as its parent.
        fs::create_directories(folder.file("writable/inside"));
        fs::create_symlink(folder.file("outside"), folder.file("writable/escape"));
    }
    // Only a raw pointer was registered, so it is taken back while the side still lives; the
    // fixture's members are destroyed after this.
    void TearDown() override { engine::registerJavaSide(nullptr); }

    // Runs one Java method with the signature and extra arguments it needs, so that a table of
    // cases has to give only a name and a path. The path is always the argument under test: the
    // target for zip, unzip and import, the source for an export.
    bool call(const char* method, const std::string& path) {
        // The name is wrapped in a string so that the text is compared and not the two pointers.
        if (std::string(method) == "clearDirectory") {
            return JavaCall::callStaticBool(kSystemHelp, method, "(" A S "I)Z", activity, path, 0);
        }
        // Here the path is the root and "new" the folder wanted below it, so "writable/inside/."
        // must end up as "writable/inside/new".
        if (std::string(method) == "createSubFolders") {
            return JavaCall::callStaticBool(kSystemHelp, method, "(" A S S "I)Z", activity, path, "new", 0);
        }
        // Both methods get a valid source inside the writable folder, so a refusal can come only
        // from the path under test. The files a.txt and a.zip stay behind in "writable", and a
        // later step of TheAppsOwnFoldersStillWork deletes that a.txt.
        if (std::string(method) == "unzipFilePaths" || std::string(method) == "zipFilePaths") {
            const std::string source = folder.write("writable/a.txt", "a");
            const std::string zip = folder.file("writable/a.zip");
            JavaCall::callStaticBool(kSystemHelp, "zipFilePaths", "(" A S S ")Z", activity, source, zip);
            // An unzip reads the archive just made, a zip reads the plain file; in both cases the
            // path under test is where the result goes.
            const std::string from = std::string(method) == "unzipFilePaths" ? zip : source;
            return JavaCall::callStaticBool(kSystemHelp, method, "(" A S S ")Z", activity, from, path);
        }
        if (std::string(method) == "exportFile") {
            return JavaCall::callStaticBool(kSystemHelp, method, "(" A S S ")Z", activity, path, "audio/wav");
        }
        // The boolean of importFile tells only that there was a file to pick, not that it was
        // taken, so the answer given to the app is used instead.
        if (std::string(method) == "importFile") return importTaken(folder.write("picked.txt", "picked"), path);
        return JavaCall::callStaticBool(kSystemHelp, method, "(" A S ")Z", activity, path);
    }

    // Whether an import of `picked` into the folder reached the app as a
    // file to read (a refused one is answered without a type).
    bool importTaken(const std::string& picked, const std::string& into) {
        // Three outcomes have to be told apart: "none" means that the app was never answered, an
        // empty type means a refused import, and anything else a file that was taken.
        std::string answeredType = "none";
        DesktopNatives natives;
        natives.didImport = [&](const std::string&, const std::string& type) { answeredType = type; };
        side->setNatives(natives);
        side->setImportFile(picked);
        const bool found = JavaCall::callStaticBool(kSystemHelp, "importFile", "(" A S ")Z", activity, into);
        // The answer comes through the engine's queue, so the queue has to run while the natives
        // are still set.
        engine::EngineQueue::runPending();
        // The callback refers to a local variable of this method and must not outlive it.
        side->setNatives({});
        EXPECT_TRUE(found) << "a file was there to pick";
        EXPECT_NE(answeredType, "none") << "every picked file is answered";
        return !answeredType.empty() && answeredType != "none";
    }

    // The folder is declared first and therefore destroyed last, after the side that works in it.
    // There is no real activity in these tests: the object handed over merely wraps the folder's
    // address.
    TestFolder folder;
    std::unique_ptr<DesktopJavaSide> side;
    const engine::JavaObject activity{&folder};
};

}  // namespace

// Each refused call must return false and leave a line in the log, and afterwards the files it
// aimed at must be unchanged.
TEST_F(PathGuardTest, OperationsOutsideTheAppsFoldersAreRefusedAndLogged) {
    // The same folder is spelt in three ways. In the second, "inside/.." is "writable" and the
    // next ".." is the test folder, so it ends at "outside" although the text begins with an
    // allowed folder. The third has no ".." at all and gets there through the link.
    const std::string outside = folder.file("outside");
    const std::string sneaky = folder.file("writable/inside/../../outside");
    const std::string linked = folder.file("writable/escape");
    const struct {
        const char* method;
        std::string path;
    } cases[] = {
        {"clearDirectory", outside},  {"clearDirectory", sneaky},        {"clearDirectory", linked},
        {"deleteFile", outside + "/precious.txt"}, {"deleteFile", linked + "/precious.txt"},
        {"deleteFile", folder.file("res/base/sound.wav")},  // resources are for reading only
        {"createSubFolders", sneaky}, {"unzipFilePaths", linked}, {"zipFilePaths", outside + "/new.zip"},
        {"importFile", linked},       {"exportFile", outside + "/precious.txt"}, {"deleteFile", ""},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that the refusal logged for one case cannot satisfy the
        // check of the next.
        engine::LogCapture log;
        EXPECT_FALSE(call(c.method, c.path)) << c.method << " " << c.path;
        EXPECT_TRUE(log.contains(std::string("DesktopJavaSide::") + c.method + " refused")) << c.method << " " << c.path;
    }
    // A false return does not prove that nothing happened, so the contents are compared too.
    EXPECT_EQ(TestFolder::read(outside + "/precious.txt"), "mine");
    EXPECT_EQ(TestFolder::read(folder.file("res/base/sound.wav")), "RIFF");
    // The one entry is precious.txt. A "new" folder, a new.zip or an imported picked.txt that had
    // slipped through would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
}

// The counterpart of the refusals: a guard that refused everything would pass the test above. The
// steps build on each other, so their order matters: the folder made first is what clearDirectory
// removes, and the imported file is what deleteFile deletes.
TEST_F(PathGuardTest, TheAppsOwnFoldersStillWork) {
    EXPECT_TRUE(call("createSubFolders", folder.file("writable/inside/.")));
    EXPECT_TRUE(fs::is_directory(folder.file("writable/inside/new")));
    EXPECT_TRUE(call("clearDirectory", folder.file("writable/inside")));
    // The folder itself has to survive the clearing: is_empty throws for a path that does not
    // exist.
    EXPECT_TRUE(fs::is_empty(folder.file("writable/inside")));
    // The sharable path ends with a slash, so names are appended to it directly.
    EXPECT_TRUE(call("unzipFilePaths", side->sharablePath() + "unzipped"));
    EXPECT_EQ(TestFolder::read(side->sharablePath() + "unzipped/a.txt"), "a");
    EXPECT_TRUE(call("exportFile", folder.file("res/base/sound.wav"))) << "resources may be read";
    EXPECT_TRUE(call("importFile", folder.file("writable/inside")));
    // The import keeps the picked file's own name, which is why it can be deleted as picked.txt.
    EXPECT_TRUE(call("deleteFile", folder.file("writable/inside/picked.txt")));
    // ".." after a link leaves the link's target: here back into the app's folder.
    EXPECT_TRUE(call("deleteFile", folder.file("writable/escape/../writable/a.txt")));
    // The file was left by the zip step above. "escape" leads to "outside", whose parent is the
    // test folder, so the path means writable/a.txt. Had "escape/.." been cut out as text, the
    // path would have meant writable/writable/a.txt, and this file would still be here.
    EXPECT_FALSE(fs::exists(folder.file("writable/a.txt")));
}

// Every element of a path is checked, not only the root: a link inside the
// app's folders that points outside is never followed, whatever operation
// meets it.
TEST_F(PathGuardTest, LinksOnTheWayAreNeverFollowed) {
    // One log capture spans all the steps of this test, as the message is looked for only at the
    // end.
    const std::string outside = folder.file("outside");
    const std::string writable = folder.file("writable");
    engine::LogCapture log;

    // createSubFolders(root, "escape/made"): only the root was checked.
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "createSubFolders", "(" A S S "I)Z", activity, writable,
                                          "escape/made", 0));
    // Had the link been followed, the new folder would have appeared here.
    EXPECT_FALSE(fs::exists(outside + "/made"));

    // unzip of "escape/sub/x.txt" into a folder where "escape" is that link.
    const std::string source = folder.write("writable/stage/x.txt", "x");
    const std::string zip = folder.file("writable/nested.zip");
    // The archive is made by a direct call to DesktopZip. It holds the file under its bare name,
    // x.txt, and not under "stage/x.txt".
    ASSERT_TRUE(DesktopZip::zipFiles({source}, zip));
    fs::create_directories(folder.file("writable/unzipped"));
    // The link stands exactly where the entry x.txt has to go, so writing through it would hit the
    // outside folder.
    fs::create_symlink(outside, folder.file("writable/unzipped/x.txt"));
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "unzipFilePaths", "(" A S S ")Z", activity, zip,
                                          folder.file("writable/unzipped")));
    // The link is not replaced by the unpacked file either: a refused archive leaves the target as
    // it was.
    EXPECT_TRUE(fs::is_symlink(folder.file("writable/unzipped/x.txt")));
    // Now the link is in the middle of the target path. Its last part, "sub", does not exist yet,
    // so following the link would show as a new folder outside.
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "unzipFilePaths", "(" A S S ")Z", activity, zip,
                                          folder.file("writable/escape/sub")));
    EXPECT_FALSE(fs::exists(outside + "/sub"));

    // A "<file>.part" planted as a link to an outside file.
    fs::create_directories(folder.file("writable/import"));
    // An import is written to "picked.txt.part" before it gets its final name. If that name were
    // opened for writing through this link, "mine" would be overwritten with "picked", though no
    // path given by the caller mentions the outside file.
    fs::create_symlink(outside + "/precious.txt", folder.file("writable/import/picked.txt.part"));
    EXPECT_FALSE(importTaken(folder.write("picked.txt", "picked"), folder.file("writable/import")));
    // The failed import must not leave a file under the final name.
    EXPECT_FALSE(fs::exists(folder.file("writable/import/picked.txt")));
    EXPECT_EQ(TestFolder::read(outside + "/precious.txt"), "mine");
    EXPECT_TRUE(log.contains("no regular file"));
}

// Reading is guarded like writing: what may go into an archive, which archive may be opened, and
// what the file helper tells about a path.
TEST_F(PathGuardTest, ReadsAndListingsAnswerOnlyForTheAppsFolders) {
    const std::string outside = folder.file("outside");
    const std::string zip = folder.file("writable/mine.zip");
    // The list joins an allowed file and an outside one with the separator "<||>". One bad path
    // refuses the whole call, so no archive with just the allowed file may appear.
    const std::string list = folder.write("writable/a.txt", "a") + "<||>" + outside + "/precious.txt";
    const std::string sig = "(" A S S ")Z";
    engine::LogCapture log;
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "zipFilePaths", sig, activity, list, zip));
    // The log names the path that was refused, not the whole list.
    EXPECT_TRUE(log.contains("zipFilePaths refused " + outside));
    EXPECT_FALSE(fs::exists(zip));

    const std::string outsideZip = folder.file("outside.zip");
    // DesktopZip is called directly because the Java side would refuse to write an archive here.
    ASSERT_TRUE(DesktopZip::zipFiles({folder.file("writable/a.txt")}, outsideZip));
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "unzipFilePaths", sig, activity, outsideZip,
                                          folder.file("writable/out")));
    EXPECT_TRUE(log.contains("unzipFilePaths refused " + outsideZip));
    side->setImportFile(outsideZip);  // the file the user picked may come from anywhere
    // The same call as the one refused above. Between the two only the picked file was set, so
    // that alone opens the way for this archive.
    EXPECT_TRUE(JavaCall::callStaticBool(kSystemHelp, "unzipFilePaths", sig, activity, outsideZip,
                                         folder.file("writable/out")));
    EXPECT_EQ(TestFolder::read(folder.file("writable/out/a.txt")), "a");

    const char* fileHelper = "org.vexa.cvutil.CVFileHelper";
    // The file does exist; a refused path is answered like a missing one, so the caller learns
    // nothing about it.
    EXPECT_FALSE(JavaCall::callStaticBool(fileHelper, "fileExists", "(" S ")Z", outside + "/precious.txt"));
    EXPECT_FALSE(JavaCall::callStaticBool(fileHelper, "fileExists", "(" S ")Z", folder.file("writable/escape/precious.txt")));
    EXPECT_TRUE(JavaCall::callStaticBool(fileHelper, "fileExists", "(" S ")Z", folder.file("writable/a.txt")));
    // A refused listing gives an empty string, and only the log tells it from an empty folder.
    for (const char* method : {"listFiles", "listDirectory", "listFileAndDirectory"}) {
        EXPECT_EQ(JavaCall::callStaticString(fileHelper, method, "(" S ")" S, outside), "") << method;
        EXPECT_TRUE(log.contains(std::string(method) + " refused")) << method;
    }
    EXPECT_EQ(JavaCall::callStaticString(fileHelper, "listFiles", "(" S ")" S, folder.file("writable/out")), "a.txt");
}

// The app's own folders are checked like every other element: a link found
// where the app keeps its sharable folder or its outbox is replaced by a real
// folder (the link removed, never what it points to), so that nothing of an
// import, an export or the log lands outside and nothing outside is cleared.
TEST_F(PathGuardTest, LinksInPlaceOfTheAppsFoldersAreReplacedNotFollowed) {
    // The links are put in place after the side was built, so this shows that the folders are
    // looked at again when they are used and not only at the start.
    const std::string outside = folder.file("outside");
    const std::string writable = side->writablePath();
    folder.write("outside/sub/other.txt", "theirs");
    // The real folders have to go first, because a link cannot be created under a name that is
    // taken.
    fs::remove_all(writable + "sharable");
    fs::remove_all(writable + "outbox");
    fs::create_directory_symlink(outside, writable + "sharable");
    fs::create_directory_symlink(folder.file("outside/sub"), writable + "outbox");
    engine::LogCapture log;

    // The call succeeds, but on the real folder that took the link's place. The checks on
    // precious.txt and other.txt below show that the link's target was not cleared.
    EXPECT_TRUE(call("clearDirectory", writable + "sharable"));
    EXPECT_TRUE(importTaken(folder.write("picked.txt", "picked"), writable + "sharable"));
    // Both this line and the export below end up in the outbox, as log.txt and picked.txt, so
    // neither may find the link there.
    side->logAction("a line");
    EXPECT_TRUE(call("exportFile", writable + "sharable/picked.txt"));

    for (const char* name : {"sharable", "outbox"}) {
        EXPECT_FALSE(fs::is_symlink(writable + name)) << name;
        EXPECT_TRUE(fs::is_directory(writable + name)) << name;
    }
    // The message gives the folder with its trailing slash, the form in which the side keeps the
    // path.
    EXPECT_TRUE(log.contains("a link stood in place of " + writable + "sharable/"));
    EXPECT_EQ(TestFolder::read(writable + "sharable/picked.txt"), "picked");
    EXPECT_EQ(TestFolder::read(writable + "outbox/picked.txt"), "picked");
    EXPECT_NE(TestFolder::read(writable + "outbox/log.txt").find("a line"), std::string::npos);
    EXPECT_EQ(TestFolder::read(outside + "/precious.txt"), "mine");
    EXPECT_EQ(TestFolder::read(outside + "/sub/other.txt"), "theirs");
    // Two entries are expected here, precious.txt and "sub", and one in "sub", other.txt: nothing
    // was added and nothing removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(outside + "/sub"), fs::directory_iterator()), 1);
}

TEST_F(PathGuardTest, TheLogIsNeverWrittenThroughALink) {
    const std::string outbox = side->outboxPath();
    // The outbox itself is a real folder this time; only the log file's name is a link. Appending
    // through it would add the line to precious.txt.
    fs::create_symlink(folder.file("outside/precious.txt"), outbox + "log.txt");
    engine::LogCapture log;
    side->logAction("a line");
    EXPECT_EQ(TestFolder::read(folder.file("outside/precious.txt")), "mine");
    // The message starts with a line break because an error has to begin a line of its own in the
    // log.
    EXPECT_TRUE(log.contains("\n## CVERROR::DesktopJavaSide::logAction can not open " + outbox + "log.txt"));
}

// The inbox gives only regular files that are no links; a picked file that
// is no regular one (a FIFO would block the engine's thread for ever, a
// folder) and an import folder that is a link are answered as failed
// imports, so that the app says so.
TEST_F(PathGuardTest, OnlyRegularFilesAreImported) {
    const std::string inbox = side->inboxPath();
    const std::string into = side->sharablePath() + "import";
    fs::create_directories(into);
    // The link is the only entry in the inbox for now, so an import that finds something can only
    // have followed it.
    fs::create_symlink(folder.file("outside/precious.txt"), inbox + "newest.xml");
    side->setImportFile("");
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "importFile", "(" A S ")Z", activity, into))
        << "a link in the inbox is no file to import";
    folder.write("writable/inbox/older.xml", "<wordLists/>");
    // The file is dated an hour back, which makes the link's target the newer of the two. If links
    // counted, a choice by date would fall on precious.txt instead of this file.
    fs::last_write_time(inbox + "older.xml", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::string taken;
    DesktopNatives natives;
    // Only the path is kept, to see which of the two entries was imported.
    natives.didImport = [&](const std::string& path, const std::string&) { taken = path; };
    side->setNatives(natives);
    EXPECT_TRUE(JavaCall::callStaticBool(kSystemHelp, "importFile", "(" A S ")Z", activity, into));
    engine::EngineQueue::runPending();
    EXPECT_EQ(taken, into + "/older.xml");

    const std::string fifo = folder.file("pipe.xml");
    // Nobody writes to the other end of the FIFO, so an import that simply opened it for reading
    // would wait here and the test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(folder.file("a-folder.xml"));
    // The import folder is inside the sharable folder, but the link leads out of it.
    fs::create_directory_symlink(folder.file("outside"), folder.file("writable/sharable/linked"));
    // Each case has one thing wrong: the first two pair a bad file with a good folder, the third a
    // good file with a linked folder.
    const struct {
        const char* what;
        std::string picked;
        std::string into;
    } refused[] = {
        {"a FIFO", fifo, into},
        {"a folder", folder.file("a-folder.xml"), into},
        {"an import folder that is a link", folder.write("picked.txt", "picked"), side->sharablePath() + "linked"},
    };
    for (const auto& c : refused) {
        engine::LogCapture log;
        // importTaken also checks that the app was answered, so a refusal that stayed silent fails
        // here too.
        EXPECT_FALSE(importTaken(c.picked, c.into)) << c.what;
        EXPECT_TRUE(log.contains("\n## CVERROR::")) << c.what;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.file("outside")), fs::directory_iterator()), 1);
}

// "…/app2" lies beside "…/app", not inside it.
TEST_F(PathGuardTest, ASiblingWithALongerNameIsOutside) {
    // The trailing slash is cut off before the "2" is added: ".../writable/" becomes
    // ".../writable2". A comparison of the leading text without that slash would take it for the
    // app's folder.
    const std::string app = side->writablePath();
    const std::string sibling = app.substr(0, app.size() - 1) + "2";
    folder.write(fs::path(sibling).filename().string() + "/kept.txt", "kept");
    engine::LogCapture log;
    EXPECT_FALSE(call("clearDirectory", sibling));
    EXPECT_FALSE(call("deleteFile", sibling + "/kept.txt"));
    EXPECT_EQ(TestFolder::read(sibling + "/kept.txt"), "kept");
    EXPECT_TRUE(log.contains("clearDirectory refused " + sibling));
}

// The check and the opening are apart: a link planted after the path was
// checked is still refused by the opening, element by element.
TEST_F(PathGuardTest, ALinkPlantedAfterTheCheckIsNotFollowed) {
    // Neither "made" nor "later" exists yet. The check accepts such a path, and that leaves room
    // for the link planted below.
    const std::string target = side->writablePath() + "made/later";
    const auto owned = side->resolveOwned(target, DesktopJavaSide::PathUse::WRITE, "test");
    // An assertion that ends the test, because the value is read further down.
    ASSERT_TRUE(owned.has_value());
    fs::create_directory_symlink(folder.file("outside"), side->writablePath() + "made");
    // The folder behind the link must exist; otherwise the opening could fail merely because
    // "later" is missing, and the test would prove nothing.
    fs::create_directories(folder.file("outside/later"));
    const DesktopSafeFiles::Folder root = DesktopSafeFiles::openTrusted(owned->root);
    // The path is opened below the root part by part, so "made" is met as a link and refused. This
    // must hold for both values of the last argument.
    EXPECT_FALSE(DesktopSafeFiles::openBelow(root, owned->relative, false).isOpen());
    EXPECT_FALSE(DesktopSafeFiles::openBelow(root, owned->relative, true).isOpen());
    // A folder that did not open is passed on to the writing, which must fail as well. The
    // callback would report success, so the false cannot come from it.
    EXPECT_FALSE(DesktopSafeFiles::writeFile(DesktopSafeFiles::openBelow(root, owned->relative, true), "x.txt",
                                             [](int) { return true; }));
    EXPECT_FALSE(fs::exists(folder.file("outside/later/x.txt")));
}

// A backup whose recording is a link to a file outside is refused, and the
// person at the desktop is told, not left with nothing.
TEST_F(PathGuardTest, RefusedShareIsTold) {
    std::vector<std::string> notices;
    DesktopNatives natives;
    natives.showNotice = [&](const std::string& format, const std::string&) { notices.push_back(format); };
    side->setNatives(natives);
    const std::string writable = side->writablePath();
    // The link has the name of an ordinary recording inside the app's folder; only its target
    // gives it away.
    fs::create_symlink(folder.file("outside/precious.txt"), writable + "cat.3gp");
    const std::string zip = side->sharablePath() + "backup.pmlists";
    engine::LogCapture log;
    // The list also ends with a separator after its last path, and the refusal logged must still
    // name cat.3gp.
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "zipFilePaths", "(" A S S ")Z", activity,
                                          folder.write("writable/lists.xml", "<wordLists/>") + "<||>" + writable +
                                              "cat.3gp<||>",
                                          zip));
    // The archive was refused, so there is nothing to export. The two failed calls together must
    // give one notice, not two.
    EXPECT_FALSE(call("exportFile", zip));
    engine::EngineQueue::runPending();
    EXPECT_TRUE(log.contains("\n## CVERROR::DesktopJavaSide::zipFilePaths refused " + writable + "cat.3gp"));
    ASSERT_EQ(notices.size(), 1u);
    // A search that may match only at position 0, which makes this a test of how the text begins.
    EXPECT_EQ(notices[0].rfind("Sorry", 0), 0u) << notices[0];
}

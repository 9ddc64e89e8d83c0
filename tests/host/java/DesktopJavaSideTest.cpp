#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "TestFolder.h"
#include "engine/base/EngineQueue.h"
#include "engine/java/JavaCall.h"
#include "host/java/DesktopFiles.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopMail.h"

namespace fs = std::filesystem;
using engine::JavaCall;
using engine::JavaObject;

namespace {

const char* const kSystemHelp = "org.vexa.tools.CVSystemHelp";
const char* const kServices = "org.vexa.cvutil.CVServices";
const char* const kPathHelp = "org.vexa.cvutil.CVPathHelp";
const char* const kFileHelper = "org.vexa.cvutil.CVFileHelper";
#define A "Lorg/vexa/cpp/CVAppActivity;"
#define C "Landroid/content/Context;"
#define S "Ljava/lang/String;"

class DesktopJavaSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineQueue::clear();
        DesktopSettings settings;
        settings.writablePath = folder.file("writable");
        // Language and country both come from this one string: fr before the underscore, CH after
        // it.
        settings.locale = "fr_CH.UTF-8";
        side = std::make_unique<DesktopJavaSide>(settings);
        engine::registerJavaSide(side.get());
    }
    void TearDown() override {
        // Must come before the side member is destroyed, since the registration holds a plain
        // pointer to it. The queue is cleared next, so callbacks that refer to a finished test's
        // locals are dropped.
        engine::registerJavaSide(nullptr);
        engine::EngineQueue::clear();
    }

    TestFolder folder;
    std::unique_ptr<DesktopJavaSide> side;
    // Any non-null address will do as the activity handle; the folder's is simply at hand.
    const JavaObject activity{&folder};
};

TEST_F(DesktopJavaSideTest, FoldersAndDeviceAnswers) {
    // The setting was given without a final slash, but the answers carry one, and callers append
    // file names directly to it.
    const std::string writable = folder.file("writable") + "/";
    EXPECT_EQ(JavaCall::callStaticString(kPathHelp, "userDirectory", "(" C ")" S, activity), writable);
    EXPECT_EQ(JavaCall::callStaticString(kPathHelp, "getSharablePath", "(" C ")" S, activity), writable + "sharable/");
    // Nothing in the test made this folder, so asking for the path must also create it.
    EXPECT_TRUE(fs::is_directory(writable + "sharable"));
    EXPECT_EQ(JavaCall::callStaticString(kPathHelp, "packageName", "(" C ")" S, activity), "org.vexa.cursive");
    EXPECT_EQ(JavaCall::callStaticString("org.vexa.cvutil.CVHelp", "fileSep", "()" S), "/");
    EXPECT_GT(JavaCall::callStaticInt(kPathHelp, "megaFreeOnStorage", "(" S ")I", writable), 0);
    EXPECT_FALSE(JavaCall::callStaticString(kPathHelp, "deviceInfos", "()" S).empty());
    // The country is answered in lower case although the locale spells it CH.
    EXPECT_EQ(JavaCall::callStaticString(kSystemHelp, "getUserCountry", "(" A ")" S, activity), "ch");
    EXPECT_EQ(side->language(), "fr");
    // The plain C locale names neither language nor country, so the defaults en and us apply.
    side->setLocale("C");
    EXPECT_EQ(side->country(), "us");
    EXPECT_EQ(side->language(), "en");
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "isOnline", "(" C ")Z", activity));
    side->setOnline(true);
    EXPECT_TRUE(JavaCall::callStaticBool(kSystemHelp, "isOnline", "(" C ")Z", activity));
}

TEST_F(DesktopJavaSideTest, ListingsAreJoined) {
    // Files and folders are created in reverse order on purpose, so the expected lists show
    // sorting and not creation order.
    folder.write("writable/dir/b.txt", "b");
    folder.write("writable/dir/a.xml", "a");
    fs::create_directories(folder.file("writable/dir/sub2"));
    fs::create_directories(folder.file("writable/dir/sub1"));
    const std::string dir = folder.file("writable/dir");
    EXPECT_EQ(JavaCall::callStaticString(kFileHelper, "listFiles", "(" S ")" S, dir), "a.xml<||>b.txt");
    EXPECT_EQ(JavaCall::callStaticString(kFileHelper, "listDirectory", "(" S ")" S, dir), "sub1<||>sub2");
    EXPECT_EQ(JavaCall::callStaticString(kFileHelper, "listFileAndDirectory", "(" S ")" S, dir),
              "a.xml<||>b.txt<||>sub1<||>sub2");
    // A folder that does not exist lists as empty, the same answer an existing folder without
    // files would give by joining no names.
    EXPECT_EQ(JavaCall::callStaticString(kFileHelper, "listFiles", "(" S ")" S, folder.file("writable/none")), "");
    EXPECT_TRUE(JavaCall::callStaticBool(kFileHelper, "fileExists", "(" S ")Z", dir + "/a.xml"));
    EXPECT_FALSE(JavaCall::callStaticBool(kFileHelper, "fileExists", "(" S ")Z", dir + "/c.xml"));
}

TEST_F(DesktopJavaSideTest, FolderActions) {
    const std::string root = folder.file("writable/root");
    // The root itself does not exist yet either, so the call has to create the parents along with
    // the subfolder.
    EXPECT_TRUE(JavaCall::callStaticBool(kSystemHelp, "createSubFolders", "(" A S S "I)Z", activity, root, "export", 0));
    folder.write("writable/root/export/old.txt", "old");
    folder.write("writable/root/export/deep/old.txt", "old");
    // The link points out of the folder about to be cleared, at a file written on the next line.
    // Creating a link does not need its target to exist.
    fs::create_symlink(folder.file("writable/keep.txt"), folder.file("writable/root/export/link"));
    folder.write("writable/keep.txt", "kept");
    // The signature must still end in Z because it is part of the method's identity; the void call
    // just drops the result.
    JavaCall::callStaticVoid(kSystemHelp, "clearDirectory", "(" A S "I)Z", activity, root + "/export", 0);
    // Clearing empties the folder, nested folders included, but keeps the folder itself.
    EXPECT_TRUE(fs::is_directory(root + "/export"));
    EXPECT_TRUE(fs::is_empty(root + "/export"));
    EXPECT_EQ(TestFolder::read(folder.file("writable/keep.txt")), "kept");  // only the link went
    // This name would climb to writable/up, outside the given root, so it is refused and the next
    // check shows that nothing was created.
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "createSubFolders", "(" A S S "I)Z", activity, root, "../up", 0));
    EXPECT_FALSE(fs::exists(folder.file("writable/up")));
    EXPECT_TRUE(JavaCall::callStaticBool(kSystemHelp, "deleteFile", "(" A S ")Z", activity, folder.file("writable/keep.txt")));
    EXPECT_FALSE(fs::exists(folder.file("writable/keep.txt")));
    // Deleting a file that is already gone answers false, so true means that something was really
    // removed.
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "deleteFile", "(" A S ")Z", activity, folder.file("writable/keep.txt")));
}

TEST(DesktopFilesTest, UpperCaseAsJava) {
    // Upper case can change the length: the sharp s and the ligature each become two letters, so a
    // character-for-character mapping would not do. The final sigma maps to the ordinary capital.
    // The literal is split before "e" because a hex escape swallows every hex digit after it, and
    // "\x9fe" would be read as one escape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "ABC"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89"},          // été
        {"stra\xc3\x9f" "e", "STRASSE"},                      // straße
        {"\xc5\x93uvre \xc3\xa7\xc3\xa0", "\xc5\x92UVRE \xc3\x87\xc3\x80"},  // œuvre çà
        {"\xef\xac\x81n", "FIN"},                             // ﬁ ligature
        {"\xce\xb1\xce\xb2\xcf\x82", "\xce\x91\xce\x92\xce\xa3"},  // αβς
        {"\xe3\x81\x82 1?", "\xe3\x81\x82 1?"},               // kana and signs unchanged
    };
    for (const auto& [text, upper] : cases) EXPECT_EQ(DesktopFiles::toUpper(text), upper) << text;
}

// --- MIME reading for the outbox tests ---

std::string decodeBase64(const std::string& text) {
    // Collects 6 bits per character and emits a byte once 8 are there. For "TW", 19 and 22 give 19
    // * 64 + 22 = 1238 with 12 bits held; shifting right by 4 leaves 77, the letter M, and 4 bits
    // wait for the next character. Line breaks and "=" padding are skipped, and bits left over at
    // the end are dropped.
    std::string out;
    int bits = 0;
    unsigned value = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else continue;
        // Old high bits fall off the unsigned value on long input, which does no harm, as at most
        // 6 bits are still wanted from earlier characters.
        value = (value << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

std::string decodeQuotedPrintable(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "=" at the end of a line is a soft break and disappears with its line end. This test
        // has to come before the hex case, where stoi would throw on the CR LF pair.
        if (text[i] == '=' && i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') {
            i += 2;
        } else if (text[i] == '=' && i + 2 < text.size()) {
            // Two hex digits give one byte, so "=C3=A9" becomes the two UTF-8 bytes of é. Adding 2
            // here and 1 in the loop passes all three characters.
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct MimePart {
    std::map<std::string, std::string> headers;
    std::string body;
};

// Headers run up to the first blank line and the body is everything after it. It serves for the
// whole message and for each part, since both have the same layout. A header name that occurs
// twice keeps its last value.
MimePart parsePart(const std::string& text) {
    MimePart part;
    const size_t end = text.find("\r\n\r\n");
    size_t start = 0;
    while (start < end) {
        size_t line = text.find("\r\n", start);
        std::string header = text.substr(start, line - start);
        // A line starting with a space or tab continues the header before it. The CR LF is removed
        // and the white space stays, so "a", line end, " b" reads as "a b". For the last header,
        // line equals end, which stops the loop at the blank line.
        while (line < end && (text[line + 2] == ' ' || text[line + 2] == '\t')) {  // folded
            const size_t next = text.find("\r\n", line + 2);
            header += text.substr(line + 2, next - line - 2);
            line = next;
        }
        const size_t colon = header.find(':');
        // Skips the colon and the one space after it.
        part.headers[header.substr(0, colon)] = header.substr(colon + 2);
        start = line + 2;
    }
    part.body = end == std::string::npos ? "" : text.substr(end + 4);
    return part;
}

// Text before the first marker is ignored, and a marker followed by "--" closes the list.
std::vector<MimePart> splitMultipart(const std::string& body, const std::string& boundary) {
    std::vector<MimePart> parts;
    const std::string marker = "--" + boundary;
    size_t at = body.find(marker);
    while (at != std::string::npos) {
        const size_t start = at + marker.size();
        if (body.compare(start, 2, "--") == 0) break;
        // The line end before a marker belongs to the marker and not to the part, so it is
        // searched for together with it and kept out of the body. Otherwise every decoded text
        // would end in an extra CR LF.
        const size_t next = body.find("\r\n" + marker, start);
        parts.push_back(parsePart(body.substr(start + 2, next - start - 2)));
        // Steps over that CR LF so that the next round starts exactly on the marker.
        at = next == std::string::npos ? next : next + 2;
    }
    return parts;
}

// Gives an empty string when nothing matches. A second match fails the test, because directory
// order is unspecified and the choice between two would be arbitrary.
std::string onlyFileWithExtension(const std::string& folder, const std::string& extension) {
    std::string found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == extension) {
            EXPECT_TRUE(found.empty()) << "several " << extension;
            found = entry.path().string();
        }
    }
    return found;
}

TEST_F(DesktopJavaSideTest, ReportMailIsAValidMimeMessage) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The counter wraps at 256, so every byte value occurs, including zero, CR and LF; an
    // attachment handled as text would not survive the comparison.
    for (int i = 0; i < 300; ++i) png += static_cast<char>(i);
    const std::string page = folder.write("Zo\xc3\xa9-tracings-p1.png", png);
    // Has both letters that need encoding and a line end that, if copied as it is, would start a
    // header of its own.
    const std::string subject = "Pomaline Tracings \xc3\xa9t\xc3\xa9\r\nBcc: evil@example.com";
    // Picks the hard cases for quoted-printable: non-ASCII letters, a literal "=", a space just
    // before a line end, and bare LF line ends.
    const std::string body = "Bonjour,\nvoici la page de Zo\xc3\xa9 = 100% \nfin";
    ASSERT_TRUE(JavaCall::callStaticBool(kServices, "sendReports", "(" C S S S ")Z", activity, page, subject, body));

    const std::string outbox = folder.file("writable/outbox");
    const std::string message = TestFolder::read(onlyFileWithExtension(outbox, ".eml"));
    const MimePart whole = parsePart(message);
    EXPECT_EQ(whole.headers.count("Bcc"), 0u);  // no header injected through the subject
    EXPECT_EQ(whole.headers.at("MIME-Version"), "1.0");
    EXPECT_TRUE(whole.headers.count("Date"));
    EXPECT_TRUE(whole.headers.count("From"));
    std::string decodedSubject;
    std::string encoded = whole.headers.at("Subject");
    // A long subject is split into several encoded words. The opening mark is 10 characters long,
    // each word is decoded on its own and the bytes are joined; the folding white space between
    // words is not part of the text.
    for (size_t at = encoded.find("=?UTF-8?B?"); at != std::string::npos; at = encoded.find("=?UTF-8?B?", at)) {
        const size_t end = encoded.find("?=", at + 10);
        decodedSubject += decodeBase64(encoded.substr(at + 10, end - at - 10));
        at = end;
    }
    // CR and LF have each become one space, hence the two spaces before "Bcc".
    EXPECT_EQ(decodedSubject, "Pomaline Tracings \xc3\xa9t\xc3\xa9  Bcc: evil@example.com");

    const std::string contentType = whole.headers.at("Content-Type");
    ASSERT_EQ(contentType.rfind("multipart/mixed; boundary=\"", 0), 0u);
    // The text up to and including the opening quote is 27 characters; taking 28 off the size also
    // drops the closing quote.
    const std::string boundary = contentType.substr(27, contentType.size() - 28);
    const std::vector<MimePart> parts = splitMultipart(whole.body, boundary);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].headers.at("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(parts[0].headers.at("Content-Transfer-Encoding"), "quoted-printable");
    // Mail text uses CR LF, so the body's bare line feeds come back as pairs while the space
    // before the second one is kept.
    std::string expectedBody = "Bonjour,\r\nvoici la page de Zo\xc3\xa9 = 100% \r\nfin";
    EXPECT_EQ(decodeQuotedPrintable(parts[0].body), expectedBody);
    EXPECT_EQ(parts[1].headers.at("Content-Type").rfind("image/png; ", 0), 0u);
    EXPECT_NE(parts[1].headers.at("Content-Disposition").find("filename*=UTF-8''Zo%C3%A9-tracings-p1.png"),
              std::string::npos);
    EXPECT_EQ(parts[1].headers.at("Content-Transfer-Encoding"), "base64");
    EXPECT_EQ(decodeBase64(parts[1].body), png);
    // Mail lines may hold at most 998 characters without their line end.
    for (size_t at = 0, next; (next = message.find("\r\n", at)) != std::string::npos; at = next + 2)
        EXPECT_LE(next - at, 998u);

    EXPECT_NE(TestFolder::read(outbox + "/log.txt").find("mail "), std::string::npos);
}

TEST_F(DesktopJavaSideTest, ShareLinksAndMailedFiles) {
    std::vector<std::string> notices;
    DesktopNatives natives;
    // Fills in the first %s only, to get the text a user would see.
    natives.showNotice = [&](const std::string& format, const std::string& value) {
        std::string text = format;
        const size_t at = text.find("%s");
        if (at != std::string::npos) text.replace(at, 2, value);
        notices.push_back(text);
    };
    side->setNatives(natives);
    const std::string file = folder.write("writable/Word Lists.pmlists", "zipbytes");
    EXPECT_TRUE(JavaCall::callStaticBool(kServices, "sendEmailFile", "(" C S S S S ")Z", activity, file,
                                         "application/octet-stream", "", ""));
    JavaCall::callStaticVoid(kSystemHelp, "exportFile", "(" A S S ")Z", activity, file, "application/octet-stream");
    EXPECT_TRUE(JavaCall::callStaticBool(kServices, "openIntentUrl", "(" C S ")Z", activity,
                                         "market://details?id=org.vexa.cursive"));
    const std::string outbox = folder.file("writable/outbox/");
    EXPECT_EQ(TestFolder::read(outbox + "Word Lists.pmlists"), "zipbytes");
    const MimePart mail = parsePart(TestFolder::read(onlyFileWithExtension(outbox, ".eml")));
    // The last two strings of the call were empty, and the mail then has no To header at all, not
    // an empty one.
    EXPECT_EQ(mail.headers.count("To"), 0u);
    const std::string log = TestFolder::read(outbox + "log.txt");
    EXPECT_NE(log.find("export Word Lists.pmlists application/octet-stream"), std::string::npos);
    EXPECT_NE(log.find("open market://details?id=org.vexa.cursive"), std::string::npos);
    // Where a phone shows its dialogs, the desktop says where each file went.
    EXPECT_TRUE(notices.empty()) << "not inside the Java call";
    engine::EngineQueue::runPending();
    // Three calls but two notices: the mail and the export each leave a file to point to, while
    // opening a link is only logged.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].rfind("E-mail written to " + outbox, 0), 0u) << notices[0];
    EXPECT_EQ(notices[1], "Shared: " + outbox + "Word Lists.pmlists");
    // A missing attachment makes the whole call fail.
    EXPECT_FALSE(JavaCall::callStaticBool(kServices, "sendReports", "(" C S S S ")Z", activity,
                                          folder.file("missing.png"), "", ""));
}

TEST_F(DesktopJavaSideTest, ImportTakesTheNewestInboxFileAndAnswersOnTheEngineThread) {
    std::vector<std::pair<std::string, std::string>> imports;
    DesktopNatives natives;
    natives.didImport = [&](const std::string& path, const std::string& type) { imports.emplace_back(path, type); };
    side->setNatives(natives);
    const std::string inbox = side->inboxPath();
    folder.write("writable/inbox/old.txt", "old");
    // Set back a full hour, so which file is newest does not hang on the file system's time
    // resolution.
    fs::last_write_time(inbox + "old.txt", fs::file_time_type::clock::now() - std::chrono::hours(1));
    folder.write("writable/inbox/lists.xml", "<wordLists/>");
    const std::string target = folder.file("writable/import");
    fs::create_directories(target);

    JavaCall::callStaticVoid(kSystemHelp, "importFile", "(" A S ")Z", activity, target);
    EXPECT_TRUE(imports.empty());  // not inside the Java call
    engine::EngineQueue::runPending();
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].first, target + "/lists.xml");
    // The type follows the file name's extension; further down a file holding just "z" is reported
    // as a zip.
    EXPECT_EQ(imports[0].second, "text/xml");
    EXPECT_EQ(TestFolder::read(target + "/lists.xml"), "<wordLists/>");

    // A file named by the host wins over the inbox.
    side->setImportFile(folder.write("given.zip", "z"));
    JavaCall::callStaticVoid(kSystemHelp, "importFile", "(" A S ")Z", activity, target);
    engine::EngineQueue::runPending();
    ASSERT_EQ(imports.size(), 2u);
    EXPECT_EQ(imports[1].second, "application/zip");
}

TEST_F(DesktopJavaSideTest, PermissionsAndSpellCheckAnswerLater) {
    std::vector<std::pair<int, int>> permissions;
    std::vector<std::pair<std::string, int>> words;
    DesktopNatives natives;
    natives.permissionResult = [&](int type, int result) { permissions.emplace_back(type, result); };
    natives.spellCheckerResult = [&](const std::string& word, int result) { words.emplace_back(word, result); };
    side->setNatives(natives);

    JavaCall::callStaticVoid("org.vexa.tools.CVPermHelp", "requestPermission", "(" A "I)I", activity, 0);
    // Changed between two requests while the first answer is still queued. That answer stays 1, so
    // the decision is made at the time of the request and only its delivery waits.
    side->setGrantPermissions(false);
    JavaCall::callStaticVoid("org.vexa.tools.CVPermHelp", "requestPermission", "(" A "I)I", activity, 2);
    JavaCall::callStaticVoid(kSystemHelp, "spellCheck", "(" A S ")Z", activity, "chat");
    EXPECT_TRUE(permissions.empty());
    engine::EngineQueue::runPending();
    EXPECT_EQ(permissions, (std::vector<std::pair<int, int>>{{0, 1}, {2, 0}}));
    EXPECT_EQ(words, (std::vector<std::pair<std::string, int>>{{"chat", 1}}));
    // Type 0 was granted earlier, yet this asks the current setting, which now refuses.
    EXPECT_FALSE(JavaCall::callStaticBool("org.vexa.tools.CVPermHelp", "isPermissionByInt", "(" A "I)Z", activity, 0));
}

TEST_F(DesktopJavaSideTest, OtherGroupsCanRegisterMethods) {
    EXPECT_FALSE(side->hasStaticMethod("org.vexa.tools.CVAudio", "stopMusic", "(" A ")Z"));
    // Class, name and signature together identify a method. The handler receives the activity as
    // an ordinary first argument, so a call without further arguments has a size of 1.
    side->registerMethod("org.vexa.tools.CVAudio", "stopMusic", "(" A ")Z",
                         [](const std::vector<engine::JavaValue>& args) { return engine::JavaValue(args.size() == 1); });
    EXPECT_TRUE(JavaCall::callStaticBool("org.vexa.tools.CVAudio", "stopMusic", "(" A ")Z", activity));
}

}  // namespace

/*
 * Checks the bridge between the C++ code and the Java classes: which class, method, signature and
 * arguments a call uses, what comes back when a call can't be made, and how the activity reference
 * is kept. CVSystem calls work without an activity, whereas CVSystemContext calls need one and put
 * it first among the arguments. Each test therefore starts without an activity, and attach
 * supplies one where it is needed. A recording Java side takes the calls, and CountingReferences
 * takes the place of real references.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/LogCapture.h"
#include "engine/java/RecordingJavaSide.h"
#include "platform/CVString.h"
#include "platform/CVSystem.h"
#include "platform/CVSystemContext.h"

using engine::JavaObject;
using engine::JavaValue;
using engine::RecordingJavaSide;

namespace {

const char* const kSystemHelp = "org.vexa.tools.CVSystemHelp";
const char* const kAudio = "org.vexa.tools.CVAudio";
const char* const kPathHelp = "org.vexa.cvutil.CVPathHelp";
#define A "Lorg/vexa/cpp/CVAppActivity;"
#define C "Landroid/content/Context;"
#define S "Ljava/lang/String;"

// Counts the references the bridge keeps, as a device's JNI would.
class CountingReferences : public CVJavaReferences {
public:
    // The same handle is returned, so tests can compare what the bridge holds with the address
    // they passed in.
    JavaObject newGlobalRef(JavaObject object) override {
        live.insert(object.handle);
        ++made;
        return object;
    }
    void deleteGlobalRef(JavaObject object) override {
        live.erase(object.handle);
        ++dropped;
    }
    // A set holds a handle only once, so two references to the same object would look like one.
    // The two counters show such an imbalance.
    std::set<const void*> live;
    int made = 0;
    int dropped = 0;
};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerJavaSide(&side);
        // Set before any activity, so that each reference taken in the test goes through the
        // counters.
        context()->setReferences(&references);
        engine::LogCapture quiet;
        // The context is shared by the whole process, so an activity left over from elsewhere is
        // removed. Setting a null one is logged, hence the capture above.
        context()->setActivity(JavaObject{});
        context()->setActivityAvailable(false);
    }
    void TearDown() override {
        engine::LogCapture quiet;
        // Must come before the counters are taken away, so that a reference still held is dropped
        // through the same object that made it.
        context()->setActivity(JavaObject{});
        context()->setReferences(nullptr);
        engine::registerJavaSide(nullptr);
    }
    static CVSystemContext* context() { return CVSystemContext::shared(); }
    // Uses the address of a member, which stays valid until TearDown has released the activity.
    void attach() { context()->setActivity(JavaObject{&activityObject}); }

    RecordingJavaSide side;
    CountingReferences references;
    int activityObject = 0;
};

TEST_F(BridgeTest, SystemCallsUseTheirClassesAndSignatures) {
    side.setAnswer("org.vexa.cvutil.CVHelp", "fileSep", JavaValue("/"), "()" S);
    side.setAnswer(kPathHelp, "megaFreeOnStorage", JavaValue(512), "(" S ")I");
    side.setAnswer("org.vexa.cvutil.CVFileHelper", "listFiles", JavaValue("a.xml<||>b.txt"), "(" S ")" S);
    side.setAnswer("org.vexa.cvutil.CVFileHelper", "fileExists", JavaValue(true), "(" S ")Z");
    EXPECT_EQ(CVSystem::folderSeparator(), "/");
    EXPECT_EQ(CVSystem::megaFreeOnStorage("/data"), 512);
    // The list comes back as one string with its separator in place; splitting it is left to the
    // caller.
    EXPECT_EQ(CVSystem::listFiles("/x"), "a.xml<||>b.txt");
    EXPECT_TRUE(CVSystem::fileExists("/x/a.xml"));
    ASSERT_EQ(side.callsTo(kPathHelp, "megaFreeOnStorage").size(), 1u);
    EXPECT_EQ(side.callsTo(kPathHelp, "megaFreeOnStorage")[0].args, std::vector<JavaValue>{JavaValue("/data")});

    // A missing class gives "", false or 0.
    engine::LogCapture log;
    // These methods have no prepared answer, and this Java side does not claim to know every
    // method, so each call falls back to its default and leaves something in the log.
    EXPECT_EQ(CVSystem::externalPath(), "");
    EXPECT_FALSE(CVSystem::isOkToWriteOnExternal());
    EXPECT_EQ(CVSystem::listDirectory("/x"), "");
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(BridgeTest, ConstantStandIns) {
    // The number of calls is compared before and after, which proves that these functions answer
    // by themselves without asking the Java side.
    const size_t before = side.calls().size();
    EXPECT_EQ(CVSystem::systemName(), "Android");
    EXPECT_TRUE(CVSystem::createSubFoldersIOS("/a", "b", false));
    EXPECT_TRUE(CVSystem::unzipFilePathsIOS("/a.zip", "/b"));
    CVSystem::clearDirectoryIOS("/a");
    CVSystem::zipFilePathsIOS("/a", "/b.zip");
    EXPECT_EQ(side.calls().size(), before);
}

TEST(CVStringTest, Utf16) {
    EXPECT_EQ(CVString::utf8ToUtf16("\xc3\xa9"), std::u16string(1, char16_t(0xE9)));
    // Above U+FFFF two units are needed. 0x1F600 minus 0x10000 is 0xF600; its upper ten bits,
    // 0x3D, added to 0xD800 give 0xD83D, and its lower ten, 0x200, added to 0xDC00 give 0xDE00.
    const std::u16string pair = CVString::utf8ToUtf16("\xf0\x9f\x98\x80");  // U+1F600
    EXPECT_EQ(pair, (std::u16string{char16_t(0xD83D), char16_t(0xDE00)}));
    EXPECT_EQ(CVString::utf16ToUtf8(pair), "\xf0\x9f\x98\x80");
    // One character each of one, two, three and four bytes, so the way there and back covers every
    // length UTF-8 has.
    const std::string mixed = "a\xc3\xa9\xe3\x81\x82\xf4\x8f\xbf\xbf";  // up to U+10FFFF
    EXPECT_EQ(CVString::utf16ToUtf8(CVString::utf8ToUtf16(mixed)), mixed);
    // The byte 0xFF can't occur in valid UTF-8. It becomes one replacement character, and the text
    // before it is kept.
    EXPECT_EQ(CVString::utf8ToUtf16("a\xff"), (std::u16string{u'a', char16_t(0xFFFD)}));
    // Half a pair on its own is replaced by U+FFFD, which is EF BF BD in UTF-8, and the b after it
    // survives. The expected literal is split because b is a hex digit and would be read as part
    // of the escape.
    EXPECT_EQ(CVString::utf16ToUtf8(std::u16string{char16_t(0xD800), u'b'}), "\xef\xbf\xbd" "b");
}

TEST_F(BridgeTest, ToUpperAsksTheJavaSide) {
    // One letter becomes two here, so the result is longer than the input and can't be had by
    // changing letter by letter.
    side.setAnswer("org.vexa.cvutil.CVStringHelp", "toUpper", JavaValue("STRASSE"), "(" S ")" S);
    EXPECT_EQ(CVString::toUpper("stra\xc3\x9f" "e"), "STRASSE");
}

TEST_F(BridgeTest, WithoutAnActivityNothingIsCalled) {
    // The Java side would accept any call, so an empty record at the end means that the missing
    // activity stopped it, not a missing method.
    side.setKnowsEveryMethod(true);
    engine::LogCapture log;
    CVSystemContext* c = context();
    EXPECT_FALSE(c->isOnline());
    EXPECT_EQ(c->packageName(), "");
    EXPECT_EQ(c->getSharablePath(), "");
    EXPECT_EQ(c->tmpSoundPath(), "");
    // Not all defaults are empty or false: the country falls back to us, and a microphone is
    // assumed to be there.
    EXPECT_EQ(c->getUserCountry(), "us");
    EXPECT_TRUE(c->hasMicrophone());
    EXPECT_EQ(c->durationForFile("a.3gp", true), 0);
    EXPECT_FALSE(c->createSubFolders("/a", "export", false));
    EXPECT_FALSE(c->deleteFile("/a"));
    EXPECT_FALSE(c->zipFilePaths("/a", "/b.zip"));
    EXPECT_FALSE(c->unzipFilePaths("/b.zip", "/c"));
    EXPECT_FALSE(c->playMusic("m", 1.0f));
    EXPECT_FALSE(c->playSound("s", 1.0f, false, false));
    EXPECT_FALSE(c->playPool("p", "n", 1.0f, 1.0f));
    EXPECT_FALSE(c->record());
    EXPECT_FALSE(c->sendEmail("a@b", "", "body"));
    EXPECT_FALSE(c->openIntentUrl("market://details?id="));
    c->spellCheck("w");
    c->exportFile("/a", "text/plain");
    c->importFile("/a");
    c->clearDirectory("/a", false);
    c->resumeSystem(true);
    // Checked just before the request, so the line found after it must come from that call.
    EXPECT_FALSE(log.contains("requestPermission"));
    c->requestPermission(0);
    EXPECT_TRUE(log.contains("requestPermission: activity is null !!!"));
    EXPECT_TRUE(side.calls().empty());
}

TEST_F(BridgeTest, ActivityCallsPassTheActivityFirst) {
    attach();
    // Flags travel in two ways: this method takes its flag as an int, so true arrives as 1, while
    // playSound has a real boolean in its signature.
    side.setAnswer(kSystemHelp, "createSubFolders", JavaValue(true), "(" A S S "I)Z");
    side.setAnswer(kAudio, "playSound", JavaValue(true), "(" A S "FZ)Z");
    side.setAnswer(kAudio, "durationForFile", JavaValue(1250), "(" A S "Z)I");
    // Declared with the context type, not the activity type; the activity is still what is passed,
    // as it is a context too.
    side.setAnswer("org.vexa.cvutil.CVServices", "sendAndroidEmail", JavaValue(true), "(" C S S S ")Z");
    side.setAnswer(kSystemHelp, "getUserCountry", JavaValue("CH"), "(" A ")" S);
    side.setAnswer(kSystemHelp, "resumeSystem", JavaValue(true), "(" A "I)Z");
    const JavaValue activity(JavaObject{&activityObject});

    EXPECT_TRUE(context()->createSubFolders("/root/", "export", true));
    EXPECT_EQ(side.callsTo(kSystemHelp, "createSubFolders")[0].args,
              (std::vector<JavaValue>{activity, JavaValue("/root/"), JavaValue("export"), JavaValue(1)}));
    EXPECT_TRUE(context()->playSound("fx.3gp", 0.5f, true, false));
    // The method takes two flags, but the recorded call carries a single boolean.
    EXPECT_EQ(side.callsTo(kAudio, "playSound")[0].args,
              (std::vector<JavaValue>{activity, JavaValue("fx.3gp"), JavaValue(0.5f), JavaValue(false)}));
    EXPECT_EQ(context()->durationForFile("w.3gp", true), 1250);
    EXPECT_TRUE(context()->sendEmail("help@example.com", "", "body"));
    // The Java side answers in capitals and the bridge hands out small letters.
    EXPECT_EQ(context()->getUserCountry(), "ch");
    context()->resumeSystem(false);
    EXPECT_EQ(side.callsTo(kSystemHelp, "resumeSystem")[0].args, (std::vector<JavaValue>{activity, JavaValue(0)}));

    // An empty sound path plays nothing.
    side.clearCalls();
    // An activity is attached and the method has an answer, so it is the empty path alone that
    // stops this call.
    EXPECT_FALSE(context()->playSound("", 1.0f, false, true));
    EXPECT_TRUE(side.calls().empty());
}

TEST_F(BridgeTest, AnswersThatMatter) {
    attach();
    side.setAnswer(kSystemHelp, "deleteFile", JavaValue(true), "(" A S ")Z");
    side.setAnswer(kSystemHelp, "unzipFilePaths", JavaValue(false), "(" A S S ")Z");
    side.setAnswer(kSystemHelp, "zipFilePaths", JavaValue(true), "(" A S S ")Z");
    EXPECT_TRUE(context()->deleteFile("/a"));
    // A false answer must come through as it is, so that the caller can tell a failed unpacking
    // from a successful one.
    EXPECT_FALSE(context()->unzipFilePaths("/a.zip", "/out"));
    // Several paths go over as one string with the separator between them.
    EXPECT_TRUE(context()->zipFilePaths("/a<||>/b", "/c.zip"));
    // A method the Java side lacks: the defaults, the microphone one included.
    engine::LogCapture log;
    // The activity is attached this time and the method is what is missing; the defaults are the
    // same as without an activity.
    EXPECT_TRUE(context()->hasMicrophone());
    EXPECT_EQ(context()->getUserCountry(), "us");
    EXPECT_FALSE(context()->isPermission(0));
}

TEST_F(BridgeTest, ActivityReferencesAreReplacedAndReleased) {
    int first = 0, second = 0;
    engine::LogCapture log;
    context()->setActivity(JavaObject{&first});
    context()->setActivity(JavaObject{&second});
    // Setting the second activity has released the first, so only one reference is left.
    EXPECT_EQ(references.live, std::set<const void*>{&second});
    EXPECT_EQ(context()->getActivity(), JavaObject{&second});

    // A stop keeps the reference in use.
    side.setAnswer(kSystemHelp, "isOnline", JavaValue(true), "(" C ")Z");
    // Availability and the reference are separate: after this the context still makes calls and
    // passes the second activity.
    context()->setActivityAvailable(false);
    EXPECT_TRUE(context()->isOnline());
    ASSERT_EQ(side.callsTo(kSystemHelp, "isOnline").size(), 1u);
    EXPECT_EQ(side.callsTo(kSystemHelp, "isOnline")[0].args[0], JavaValue(JavaObject{&second}));

    // A null activity is kept as such (and logged); nothing is leaked.
    context()->setActivity(JavaObject{});
    EXPECT_TRUE(log.contains("  > setActivity: a is null !"));
    EXPECT_TRUE(references.live.empty());
    // As many references were dropped as were made; the empty set alone would not show a second
    // reference to the same object.
    EXPECT_EQ(references.made, references.dropped);
    EXPECT_FALSE(context()->hasActivity());
}

}  // namespace

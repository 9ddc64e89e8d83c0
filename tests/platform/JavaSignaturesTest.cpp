// Every Java method the platform calls, with its class and JNI signature: a
// Java side that knows only these methods, each with exactly its signature,
// must see every operation arrive (a wrong name or signature finds nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/java/RecordingJavaSide.h"
#include "platform/CVString.h"
#include "platform/CVSystem.h"
#include "platform/CVSystemContext.h"

namespace {

// JNI type descriptors as string literals, so that the compiler joins them with their neighbours
// in the table: "(" A S ")Z" becomes "(Lorg/vexa/cpp/CVAppActivity;Ljava/lang/String;)Z", an
// activity and a string in, a boolean out.
#define A "Lorg/vexa/cpp/CVAppActivity;"
// JNI matches descriptors literally, so a method declared with a Context is not found under the
// activity's type, although an activity is a Context. Each row must use the type that the Java
// method declares.
#define C "Landroid/content/Context;"
#define S "Ljava/lang/String;"

// One row of the table. The class name is written with dots, while class names inside a signature
// take slashes.
struct JavaMethod {
    const char* className;
    const char* method;
    const char* signature;
};

const char* const kPathHelp = "org.vexa.cvutil.CVPathHelp";
const char* const kHelp = "org.vexa.cvutil.CVHelp";
const char* const kFileHelper = "org.vexa.cvutil.CVFileHelper";
const char* const kStringHelp = "org.vexa.cvutil.CVStringHelp";
const char* const kServices = "org.vexa.cvutil.CVServices";
const char* const kSystemHelp = "org.vexa.tools.CVSystemHelp";
const char* const kPermHelp = "org.vexa.tools.CVPermHelp";
const char* const kAudio = "org.vexa.tools.CVAudio";

const std::vector<JavaMethod> kTable = {
    // Calls without an activity.
    {kPathHelp, "javaCommunicationTest", "()" S},
    {kPathHelp, "externalPath", "()" S},
    {kPathHelp, "buildVersionSdk", "()" S},
    {kPathHelp, "deviceInfos", "()" S},
    {kPathHelp, "megaFreeOnStorage", "(" S ")I"},
    {kHelp, "fileSep", "()" S},
    {kFileHelper, "isExternalStorageReadable", "()Z"},
    {kFileHelper, "isExternalStorageWritable", "()Z"},
    {kFileHelper, "fileExists", "(" S ")Z"},
    {kFileHelper, "listDirectory", "(" S ")" S},
    {kFileHelper, "listFiles", "(" S ")" S},
    {kFileHelper, "listFileAndDirectory", "(" S ")" S},
    {kStringHelp, "toUpper", "(" S ")" S},
    // Calls with the activity first.
    {kSystemHelp, "spellCheck", "(" A S ")Z"},
    {kSystemHelp, "resumeSystem", "(" A "I)Z"},
    {kSystemHelp, "isOnline", "(" C ")Z"},
    {kSystemHelp, "getUserCountry", "(" A ")" S},
    {kSystemHelp, "exportFile", "(" A S S ")Z"},
    {kSystemHelp, "importFile", "(" A S ")Z"},
    {kSystemHelp, "zipFilePaths", "(" A S S ")Z"},
    {kSystemHelp, "unzipFilePaths", "(" A S S ")Z"},
    {kSystemHelp, "createPdfFromImages", "(" A S "II)Z"},
    {kSystemHelp, "goToAppSettings", "(" A ")Z"},
    {kSystemHelp, "createSubFolders", "(" A S S "I)Z"},
    {kSystemHelp, "clearDirectory", "(" A S "I)Z"},
    {kSystemHelp, "deleteFile", "(" A S ")Z"},
    {kPathHelp, "packageName", "(" C ")" S},
    {kPathHelp, "appBundleDirectory", "(" C ")" S},
    {kPathHelp, "userDirectory", "(" C ")" S},
    {kPathHelp, "getSharablePath", "(" C ")" S},
    {kPermHelp, "requestPermission", "(" A "I)I"},
    {kPermHelp, "isPermissionByInt", "(" A "I)Z"},
    {kAudio, "playMusic", "(" A S "F)Z"},
    {kAudio, "resumeMusic", "(" A ")Z"},
    {kAudio, "pauseMusic", "(" A ")Z"},
    {kAudio, "stopMusic", "(" A ")Z"},
    {kAudio, "playSound", "(" A S "FZ)Z"},
    {kAudio, "stopPlayer", "(" A ")Z"},
    {kAudio, "loadPoolSound", "(" A S S ")Z"},
    {kAudio, "playPool", "(" A S S "FF)Z"},
    {kAudio, "tmpSoundPath", "(" C ")" S},
    {kAudio, "hasMicrophone", "(" A ")Z"},
    {kAudio, "record", "(" A ")Z"},
    {kAudio, "stopRecord", "(" A ")Z"},
    {kAudio, "durationForFile", "(" A S "Z)I"},
    {kAudio, "stopAllSounds", "(" A ")Z"},
    {kServices, "sendAndroidEmail", "(" C S S S ")Z"},
    {kServices, "sendReports", "(" C S S S ")Z"},
    {kServices, "openIntentUrl", "(" C S ")Z"},
    {kServices, "sendEmailFile", "(" C S S S S ")Z"},
};

// Every operation of the platform that reaches the Java side, once.
void callEveryOperation() {
    CVSystem::javaCommunicationTest();
    CVSystem::externalPath();
    CVSystem::buildVersionSdk();
    CVSystem::deviceInfos();
    CVSystem::megaFreeOnStorage("/data");
    // The C++ and Java names may differ: this one arrives as fileSep, and the two storage checks
    // below arrive as isExternalStorageReadable and isExternalStorageWritable.
    CVSystem::folderSeparator();
    CVSystem::isOkToReadOnExternal();
    CVSystem::isOkToWriteOnExternal();
    CVSystem::fileExists("/a");
    CVSystem::listDirectory("/a");
    CVSystem::listFiles("/a");
    CVSystem::listFileAndDirectory("/a");
    CVString::toUpper("a");

    // The operations from here on hand the activity to Java as first argument, so the test must
    // set one on the shared context beforehand.
    CVSystemContext* c = CVSystemContext::shared();
    c->spellCheck("word");
    // The flag crosses as an int, as the "I" in the row shows; the flags of createSubFolders and
    // clearDirectory do the same.
    c->resumeSystem(true);
    c->isOnline();
    c->getUserCountry();
    c->exportFile("/a", "text/plain");
    c->importFile("/a");
    // Both source paths travel in one string, joined by "<||>", so the row has just two strings
    // after the activity.
    c->zipFilePaths("/a<||>/b", "/c.zip");
    c->unzipFilePaths("/c.zip", "/d");
    c->createPdfFromImages("/a", 1, 2);
    c->goToAppSettings();
    c->createSubFolders("/root/", "export", false);
    c->clearDirectory("/root/export", false);
    c->deleteFile("/a");
    c->packageName();
    c->appBundleDirectory();
    c->userDirectory();
    c->getSharablePath();
    c->requestPermission(0);
    c->isPermission(0);
    c->playMusic("m.mp3", 1.0f);
    c->resumeMusic();
    c->pauseMusic();
    c->stopMusic();
    // Two booleans are passed here, but the Java signature has room for one after the volume.
    c->playSound("s.mp3", 1.0f, false, true);
    c->stopPlayer();
    c->loadPoolSound("p.mp3", "pool");
    c->playPool("p.mp3", "pool", 1.0f, 1.0f);
    c->tmpSoundPath();
    c->hasMicrophone();
    c->record();
    c->stopRecord();
    c->durationForFile("w.3gp", true);
    c->stopAllSounds();
    // The empty subject must not stop the call: sendAndroidEmail is still expected once.
    c->sendEmail("help@example.com", "", "body");
    c->sendReports("/r.png", "subject", "body");
    c->openIntentUrl("https://example.com");
    c->sendEmailFile("/l.zip", "application/octet-stream", "", "");
}

TEST(JavaSignaturesTest, EveryCallFindsItsMethodWithExactlyItsSignature) {
    engine::RecordingJavaSide side;
    // The answer is tied to the exact signature, so a call with another one finds no method and
    // its count stays 0. An empty value is enough, since no result is checked.
    for (const JavaMethod& m : kTable) side.setAnswer(m.className, m.method, engine::JavaValue(), m.signature);
    engine::registerJavaSide(&side);
    int activity = 0;
    {
        engine::LogCapture quiet;
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
    }

    engine::LogCapture log;
    callEveryOperation();
    for (const JavaMethod& m : kTable) {
        EXPECT_EQ(side.callCount(m.className, m.method), 1u) << m.className << "." << m.method << " " << m.signature;
    }
    // With each row already counted once, any further call would make this total larger than the
    // table.
    EXPECT_EQ(side.calls().size(), kTable.size()) << "no call outside the table";

    {
        // The context is shared and outlives this test, so it must not keep the address of the
        // local variable. Setting a null activity logs a line, which this capture holds.
        engine::LogCapture quiet;
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
    }
    // Has to happen before side goes out of scope, or the bridge would keep a pointer to a
    // destroyed object. The checks above are EXPECT and not ASSERT, so a failure still reaches
    // this cleanup.
    engine::registerJavaSide(nullptr);
}

}  // namespace

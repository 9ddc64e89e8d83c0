/*
 * Checks how CVZipHelp turns a request to unpack an archive into calls on the Java class named by
 * kSystemHelp. The fixture registers a recorder that answers those calls, then prepares the
 * version and puts an activity into the shared context. Each test compares the recorded calls with
 * what CVZipHelp returned. Argument 0 is the activity, so the checks on arguments start at index
 * 1.
 */
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/java/RecordingJavaSide.h"
#include "platform/CVDevice.h"
#include "platform/CVSystemContext.h"
#include "reports/CVZipHelp.h"

using engine::JavaObject;
using engine::JavaValue;

namespace {

const char* const kSystemHelp = "org.vexa.tools.CVSystemHelp";
// A and S join neighbouring string literals, so "(" A S "I)Z" describes a method taking an
// activity, a string and an int and returning a boolean.
#define A "Lorg/vexa/cpp/CVAppActivity;"
#define S "Ljava/lang/String;"

class ZipHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerJavaSide(&side);
        engine::LogCapture quiet;
        CVDevice::shared()->prepareVersion();  // the user root
        CVSystemContext::shared()->setActivity(JavaObject{&activity});
        side.setAnswer(kSystemHelp, "createSubFolders", JavaValue(true), "(" A S S "I)Z");
        side.setAnswer(kSystemHelp, "clearDirectory", JavaValue(true), "(" A S "I)Z");
    }
    void TearDown() override {
        engine::LogCapture quiet;
        // The shared context outlives the fixture, so the handle to its activity member is taken
        // out before that member is gone.
        CVSystemContext::shared()->setActivity(JavaObject{});
        engine::registerJavaSide(nullptr);
    }
    engine::RecordingJavaSide side;
    int activity = 0;
};

TEST_F(ZipHelpTest, UnzipFolderUnderTheUserRoot) {
    ASSERT_FALSE(CVDevice::shared()->getUserRoot().empty());
    const std::string expected = CVDevice::shared()->getUserRoot() + "unzipped";
    EXPECT_EQ(CVZipHelp::pathForUnzipping(), expected);
    const auto calls = side.callsTo(kSystemHelp, "createSubFolders");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], JavaValue(CVDevice::shared()->getUserRoot()));
    EXPECT_EQ(calls[0].args[2], JavaValue("unzipped"));
}

TEST_F(ZipHelpTest, UncompressEmptiesTheFolderAndReportsTheAnswer) {
    for (bool answer : {true, false}) {
        side.clearCalls();
        side.setAnswer(kSystemHelp, "unzipFilePaths", JavaValue(answer), "(" A S S ")Z");
        EXPECT_EQ(CVZipHelp::uncompress("/in/backup.pmlists"), answer);
        // A copy, so the pathForUnzipping call in the last check cannot change the list being
        // checked.
        const auto calls = side.calls();
        // Other calls may come first; only the last two are fixed, with the folder emptied before
        // the archive is unpacked into it.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2].methodName, "clearDirectory");
        EXPECT_EQ(calls.back().methodName, "unzipFilePaths");
        EXPECT_EQ(calls.back().args[1], JavaValue("/in/backup.pmlists"));
        EXPECT_EQ(calls.back().args[2], JavaValue(CVZipHelp::pathForUnzipping()));
    }
    // Without an activity nothing can be unpacked.
    engine::LogCapture quiet;
    CVSystemContext::shared()->setActivity(JavaObject{});
    EXPECT_FALSE(CVZipHelp::uncompress("/in/backup.pmlists"));
}

}  // namespace

/*
 * Checks the calls that CVAppHelper makes to the Java side for mail, store links, shared folders
 * and permissions, without starting the app model. SetUp registers a recording Java side with an
 * answer and a signature for each method the tests depend on, then attaches an activity and lets
 * CVDevice read its values. A test may replace an answer, calls the helper and compares the
 * recorded arguments. Values that CVDevice has already read change only after another
 * prepareVersion.
 */
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVSystemContext.h"

using engine::JavaObject;
using engine::JavaValue;

namespace {

const char* const kSystemHelp = "org.vexa.tools.CVSystemHelp";
const char* const kServices = "org.vexa.cvutil.CVServices";
const char* const kPathHelp = "org.vexa.cvutil.CVPathHelp";
#define A "Lorg/vexa/cpp/CVAppActivity;"
#define C "Landroid/content/Context;"
#define S "Ljava/lang/String;"

class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(CV_TEST_DATA_DIR "/bridge");
        // Registered before the activity and the device, since reading the device values already
        // asks the Java side.
        engine::registerJavaSide(&side);
        side.setAnswer("org.vexa.cvutil.CVHelp", "fileSep", JavaValue("/"), "()" S);
        side.setAnswer(kServices, "openIntentUrl", JavaValue(true), "(" C S ")Z");
        side.setAnswer(kServices, "sendAndroidEmail", JavaValue(true), "(" C S S S ")Z");
        side.setAnswer(kSystemHelp, "createSubFolders", JavaValue(true), "(" A S S "I)Z");
        side.setAnswer(kSystemHelp, "clearDirectory", JavaValue(true), "(" A S "I)Z");
        side.setAnswer(kPathHelp, "getSharablePath", JavaValue("/sd/share/"), "(" C ")" S);
        CVSystemContext::shared()->setActivity(JavaObject{&activity});
        engine::LogCapture quiet;
        // Runs last because it needs the answers and the activity set above, the sharable folder
        // among them.
        CVDevice::shared()->prepareVersion();
    }
    void TearDown() override {
        engine::LogCapture quiet;
        // The activity is released while the Java side is still registered; the side is a member
        // and must be unregistered before the fixture goes.
        CVSystemContext::shared()->setActivity(JavaObject{});
        engine::registerJavaSide(nullptr);
        engine::FileUtils::getInstance()->reset();
    }
    std::vector<engine::RecordingJavaSide::Call> callsTo(const char* cls, const char* method) const {
        return side.callsTo(cls, method);
    }

    engine::RecordingJavaSide side;
    // Its address serves as the activity handle that the recorded arguments are compared with.
    int activity = 0;
};

TEST_F(AppServicesTest, SupportEmail) {
    side.setAnswer(kPathHelp, "buildVersionSdk", JavaValue("34"), "()" S);
    side.setAnswer(kPathHelp, "deviceInfos", JavaValue("Pixel 7"), "()" S);
    // Answered in capitals on purpose: the mail shows the country in small letters, as /fr.
    side.setAnswer(kSystemHelp, "getUserCountry", JavaValue("FR"), "(" A ")" S);
    ASSERT_TRUE(CVAppHelper::sendEmail("support@example.com"));
    const auto calls = callsTo(kServices, "sendAndroidEmail");
    ASSERT_EQ(calls.size(), 1u);
    // Argument 0 is the context, so the address is argument 1, followed by an empty text and the
    // body.
    EXPECT_EQ(calls[0].args[1], JavaValue("support@example.com"));
    EXPECT_EQ(calls[0].args[2], JavaValue(""));
    const CVDevice* device = CVDevice::shared();
    // The screen size and the language code are asked from the same sources as the mail uses, so
    // the text matches on any machine. The size has one decimal for each side. The literals next
    // to each other are joined before any plus is applied, so each chain of additions has a string
    // object in it.
    const std::string expected =
        "\n\n\n\n-------------------\n"
        "Please write in English or French if possible.\n"
        "Please let these informations for the technical support.\n"
        "Thank you."
        "\n" + AppMapper::bundleAppId() + " v2.1.0"
        "\nandroid: 34"
        "\nPixel 7" +
        engine::format(" (%.1fx%.1f)", device->sizeWidth(), device->sizeHeight()) + " (" +
        engine::Application::getCurrentLanguageCode() + "/fr)"
        "\n-------------------\n";
    EXPECT_EQ(calls[0].args[3], JavaValue(expected));
}

TEST_F(AppServicesTest, SupportEmailBodyWithoutDeviceTexts) {
    engine::LogCapture quiet;
    const std::string body = CVAppHelper::supportEmailBody();
    const std::string end = "\n-------------------\n";
    // Guards the subtraction below: the sizes are unsigned, and a shorter body would give a huge
    // start position.
    ASSERT_GE(body.size(), end.size());
    EXPECT_EQ(body.substr(body.size() - end.size()), end);
    // No answer is set for the system version here, so the label is kept with nothing behind it
    // and the line still ends properly.
    EXPECT_NE(body.find("\nandroid: \n"), std::string::npos);
}

TEST_F(AppServicesTest, StoreLinks) {
    EXPECT_TRUE(CVAppHelper::doMarketAction(""));
    EXPECT_TRUE(CVAppHelper::rateApp("org.vexa.cursive"));
    EXPECT_TRUE(CVAppHelper::androidMarket("https://example.com/app"));
    const auto calls = callsTo(kServices, "openIntentUrl");
    ASSERT_EQ(calls.size(), 3u);
    // The three forms side by side: an empty id gives the store link with nothing behind the
    // equals sign, a plain id is added to it, and a complete web address is passed on unchanged.
    EXPECT_EQ(calls[0].args[1], JavaValue("market://details?id="));
    EXPECT_EQ(calls[1].args[1], JavaValue("market://details?id=org.vexa.cursive"));
    EXPECT_EQ(calls[2].args[1], JavaValue("https://example.com/app"));
}

TEST_F(AppServicesTest, ExchangeFolders) {
    EXPECT_EQ(CVAppHelper::getExportPath(), "/sd/share/export");
    EXPECT_EQ(CVAppHelper::getImportPath(), "/sd/share/import");
    // Unlike the two exchange folders, the one for PDF files lies below the app's own writable
    // path.
    EXPECT_EQ(CVAppHelper::getPdfPath(), engine::FileUtils::getInstance()->getWritablePath() + "pdf");
    CVAppHelper::prepareExportPath();
    CVAppHelper::preparePdfPath();
    const auto created = callsTo(kSystemHelp, "createSubFolders");
    const auto cleared = callsTo(kSystemHelp, "clearDirectory");
    ASSERT_EQ(created.size(), 2u);
    ASSERT_EQ(cleared.size(), 2u);
    // Creating takes the root and the folder name as two arguments, while clearing takes the
    // joined path. The last argument is a flag sent as an int, here 0.
    EXPECT_EQ(created[0].args, (std::vector<JavaValue>{JavaValue(JavaObject{&activity}), JavaValue("/sd/share/"),
                                                       JavaValue("export"), JavaValue(0)}));
    EXPECT_EQ(cleared[0].args[1], JavaValue("/sd/share/export"));
    EXPECT_EQ(cleared[0].args[2], JavaValue(0));
    EXPECT_EQ(created[1].args[2], JavaValue("pdf"));
    EXPECT_EQ(cleared[1].args[1], JavaValue(CVAppHelper::getPdfPath()));
    // The folder is made before it is emptied.
    const auto all = side.calls();
    // Other calls may stand between these, such as the ones that look up paths, so only the two
    // methods whose order matters are kept.
    std::vector<std::string> order;
    for (const auto& call : all) {
        if (call.methodName == "createSubFolders" || call.methodName == "clearDirectory") order.push_back(call.methodName);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"createSubFolders", "clearDirectory", "createSubFolders",
                                               "clearDirectory"}));
}

TEST_F(AppServicesTest, SharableRootWithoutSeparator) {
    // The root now lacks its final slash. One has to be added when the path is built, or the
    // result would be /sd/shareimport.
    side.setAnswer(kPathHelp, "getSharablePath", JavaValue("/sd/share"), "(" C ")" S);
    engine::LogCapture quiet;
    // The root was read in SetUp, so the new answer takes effect only when the device values are
    // read again.
    CVDevice::shared()->prepareVersion();
    EXPECT_EQ(CVAppHelper::getImportPath(), "/sd/share/import");
    CVAppHelper::prepareImportPath();
    EXPECT_EQ(callsTo(kSystemHelp, "clearDirectory")[0].args[1], JavaValue("/sd/share/import"));
}

TEST_F(AppServicesTest, RecordPermission) {
    // The method takes the activity and the number of the permission and returns an int; the audio
    // request uses number 0.
    side.setAnswer("org.vexa.tools.CVPermHelp", "requestPermission", JavaValue(0), "(" A "I)I");
    CVAppHelper::askPermissionAudio();
    const auto calls = callsTo("org.vexa.tools.CVPermHelp", "requestPermission");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].signature, "(" A "I)I");
    EXPECT_EQ(calls[0].args[1], JavaValue(0));
    EXPECT_EQ(CVAppHelper::getDimissString(), "Ok");
}

}  // namespace

/*
 * Checks the cpp functions through which the Java side reports events to the C++ code. Many of
 * them store something in CVDevice, CVSystemContext or AppMapper and then post a named
 * notification, which CVNotification passes to the one listener in front. The fixture installs a
 * listener that records the names and a recording Java side, so a test calls an entry and then
 * compares the names and the stored state. All these objects are shared by the process, so
 * whatever a test installs has to be taken out again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/scene/Node.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVNotification.h"
#include "platform/CVSystemContext.h"
#include "platform/LocalizationHelper.h"
#include "platform/NativeEntryPoints.h"

using engine::JavaObject;

namespace {

// A screen in front: keeps every name it is given; may act on one.
class RecordingListener : public engine::Node, public CVNotificationListener {
public:
    // The autorelease pool takes over the reference from new, so the pointer stays valid until
    // TearDown clears the pool; nobody deletes it by hand.
    static RecordingListener* create() {
        auto* node = new RecordingListener();
        node->init();
        node->autorelease();
        return node;
    }
    void newNotification(const std::string& name) override {
        // Recorded before the callback runs, so that names posted from inside the callback come
        // after the one that caused them.
        names.push_back(name);
        // Calling an empty std::function throws, and most tests set no callback.
        if (onName) onName(name);
    }
    std::vector<std::string> names;
    std::function<void(const std::string&)> onName;
};

class NativeEntryPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener = RecordingListener::create();
        CVNotification::shared()->setNotificationListener(listener, "NativeEntryPointsTest");
        engine::registerJavaSide(&side);
        engine::LogCapture quiet;
        // Clears any activity left in the shared context by an earlier test. This logs a line
        // about the null activity, which the capture keeps away from the output.
        CVSystemContext::shared()->setActivity(JavaObject{});
    }
    void TearDown() override {
        // The hub must let go of the listener before the pool is cleared below, as that may
        // destroy it. The Java side is likewise unregistered before the member it points to is
        // destroyed.
        CVNotification::shared()->setNotificationListener(nullptr, "");
        // The handler may hold references to local variables of the test that has just ended.
        AppMapper::setImportHandler(nullptr);
        engine::registerJavaSide(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
    }
    std::vector<std::string> names() const { return listener->names; }

    RecordingListener* listener = nullptr;
    engine::RecordingJavaSide side;
    int activity = 0;
};

TEST_F(NativeEntryPointsTest, Answers) {
    EXPECT_EQ(cppCommunicationTest(), "CVSystemJNI: cpp communication seems fine");
    EXPECT_EQ(cppApplicationId(), AppMapper::bundleAppId());
    EXPECT_EQ(cppGetUserRoot(), CVDevice::shared()->getUserRoot());
    // The model's app language (AppMapperModelTest checks it against the settings).
    EXPECT_EQ(cppAppIsoLanguageForSpellCheckin(), AppMapper::getAppIsoLanguage());
    // These entries only answer a question and must not post anything.
    EXPECT_TRUE(names().empty());
}

TEST_F(NativeEntryPointsTest, EachPostsItsNotification) {
    // Only the value 1 means success: 0, 2 and -1 all give ASSET_COPY_DONE_KO, and a permission
    // result of 5 counts as refused. The first argument of cppPermissionResult selects the
    // permission: 0 record, 1 read, 2 write.
    const std::vector<std::pair<std::function<void()>, const char*>> cases = {
        {[] { cppAssetsCopyDone(1); }, "ASSET_COPY_DONE_OK"},
        {[] { cppAssetsCopyDone(0); }, "ASSET_COPY_DONE_KO"},
        {[] { cppAssetsCopyDone(2); }, "ASSET_COPY_DONE_KO"},
        {[] { cppAssetsCopyDone(-1); }, "ASSET_COPY_DONE_KO"},
        {[] { cppOrientationChanged(3); }, "ORIENTATION"},
        {[] { cppUpdateLoadingIndicator("50%"); }, "UPDATE_LOADING_INDIC"},
        {[] { cppForceRedraw(); }, "FRAMESIZE"},
        {[] { cppAndroidActivityStop(); }, "ACT_STOP"},
        {[] { cppPermissionResult(0, 1); }, "PERM_RECORD_AUDIO_GRANTED"},
        {[] { cppPermissionResult(0, 0); }, "PERM_RECORD_AUDIO_REFUSED"},
        {[] { cppPermissionResult(1, 1); }, "PERM_READ_EXTERNAL_GRANTED"},
        {[] { cppPermissionResult(1, 5); }, "PERM_READ_EXTERNAL_REFUSED"},
        {[] { cppPermissionResult(2, 1); }, "PERM_WRITE_EXTERNAL_GRANTED"},
        {[] { cppPermissionResult(2, 0); }, "PERM_WRITE_EXTERNAL_REFUSED"},
        {[] { cppDidImport("/in/a.xml", "text/xml"); }, "IMPORT_READY"},
    };
    for (const auto& [entry, expected] : cases) {
        // Clears the listener's own list; names() returns a copy, so clearing that would change
        // nothing.
        listener->names.clear();
        entry();
        // Comparing the whole list also proves that the entry posted exactly one notification.
        EXPECT_EQ(names(), std::vector<std::string>{expected}) << expected;
    }
    EXPECT_EQ(CVDevice::shared()->getOrientation(), 3);
}

TEST_F(NativeEntryPointsTest, PermissionResultStoresTheRecordAnswer) {
    cppPermissionResult(0, 1);
    EXPECT_TRUE(AppMapper::isOkToRecord());
    cppPermissionResult(0, 0);
    EXPECT_FALSE(AppMapper::isOkToRecord());
    cppPermissionResult(0, 2);
    EXPECT_FALSE(AppMapper::isOkToRecord());
    // The three calls above have each posted a name, which must not count in the check below.
    listener->names.clear();
    engine::LogCapture log;
    // 3 is no known permission: nothing is posted and the log says so.
    cppPermissionResult(3, 1);
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(log.contains("  > no notification !!!"));
}

TEST_F(NativeEntryPointsTest, ImportReachesTheModelHandler) {
    std::vector<std::pair<std::string, std::string>> imports;
    AppMapper::setImportHandler([&](const std::string& path, const std::string& type) {
        imports.emplace_back(path, type);
        return false;  // a failed import is still followed by IMPORT_READY
    });
    // The empty path is handed to the handler unchanged rather than being rejected.
    cppDidImport("", "application/zip");
    EXPECT_EQ(imports, (std::vector<std::pair<std::string, std::string>>{{"", "application/zip"}}));
    EXPECT_EQ(names(), std::vector<std::string>{"IMPORT_READY"});
}

TEST_F(NativeEntryPointsTest, ActivityLifeCycle) {
    CVSystemContext* context = CVSystemContext::shared();
    cppAndroidActivityStart(JavaObject{&activity});
    EXPECT_TRUE(context->isActivityAvailable());
    EXPECT_EQ(context->getActivity(), JavaObject{&activity});
    int resumed = 0;
    // A resume replaces the stored activity and posts the same ACT_START as a start.
    cppAndroidActivityResume(JavaObject{&resumed});
    EXPECT_EQ(context->getActivity(), JavaObject{&resumed});
    cppAndroidActivityStop();
    // A stop only ends the availability; the activity itself stays stored, which the call further
    // down relies on.
    EXPECT_FALSE(context->isActivityAvailable());
    EXPECT_EQ(names(), (std::vector<std::string>{"ACT_START", "ACT_START", "ACT_STOP"}));

    // After a stop the bridge still reaches the Java side with the last activity.
    side.setAnswer("org.vexa.cvutil.CVPathHelp", "packageName", engine::JavaValue("org.vexa.cursive"),
                   "(Landroid/content/Context;)Ljava/lang/String;");
    EXPECT_EQ(context->packageName(), "org.vexa.cursive");
    // Index 0 is the packageName call, because start, resume and stop do not call the Java side
    // themselves. Its first argument is the resumed activity, not the started one.
    EXPECT_EQ(side.calls()[0].args[0], engine::JavaValue(JavaObject{&resumed}));

    engine::LogCapture log;
    cppAndroidActivityResume(JavaObject{});
    EXPECT_TRUE(log.contains("  > setActivity: a is null !"));
    EXPECT_FALSE(context->hasActivity());
    // The answer set above is still registered, but without an activity the result is empty.
    EXPECT_EQ(context->packageName(), "");
}

TEST_F(NativeEntryPointsTest, FrameSizeAlwaysPosts) {
    const engine::Size size = CVDevice::shared()->getFrameSize();
    // Sends the current size back, which shows that an unchanged size is posted too and leaves the
    // shared device as it was.
    cppFrameSizeChanged(static_cast<int>(size.width), static_cast<int>(size.height));
    EXPECT_EQ(names(), std::vector<std::string>{"FRAMESIZE"});
    EXPECT_EQ(CVDevice::shared()->getFrameSize().width, size.width);
}

// A handler may call another entry: the nested notification is delivered at
// once, and the outer one completes.
TEST_F(NativeEntryPointsTest, ReEntrance) {
    // Start posts ACT_START, whose callback calls the stop entry; that posts ACT_STOP, whose
    // callback asks for a redraw and so posts FRAMESIZE. Each name is recorded before its callback
    // runs, which gives this order.
    listener->onName = [](const std::string& name) {
        if (name == "ACT_START") cppAndroidActivityStop();
        if (name == "ACT_STOP") cppForceRedraw();
    };
    cppAndroidActivityStart(JavaObject{&activity});
    EXPECT_EQ(names(), (std::vector<std::string>{"ACT_START", "ACT_STOP", "FRAMESIZE"}));
    // The nested stop has the last word, so the start entry must mark the activity available
    // before it posts, not after.
    EXPECT_FALSE(CVSystemContext::shared()->isActivityAvailable());
    EXPECT_EQ(CVSystemContext::shared()->getActivity(), JavaObject{&activity});

    // A handler that hands the hub to another screen during the call.
    RecordingListener* next = RecordingListener::create();
    listener->onName = [next](const std::string&) {
        CVNotification::shared()->setNotificationListener(next, "next");
    };
    listener->names.clear();
    // The old screen still receives this one and hands over while handling it; the new screen gets
    // only what is posted afterwards.
    cppForceRedraw();
    cppAssetsCopyDone(1);
    EXPECT_EQ(names(), std::vector<std::string>{"FRAMESIZE"});
    EXPECT_EQ(next->names, std::vector<std::string>{"ASSET_COPY_DONE_OK"});
}

}  // namespace

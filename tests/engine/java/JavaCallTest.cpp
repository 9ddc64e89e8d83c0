/*
 * Checks how C++ calls turn into Java method signatures and reach a registered Java side, played
 * here by a recorder that gives prepared answers. A call either has its signature derived from the
 * C++ types or names one explicitly, in which case arguments and result are checked against it. A
 * call that does not fit is logged and answers a default such as false, 0 or "" without reaching
 * the side. The side is shared by all calls, so it is registered and removed around each test.
 */
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/java/JavaCall.h"
#include "engine/java/RecordingJavaSide.h"

using engine::JavaCall;
using engine::JavaObject;
using engine::JavaSignature;
using engine::JavaValue;
using engine::RecordingJavaSide;

namespace {

const char* const kPathHelp = "org.vexa.cvutil.CVPathHelp";
const char* const kFileHelper = "org.vexa.cvutil.CVFileHelper";
const char* const kAudio = "org.vexa.tools.CVAudio";

// Registration passes a plain pointer to a member. TearDown clears it before the fixture is
// destroyed, so later calls cannot reach a dead recorder.
class JavaCallTest : public ::testing::Test {
protected:
    void SetUp() override { engine::registerJavaSide(&side); }
    void TearDown() override { engine::registerJavaSide(nullptr); }

    RecordingJavaSide side;
};

TEST(JavaSignatureTest, DerivedFromCppTypes) {
    EXPECT_EQ((engine::signatureFor<std::string>()), "()Ljava/lang/String;");
    EXPECT_EQ((engine::signatureFor<int, std::string>()), "(Ljava/lang/String;)I");
    // The first template argument is the result and the rest are parameters in order; both kinds
    // of C++ string become a Java String, and long long becomes J.
    EXPECT_EQ((engine::signatureFor<bool, const char*, int, bool, float, double, long long>()),
              "(Ljava/lang/String;IZFDJ)Z");
    EXPECT_EQ((engine::signatureFor<void, const std::string&>()), "(Ljava/lang/String;)V");
}

TEST(JavaSignatureTest, ParsesParametersAndResult) {
    JavaSignature s = JavaSignature::parse("(Lorg/vexa/cpp/CVAppActivity;Ljava/lang/String;FZ[I)Z");
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.parameters, (std::vector<std::string>{"Lorg/vexa/cpp/CVAppActivity;", "Ljava/lang/String;", "F",
                                                      "Z", "[I"}));
    EXPECT_EQ(s.result, "Z");
    EXPECT_TRUE(JavaSignature::parse("()V").valid);
    // Covers missing parts, void used as a parameter, an empty class name, a class without its
    // semicolon, a second result type and an unknown letter.
    for (const char* bad : {"", "()", "(I", "I)V", "(V)V", "(L;)V", "(Ljava/lang/String)V", "()VV", "(Q)I"})
        EXPECT_FALSE(JavaSignature::parse(bad).valid) << bad;
}

TEST_F(JavaCallTest, DerivedCallsReachTheSideWithTheirArguments) {
    // This answer is tied to one signature; the two below accept the call without naming one.
    side.setAnswer(kFileHelper, "fileExists", JavaValue(true), "(Ljava/lang/String;)Z");
    side.setAnswer(kPathHelp, "megaFreeOnStorage", JavaValue(512));
    side.setAnswer(kPathHelp, "externalPath", JavaValue("/sdcard"));

    EXPECT_TRUE(JavaCall::call<bool>(kFileHelper, "fileExists", std::string("/a/b.xml")));
    EXPECT_EQ(JavaCall::call<int>(kPathHelp, "megaFreeOnStorage", "/data"), 512);
    EXPECT_EQ(JavaCall::call<std::string>(kPathHelp, "externalPath"), "/sdcard");

    const auto calls = side.calls();
    // The checks after this index the list, so a missing call has to stop the test here.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].className, kFileHelper);
    EXPECT_EQ(calls[0].methodName, "fileExists");
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)Z");
    EXPECT_EQ(calls[0].args, std::vector<JavaValue>{JavaValue("/a/b.xml")});
    EXPECT_EQ(calls[1].signature, "(Ljava/lang/String;)I");
    EXPECT_EQ(side.callCount(kPathHelp, "externalPath"), 1u);
}

TEST_F(JavaCallTest, ExplicitSignaturesTakeTheActivityAndConvertNumbers) {
    // The volume is the fourth argument, after the activity and two strings: 0.8 is above 0.5, so
    // the answer is true.
    side.setHandler(kAudio, "playPool", [](const std::vector<JavaValue>& args) {
        return JavaValue(args[3].asFloat() > 0.5f);
    });
    // Any address would serve: the test merely checks that the same object arrives.
    const JavaObject activity{&side};
    const char* sig = "(Lorg/vexa/cpp/CVAppActivity;Ljava/lang/String;Ljava/lang/String;FF)Z";
    // A double literal is passed as the float the signature asks for.
    EXPECT_TRUE(JavaCall::callStaticBool("org/vexa/tools/CVAudio", "playPool", sig, activity, "pool/tick.ogg",
                                         "tick", 0.8, 1.0f));
    // The call wrote the class name with slashes and the lookup uses dots; both name the same
    // class.
    const auto calls = side.callsTo(kAudio, "playPool");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asObject(), activity);
    EXPECT_EQ(calls[0].args[3].getType(), JavaValue::Type::FLOAT);

    // An answer is read in the signature's result kind.
    side.setAnswer(kAudio, "durationForFile", JavaValue(1234.0));
    EXPECT_EQ(JavaCall::callStaticInt(kAudio, "durationForFile", "(Lorg/vexa/cpp/CVAppActivity;Ljava/lang/String;Z)I",
                                      activity, "rec.wav", true),
              1234);
    // A void call drops the answer of a method with a result.
    side.setAnswer(kAudio, "stopMusic", JavaValue(true));
    JavaCall::callStaticVoid(kAudio, "stopMusic", "(Lorg/vexa/cpp/CVAppActivity;)Z", activity);
    EXPECT_EQ(side.callCount(kAudio, "stopMusic"), 1u);
}

TEST_F(JavaCallTest, MismatchesAndUnknownMethodsAnswerDefaultsWithoutCalling) {
    side.setAnswer(kAudio, "hasMicrophone", JavaValue(true));
    side.setAnswer(kFileHelper, "fileExists", JavaValue(true), "(Ljava/lang/String;)Z");
    struct Case {
        const char* what;
        std::function<bool()> call;
    };
    // A double may become a float, but a bool is not accepted as an int. An answer tied to a
    // String parameter is likewise not offered for the (I)Z derived from the number 3.
    const Case cases[] = {
        {"wrong argument kind", [] { return JavaCall::callStaticBool(kAudio, "hasMicrophone", "(I)Z", true); }},
        {"too few arguments", [] { return JavaCall::callStaticBool(kAudio, "hasMicrophone", "(I)Z"); }},
        {"string for object", [] { return JavaCall::callStaticBool(kAudio, "hasMicrophone", "(Lorg/vexa/cpp/CVAppActivity;)Z", "x"); }},
        {"result kind differs", [] { return JavaCall::callStaticInt(kAudio, "hasMicrophone", "()Z") != 0; }},
        {"bad signature", [] { return JavaCall::callStaticBool(kAudio, "hasMicrophone", "(Z"); }},
        {"signature not offered", [] { return JavaCall::call<bool>(kFileHelper, "fileExists", 3); }},
        {"unknown method", [] { return JavaCall::callStaticBool(kAudio, "noSuchMethod", "()Z"); }},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that one case's message cannot satisfy the next.
        engine::LogCapture capture;
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_TRUE(capture.contains("## CVERROR::JavaCall::")) << c.what;
    }
    // The recorder would have noted a call that got through; every mismatch was stopped before
    // that.
    EXPECT_TRUE(side.calls().empty());
    EXPECT_FALSE(JavaCall::findStaticMethod(kAudio, "noSuchMethod", "()Z"));
    EXPECT_TRUE(JavaCall::findStaticMethod("org/vexa/tools/CVAudio", "hasMicrophone", "()Z"));
}

TEST_F(JavaCallTest, EveryMethodKnownAnswersDefaults) {
    // Methods without a prepared answer now count as known. They return defaults but are recorded,
    // unlike the rejected calls above.
    side.setKnowsEveryMethod(true);
    EXPECT_EQ(JavaCall::callStaticString(kPathHelp, "packageName", "(Landroid/content/Context;)Ljava/lang/String;",
                                         JavaObject{}),
              "");
    EXPECT_FALSE(JavaCall::call<bool>(kFileHelper, "isExternalStorageReadable"));
    EXPECT_EQ(side.calls().size(), 2u);
    side.clearCalls();
    EXPECT_TRUE(side.calls().empty());
}

// Uses plain TEST, since the fixture would register a side. Clearing it here as well keeps the
// test independent of what ran before.
TEST(JavaCallNoSideTest, EveryCallAnswersEmptyAndLogs) {
    engine::registerJavaSide(nullptr);
    engine::LogCapture capture;
    EXPECT_EQ(JavaCall::call<std::string>(kPathHelp, "deviceInfos"), "");
    EXPECT_FALSE(JavaCall::call<bool>(kFileHelper, "fileExists", "/x"));
    EXPECT_EQ(JavaCall::call<int>(kPathHelp, "megaFreeOnStorage", "/x"), 0);
    EXPECT_FLOAT_EQ(JavaCall::callStaticFloat(kAudio, "volume", "()F"), 0.0f);
    JavaCall::call<void>(kAudio, "stopAllSounds");
    // Five calls, five lines: each call logs once, including the one that returns nothing.
    EXPECT_EQ(capture.lines().size(), 5u);
    EXPECT_TRUE(capture.contains("no Java side"));
}

}  // namespace

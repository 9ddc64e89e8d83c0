/*
 * Drives a DesktopAudio object directly, then through the JavaCall route, against sound files the
 * fixture generates in a fresh folder. Each test starts with an empty engine queue and a new audio
 * object that reads SDL's driver name from the environment, so that name has to be set before the
 * object is built. Playing calls are judged by their true or false answer, files by their bytes
 * and computed durations. Stop reports travel through the engine queue, so a test sees them only
 * after it runs the pending entries itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/LogCapture.h"
#include "engine/java/JavaCall.h"
#include "host/java/DesktopAudio.h"
#include "host/java/DesktopJavaSide.h"

using engine::JavaCall;
using engine::JavaObject;
using engine::JavaValue;

namespace {

const char* const kAudio = "org.vexa.tools.CVAudio";
// Adjacent string literals are joined at compile time, so "(" A S "FZ)Z" becomes one full JNI
// signature: activity, string, float and boolean in, boolean out.
#define A "Lorg/vexa/cpp/CVAppActivity;"
#define C "Landroid/content/Context;"
#define S "Ljava/lang/String;"

// Only its address is used, as a non-null handle standing in for the activity; the value is never
// read.
const char gActivity = 0;

// A sawtooth with a period of 64 samples, rising from -16384 to 63 * 512 - 16384 = 15872, so every
// value fits in 16 bits and neighbouring samples differ, which makes shifted or swapped data
// visible in a comparison.
std::vector<int16_t> tone(size_t count) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>((i % 64) * 512 - 16384);
    return samples;
}

// Reads a little-endian number of up to four bytes by starting at the highest one: 80 3E 00 00
// gives 0x3E80, which is 16000. A file that is too short makes at() throw instead of reading past
// the end.
uint32_t le(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// The mixer on SDL's dummy driver (no sound leaves the machine), sounds and
// recordings in a fresh folder.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment is process-wide and must be set before the audio object exists. driver()
        // is virtual and is called here rather than in a constructor, so a derived fixture's
        // override takes effect.
        setenv("SDL_AUDIODRIVER", driver(), 1);
        engine::EngineQueue::clear();
        audio = std::make_unique<DesktopAudio>();
        audio->setResourceRoot(folder.path() + "res");
        audio->setUserFolder(folder.path() + "user");
        audio->setTmpFolder(folder.path() + "tmp");
        // 4410 samples at 44100 Hz last 100 ms, the figure the duration tests expect for this
        // file.
        wav("res/base/pool/fail.wav", tone(4410), 44100, 1);
        wav("res/base/background/homepage.wav", tone(8820), 44100, 1);
    }
    // An ASSERT inside a helper leaves only the helper, so after a failed write the calling test
    // still runs on, already marked as failed.
    void wav(const std::string& name, const std::vector<int16_t>& samples, int rate, int channels) {
        folder.write(name, "");
        ASSERT_TRUE(DesktopAudio::writeWav(folder.file(name), samples, rate, channels));
    }
    void TearDown() override {
        // The audio object goes first and the queue is cleared after it, so an entry left behind
        // by either the test or the destruction cannot run in the next test.
        audio.reset();
        engine::EngineQueue::clear();
        // Puts the driver back for later tests in the same process, since a derived fixture may
        // have chosen another one.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    virtual const char* driver() const { return "dummy"; }

    TestFolder folder;
    std::unique_ptr<DesktopAudio> audio;
};

class NoDeviceTest : public AudioTest {
protected:
    // SDL has no driver of this name, so opening audio fails and the object has to work without a
    // device.
    const char* driver() const override { return "no-such-driver"; }
};

TEST_F(AudioTest, PlayingCallsAnswerOnTheDummyDevice) {
    ASSERT_TRUE(audio->hasPlayer());
    // The name ends in .3gp while SetUp wrote only a .wav, so this call also depends on the name
    // fallback.
    EXPECT_TRUE(audio->playSound("base/pool/fail.3gp", 0.6f, false));
    EXPECT_TRUE(audio->stopPlayer());
    EXPECT_TRUE(audio->playSound("base/background/homepage.3gp", 0.4f, true));
    EXPECT_TRUE(audio->pauseMusic());
    EXPECT_TRUE(audio->resumeMusic());
    EXPECT_TRUE(audio->stopMusic());
    EXPECT_TRUE(audio->resumeMusic());  // starts the stopped music again
    EXPECT_TRUE(audio->playMusic("base/background/homepage.3gp", 2.0f));

    EXPECT_TRUE(audio->loadPoolSound("base/pool/fail.3gp", "fail"));
    // The rates include 9.0 and -1.0 to show that extreme or negative values still give a playing
    // effect and not a refusal.
    for (float rate : {1.0f, 0.5f, 1.37f, 2.0f, 9.0f, -1.0f})
        EXPECT_TRUE(audio->playPool("base/pool/fail.3gp", "fail", 0.5f, rate)) << rate;
    // An effect not loaded yet is loaded from its path.
    EXPECT_TRUE(audio->playPool("base/pool/fail.3gp", "other", 0.5f, 1.0f));
    EXPECT_TRUE(audio->loadPoolSound("base/pool/fail.3gp", "fail"));  // reloading drops its variants
    EXPECT_TRUE(audio->playPool("base/pool/fail.3gp", "fail", 0.5f, 0.8f));
    EXPECT_TRUE(audio->stopAllSounds());
}

TEST_F(AudioTest, MissingSoundsAnswerFalse) {
    engine::LogCapture log;
    EXPECT_FALSE(audio->playSound("base/pool/none.3gp", 1.0f, false));
    EXPECT_FALSE(audio->playSound("base/pool/none.3gp", 1.0f, true));
    EXPECT_FALSE(audio->playSound("", 1.0f, false));
    EXPECT_FALSE(audio->loadPoolSound("base/pool/none.3gp", "none"));
    EXPECT_FALSE(audio->playPool("base/pool/none.3gp", "none", 1.0f, 1.0f));
    EXPECT_FALSE(audio->resumeMusic());  // no music was ever played
    EXPECT_TRUE(log.contains("DesktopAudio::playSound cannot load base/pool/none.3gp"));

    // Unlike the missing names above, this one resolves to an existing file, so the false answer
    // comes from loading its contents and not from the lookup.
    folder.write("res/base/pool/broken.wav", "RIFF not really");
    EXPECT_FALSE(audio->playSound("base/pool/broken.3gp", 1.0f, false));
}

TEST_F(NoDeviceTest, EveryPlayingCallAnswersAsWithoutPlayer) {
    engine::LogCapture log;
    EXPECT_FALSE(audio->hasPlayer());
    EXPECT_FALSE(audio->playSound("base/pool/fail.3gp", 1.0f, false));
    EXPECT_FALSE(audio->playMusic("base/background/homepage.3gp", 1.0f));
    EXPECT_FALSE(audio->resumeMusic());
    EXPECT_FALSE(audio->pauseMusic());
    EXPECT_FALSE(audio->stopMusic());
    EXPECT_FALSE(audio->stopPlayer());
    EXPECT_FALSE(audio->loadPoolSound("base/pool/fail.3gp", "fail"));
    EXPECT_FALSE(audio->playPool("base/pool/fail.3gp", "fail", 1.0f, 1.0f));
    EXPECT_FALSE(audio->stopAllSounds());
    EXPECT_FALSE(audio->hasMicrophone());
    EXPECT_FALSE(audio->record());
    EXPECT_FALSE(audio->stopRecord());
    // Said once, whatever was tried.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Warning: no audio device: sound is off"), 1);
    // A WAV is still measured from its header.
    EXPECT_EQ(audio->durationForFile("base/pool/fail.3gp", false), 100);
}

TEST_F(AudioTest, ThreeGpNamesFallBackToWavThenOgg) {
    const std::string res = folder.path() + "res/";
    EXPECT_EQ(audio->resolve("base/pool/fail.3gp"), res + "base/pool/fail.wav");
    // The .wav is still there, so this shows that an exact match wins over the fallback. The .ogg
    // and .wav steps below work the same way: each added file outranks the one found before it.
    folder.write("res/base/pool/fail.3gp", "as is");
    EXPECT_EQ(audio->resolve("base/pool/fail.3gp"), res + "base/pool/fail.3gp");
    folder.write("res/base/sound/jingle.ogg", "ogg");
    EXPECT_EQ(audio->resolve("base/sound/jingle.3gp"), res + "base/sound/jingle.ogg");
    folder.write("res/base/sound/jingle.wav", "wav");
    EXPECT_EQ(audio->resolve("base/sound/jingle.3gp"), res + "base/sound/jingle.wav");
    EXPECT_EQ(audio->resolve("base/sound/none.3gp"), "");
    // The fallback belongs to .3gp names only: fail.wav exists, yet an .mp3 name does not reach
    // it.
    EXPECT_EQ(audio->resolve("base/pool/fail.mp3"), "");
    EXPECT_EQ(audio->resolve(""), "");
    // Full paths as they are; relative user-folder paths from the user folder.
    const std::string user = folder.write("user/apple.wav", "x");
    EXPECT_EQ(audio->resolve(folder.path() + "user/apple.3gp"), user);
    EXPECT_EQ(audio->resolve("apple.3gp", true), user);
    // With the flag off, the same relative name is looked up under the resource root, where no
    // such file exists.
    EXPECT_EQ(audio->resolve("apple.3gp", false), "");
}

TEST_F(AudioTest, DurationFromTheWavHeader) {
    wav("user/one-second.wav", tone(16000), 16000, 1);
    // The 44100 values are interleaved, so two channels make 22050 frames, which at 22050 Hz is
    // again 1000 ms. Forgetting the channel count would give 2000.
    wav("user/stereo.wav", tone(44100), 22050, 2);
    EXPECT_EQ(audio->durationForFile(folder.file("user/one-second.3gp"), true), 1000);
    EXPECT_EQ(audio->durationForFile("one-second.3gp", true), 1000);
    EXPECT_EQ(audio->durationForFile(folder.file("user/stereo.wav"), true), 1000);
    EXPECT_EQ(audio->durationForFile("base/pool/fail.3gp", false), 100);
    EXPECT_EQ(audio->durationForFile("base/pool/none.3gp", false), 0);

    // Another chunk before the samples, and a file cut short of its stated size.
    std::string bytes = TestFolder::read(folder.file("user/one-second.wav"));
    // Offset 36 is where the data chunk begins: 12 bytes of RIFF header plus 24 of format chunk.
    // The inserted chunk states a size of 3 but takes 4 bytes, because RIFF pads odd chunks to an
    // even length; a reader that skips only 3 would miss the next chunk. The explicit length 12 is
    // needed because the literal contains zero bytes.
    std::string withList = bytes.substr(0, 36) + std::string("LIST\x03\0\0\0abc\0", 12) + bytes.substr(36);
    folder.write("user/list.wav", withList);
    EXPECT_EQ(DesktopAudio::wavDurationMs(folder.file("user/list.wav")), 1000);
    // The header still promises 32000 bytes of samples, but 16000 are present: 8000 samples at
    // 16000 Hz, so 500 ms. The duration follows what is really in the file.
    folder.write("user/cut.wav", bytes.substr(0, 44 + 16000));  // half the samples
    EXPECT_EQ(DesktopAudio::wavDurationMs(folder.file("user/cut.wav")), 500);

    // Four ways to be unreadable: empty, cut after the first tag, a data chunk without its size,
    // and a data chunk with no format chunk before it. The static reader reports -1 for these,
    // while durationForFile turns that into 0 for its Java callers.
    for (const std::string& junk : {std::string(""), std::string("RIFF"), std::string("RIFF\0\0\0\0WAVEdata", 16),
                                    bytes.substr(0, 12) + std::string("data\x10\0\0\0", 8)}) {
        folder.write("user/junk.wav", junk);
        EXPECT_EQ(DesktopAudio::wavDurationMs(folder.file("user/junk.wav")), -1);
        EXPECT_EQ(audio->durationForFile(folder.file("user/junk.wav"), true), 0);
    }
}

TEST_F(AudioTest, RecordingFromTheCaptureSourceIsAValidWav) {
    const std::vector<int16_t> samples = tone(8000);
    audio->setCaptureSource([&] { return samples; });
    int stops = 0;
    audio->setDidStopRecord([&] { ++stops; });

    EXPECT_TRUE(audio->hasMicrophone());
    EXPECT_FALSE(audio->stopRecord());  // nothing to stop
    EXPECT_TRUE(audio->record());
    EXPECT_TRUE(audio->isRecording());
    // A second start during a recording is refused and leaves the running one alone, so the stop
    // below still succeeds.
    EXPECT_FALSE(audio->record());
    EXPECT_TRUE(audio->stopRecord());
    EXPECT_FALSE(audio->isRecording());

    // The stop is reported on the engine thread, not inside the call.
    EXPECT_EQ(stops, 0);
    // Runs the queued report while the captured counter is still alive.
    engine::EngineQueue::runPending();
    EXPECT_EQ(stops, 1);

    EXPECT_EQ(audio->tmpSoundPath(), folder.path() + "tmp");
    const std::string file = audio->tmpSoundPath() + "/" + DesktopAudio::kTmpSoundFile;
    const std::string bytes = TestFolder::read(file);
    // The total is 44 + 16000 = 16044 bytes. This is an ASSERT because the fixed offsets below and
    // the memcmp need that length.
    ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 8 less than the file: 16036.
    EXPECT_EQ(le(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(bytes, 20, 2), 1u);  // PCM
    EXPECT_EQ(le(bytes, 22, 2), 1u);  // mono
    EXPECT_EQ(le(bytes, 24, 4), 16000u);
    // Bytes per second: 16000 samples of 2 bytes in one channel.
    EXPECT_EQ(le(bytes, 28, 4), 32000u);
    EXPECT_EQ(le(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(le(bytes, 40, 4), samples.size() * 2);
    EXPECT_EQ(std::memcmp(bytes.data() + 44, samples.data(), samples.size() * 2), 0);
    EXPECT_EQ(audio->durationForFile(file, true), 500);
    EXPECT_TRUE(audio->playSound(file, 1.0f, false));  // a recording plays back
}

TEST_F(AudioTest, RecordingFromTheDummyCaptureDevice) {
    int stops = 0;
    audio->setDidStopRecord([&] { ++stops; });
    EXPECT_TRUE(audio->hasMicrophone());
    ASSERT_TRUE(audio->record());
    EXPECT_TRUE(audio->stopRecord());
    engine::EngineQueue::runPending();
    EXPECT_EQ(stops, 1);
    const std::string file = audio->tmpSoundPath() + "/" + DesktopAudio::kTmpSoundFile;
    // The amount captured depends on timing, so only a readable header is required; -1 would mean
    // it could not be parsed.
    EXPECT_GE(DesktopAudio::wavDurationMs(file), 0);  // however much silence arrived
}

TEST_F(AudioTest, RegistersEveryCVAudioMethodWithItsSignature) {
    std::map<std::string, std::string> signatures;
    std::map<std::string, DesktopAudio::Handler> handlers;
    audio->registerInto([&](const std::string& className, const std::string& method, const std::string& signature,
                            DesktopAudio::Handler handler) {
        EXPECT_EQ(className, kAudio);
        // Keyed by method name, so comparing the whole map below catches a missing method, an
        // extra one and a changed signature alike.
        signatures[method] = signature;
        handlers[method] = std::move(handler);
    });
    const std::map<std::string, std::string> expected = {
        {"playMusic", "(" A S "F)Z"},      {"resumeMusic", "(" A ")Z"},
        {"pauseMusic", "(" A ")Z"},        {"stopMusic", "(" A ")Z"},
        {"playSound", "(" A S "FZ)Z"},     {"stopPlayer", "(" A ")Z"},
        {"loadPoolSound", "(" A S S ")Z"}, {"playPool", "(" A S S "FF)Z"},
        {"tmpSoundPath", "(" C ")" S},     {"hasMicrophone", "(" A ")Z"},
        {"record", "(" A ")Z"},            {"stopRecord", "(" A ")Z"},
        {"durationForFile", "(" A S "Z)I"}, {"stopAllSounds", "(" A ")Z"}};
    EXPECT_EQ(signatures, expected);

    const JavaValue activity = JavaObject{&gActivity};
    EXPECT_EQ(handlers["durationForFile"]({activity, "base/pool/fail.3gp", false}), JavaValue(100));
    EXPECT_EQ(handlers["playSound"]({activity, "base/pool/fail.3gp", 0.5f, false}), JavaValue(true));
    EXPECT_EQ(handlers["tmpSoundPath"]({activity}), JavaValue(folder.path() + "tmp"));
    // Arguments missing from a call read as empty.
    engine::LogCapture quiet;
    EXPECT_EQ(handlers["playPool"]({activity}), JavaValue(false));
}

TEST_F(AudioTest, DesktopJavaSideAnswersThroughTheCallHelper) {
    DesktopSettings settings;
    settings.writablePath = folder.file("writable");
    settings.resourcePath = folder.file("res");
    DesktopJavaSide side(settings);
    int stops = 0;
    DesktopNatives natives;
    natives.didStopRecord = [&] { ++stops; };
    side.setNatives(natives);
    // Also moves the temporary folder: the path expected below lies under the side's writable
    // folder and no longer where SetUp put it.
    registerDesktopAudio(side, *audio);
    audio->setCaptureSource([] { return tone(1600); });
    engine::registerJavaSide(&side);

    const JavaObject activity{&gActivity};
    EXPECT_TRUE(JavaCall::callStaticBool(kAudio, "playSound", "(" A S "FZ)Z", activity, "base/pool/fail.3gp", 0.5f,
                                         false));
    EXPECT_EQ(JavaCall::callStaticInt(kAudio, "durationForFile", "(" A S "Z)I", activity, "base/pool/fail.3gp", false),
              100);
    const std::string tmp = JavaCall::callStaticString(kAudio, "tmpSoundPath", "(" C ")" S, activity);
    EXPECT_EQ(tmp, side.writablePath() + "tmp");
    EXPECT_TRUE(JavaCall::callStaticBool(kAudio, "record", "(" A ")Z", activity));
    EXPECT_TRUE(JavaCall::callStaticBool(kAudio, "stopRecord", "(" A ")Z", activity));
    engine::EngineQueue::runPending();
    EXPECT_EQ(stops, 1);
    // 1600 samples at 16000 Hz are 100 ms. The recording is a WAV in spite of its .3gp name.
    EXPECT_EQ(DesktopAudio::wavDurationMs(tmp + "/tmpSound.3gp"), 100);
    // The side is a local object, so it must be unregistered before it goes out of scope, or
    // JavaCall would keep a dangling pointer.
    engine::registerJavaSide(nullptr);
}

}  // namespace

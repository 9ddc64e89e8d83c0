/*
 * Checks the sound layer through the calls that reach the Java audio class. CVSound turns short
 * names into paths and keeps the state of the background music, while RoSoundPlayer chooses a file
 * and a playback rate, skips plays that come too soon and hands the rest on as pool effects or
 * long sounds. Time moves only when a test advances the virtual clock, so intervals and the pitch
 * sweep can be checked with exact numbers. The music state is shared, so it is reset before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"
#include "engine/java/RecordingJavaSide.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"
#include "platform/RoSoundPlayer.h"

using engine::JavaObject;
using engine::JavaValue;
using engine::RecordingJavaSide;

namespace {

const char* const kAudio = "org.vexa.tools.CVAudio";
// JNI type descriptors, joined with their neighbours as adjacent string literals. "(" A S "FZ)Z"
// reads as activity, string, float and boolean in, boolean out.
#define A "Lorg/vexa/cpp/CVAppActivity;"
#define S "Ljava/lang/String;"

// Only its address is used, as a non-null handle for the activity.
const char gActivity = 0;

// Every CVAudio call reaches a recorder through an attached activity; time
// is the virtual clock.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        side.setKnowsEveryMethod(true);
        engine::registerJavaSide(&side);
        CVSystemContext::shared()->setActivity(JavaObject{&gActivity});
        CVSound::shared()->resetMusicState();
        // With an empty source background music counts as switched on.
        AppMapper::setBackgroundMusicSource({});
    }
    void TearDown() override {
        AppMapper::setBackgroundMusicSource({});
        CVSound::shared()->resetMusicState();
        engine::LogCapture quiet;
        CVSystemContext::shared()->setActivity(JavaObject{});
        // The recorder is a member of the fixture and must be unregistered before it is destroyed.
        engine::registerJavaSide(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
    }

    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        // Includes calls to classes other than CVAudio, so an unexpected call shows up in the
        // order checks.
        for (const auto& call : side.calls()) names.push_back(call.methodName);
        return names;
    }
    // The path of every playSound / playPool call, in order.
    std::vector<std::string> played(const char* method) const {
        std::vector<std::string> paths;
        // Argument 0 is the activity and argument 1 the path.
        for (const auto& call : side.callsTo(kAudio, method)) paths.push_back(call.args.at(1).asString());
        return paths;
    }
    std::vector<float> poolRates() const {
        std::vector<float> rates;
        // The arguments of playPool are activity, path, name, volume and rate, so the rate is at
        // index 4.
        for (const auto& call : side.callsTo(kAudio, "playPool")) rates.push_back(call.args.at(4).asFloat());
        return rates;
    }

    engine::VirtualClockScope clock;
    RecordingJavaSide side;
    CVSound* sound = CVSound::shared();
};

// Music

TEST_F(SoundTest, MusicStartsLoopedThroughPlaySound) {
    sound->preloadAndPlayBackgroundMusic("homepage", 0.4f);
    const auto calls = side.callsTo(kAudio, "playSound");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].signature, "(" A S "FZ)Z");
    // The name is expanded to "base/background/" + name + ".3gp"; the last argument, true, asks
    // for looping.
    const std::vector<JavaValue> expected = {JavaObject{&gActivity}, "base/background/homepage.3gp", 0.4f, true};
    EXPECT_EQ(calls[0].args, expected);
    EXPECT_TRUE(sound->isMusicPlaying());
    EXPECT_EQ(sound->getMusicFile(), "base/background/homepage.3gp");
}

TEST_F(SoundTest, SameMusicIsRestartedOtherMusicIsReplacedByJava) {
    sound->preloadAndPlayBackgroundMusic("homepage", 0.4f);
    sound->preloadAndPlayBackgroundMusic("homepage", 0.4f);
    EXPECT_EQ(methods(), (std::vector<std::string>{"playSound", "stopMusic", "playSound"}));

    side.clearCalls();
    // Another name sends playSound alone, whereas repeating the same name above sent stopMusic
    // first.
    sound->preloadAndPlayBackgroundMusic("menu", 0.4f);
    EXPECT_EQ(methods(), std::vector<std::string>{"playSound"});
    EXPECT_EQ(sound->getMusicName(), "menu");
}

TEST_F(SoundTest, MusicSettingOffAndEmptyNamePlayNothing) {
    AppMapper::setBackgroundMusicSource([] { return false; });
    sound->preloadAndPlayBackgroundMusic("homepage", 0.4f);
    // The setting is checked on resuming as well as on starting.
    sound->resumeBackgroundMusic();
    EXPECT_TRUE(side.calls().empty());

    // The setting is switched back on first, so that the refusal below comes from the empty name.
    AppMapper::setBackgroundMusicSource({});
    engine::LogCapture log;
    sound->preloadAndPlayBackgroundMusic("", 0.4f);
    EXPECT_TRUE(log.contains("Error: name is empty"));
    EXPECT_TRUE(side.calls().empty());
    EXPECT_FALSE(sound->isMusicPlaying());
}

TEST_F(SoundTest, MusicCountsAsPlayingWhateverJavaAnswers) {
    engine::LogCapture quiet;
    CVSystemContext::shared()->setActivity(JavaObject{});  // every play answers false
    sound->preloadAndPlayBackgroundMusic("homepage", 0.4f);
    EXPECT_TRUE(sound->isMusicPlaying());
}

TEST_F(SoundTest, ResumeRules) {
    sound->resumeBackgroundMusic();  // no music chosen yet
    EXPECT_TRUE(side.calls().empty());

    sound->preloadAndPlayBackgroundMusic("homepage", 0.4f);
    sound->pauseBackgroundMusic();
    sound->pauseBackgroundMusic();  // already paused: no call
    sound->resumeBackgroundMusic();
    sound->resumeBackgroundMusic();  // already playing: no call
    EXPECT_TRUE(sound->isMusicPlaying());

    // Accounts for the only stopMusic in the list. The chosen music is remembered across the stop,
    // so the later resume sends resumeMusic and not a new playSound.
    sound->stopAllSounds();
    sound->stopBackground();  // already stopped: no call
    sound->resumeBackgroundMusic();  // after a stop too
    EXPECT_EQ(methods(), (std::vector<std::string>{"playSound", "pauseMusic", "resumeMusic", "stopMusic",
                                                   "resumeMusic"}));
    EXPECT_TRUE(sound->isMusicPlaying());
}

// Long sounds and effects

TEST_F(SoundTest, LongSoundsAndEffectsPaths) {
    {
        engine::LogCapture quiet;  // no version file here
        CVDevice::shared()->prepareVersion();
    }
    const std::string userRoot = CVDevice::shared()->getUserRoot();
    // With an empty root the third path below would be a plain relative name and prove nothing.
    ASSERT_FALSE(userRoot.empty());
    // The third argument adds the extension: "sound/fail2" becomes "base/sound/fail2.3gp", while
    // "sound/success", passed with false, stays without one. A path that already starts with the
    // user root gets no "base/" in front.
    sound->playLong("sound/fail2", 0.2f, true, false);
    sound->playLong("sound/success", 0.6f, false, true);
    sound->playLong(userRoot + "apple.3gp", 1.0f, false, false);
    sound->playUser3gp("/somewhere/else.3gp", 1.0f);
    EXPECT_EQ(played("playSound"), (std::vector<std::string>{"base/sound/fail2.3gp", "base/sound/success",
                                                             userRoot + "apple.3gp", "/somewhere/else.3gp"}));
    for (const auto& call : side.callsTo(kAudio, "playSound")) EXPECT_EQ(call.args.at(3), JavaValue(false));

    sound->preloadEffects({"fail", "sliding"});
    const auto loads = side.callsTo(kAudio, "loadPoolSound");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].signature, "(" A S S ")Z");
    EXPECT_EQ(loads[0].args.at(1), JavaValue("base/pool/fail.3gp"));
    // The bare name is the pool key. playEffect() passes its name in the same place, so loading
    // and playing agree on the key.
    EXPECT_EQ(loads[0].args.at(2), JavaValue("fail"));
    EXPECT_EQ(loads[1].args.at(2), JavaValue("sliding"));

    EXPECT_EQ(sound->playEffect("take-cube", 0.5f, 1.25f), 0);
    const auto pools = side.callsTo(kAudio, "playPool");
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_EQ(pools[0].signature, "(" A S S "FF)Z");
    const std::vector<JavaValue> expected = {JavaObject{&gActivity}, "base/pool/take-cube.3gp", "take-cube", 0.5f,
                                             1.25f};
    EXPECT_EQ(pools[0].args, expected);
    EXPECT_EQ(CVSound::extForSystem(true), ".3gp");
    EXPECT_EQ(CVSound::extForSystem(false), ".3gp");
}

TEST_F(SoundTest, LongPlaysAnswerFalseWithoutActivity) {
    // Java answers true here, so the false results further down can only come from the missing
    // activity.
    side.setAnswer(kAudio, "playSound", JavaValue(true));
    side.setAnswer(kAudio, "stopPlayer", JavaValue(true));
    EXPECT_TRUE(sound->playLong("sound/fail2", 0.2f, true, false));
    EXPECT_TRUE(sound->stopAllEffects());
    engine::LogCapture quiet;
    CVSystemContext::shared()->setActivity(JavaObject{});
    EXPECT_FALSE(sound->playLong("sound/fail2", 0.2f, true, false));
    EXPECT_FALSE(sound->playUser3gp("/x.3gp", 1.0f));
    EXPECT_FALSE(sound->stopAllEffects());
}

// RoSoundPlayer

TEST_F(SoundTest, EffectSuffixesAndVariantNames) {
    // 3 and 5 get a suffix made from their number, but 4, which lies between them, gets none, so a
    // suffix cannot be assumed for each value.
    const std::map<int, std::string> suffixes = {{0, ""}, {1, "chime"}, {2, "tick"}, {3, "fx3"},
                                                 {4, ""}, {5, "fx5"},   {9, ""}};
    for (const auto& [effect, suffix] : suffixes)
        EXPECT_EQ(RoSoundPlayer::suffixForEffect(static_cast<PX_SoundEffect>(effect)), suffix) << effect;

    EXPECT_TRUE(RoSoundPlayer::getFileListForEffect(PX_SoundEffect_None).empty());
    const auto ticks = RoSoundPlayer::getFileListForEffect(PX_SoundEffect_Tick);
    // The variants are numbered 0 to 23, and an index into the list equals the number in the name.
    ASSERT_EQ(ticks.size(), 24u);
    EXPECT_EQ(ticks.front(), "pitched/tick-0");
    EXPECT_EQ(ticks[12], "pitched/tick-12");
    EXPECT_EQ(ticks.back(), "pitched/tick-23");
}

TEST_F(SoundTest, PlayerFromCreateIsEmptyUntilInitialised) {
    RoSoundPlayer* player = RoSoundPlayer::create();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->ready);
    EXPECT_EQ(player->getReferenceCount(), 1u);
    // Waits longer than the minimum interval, so the silence is due to the empty player and not to
    // the timing.
    engine::Clock::advance(1.0);
    player->playSound();
    EXPECT_TRUE(side.calls().empty());

    player->initWithSoundFiles({"move-1", "move-2"}, PX_SoundEffect_None);
    EXPECT_EQ(played("loadPoolSound"), (std::vector<std::string>{"base/pool/move-1.3gp", "base/pool/move-2.3gp"}));
    // Initialising restarts the interval, so the clock has to move again before a play can pass.
    engine::Clock::advance(1.0);
    player->playSound();
    EXPECT_EQ(side.callCount(kAudio, "playPool"), 1u);

    player->reset();
    EXPECT_FALSE(player->ready);
    EXPECT_TRUE(player->files.empty());
    engine::Clock::advance(1.0);
    player->playSound();
    EXPECT_EQ(side.callCount(kAudio, "playPool"), 1u);
}

TEST_F(SoundTest, PitchedPlayerIgnoresFilesAndPreloadsNothing) {
    RoSoundPlayer* player = RoSoundPlayer::createWithSoundFile("ignored", PX_SoundEffect_Tick);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->ready);
    EXPECT_EQ(player->files.size(), 24u);
    // Pitched variants are played as long sounds and not from the pool, so there is nothing to
    // preload.
    EXPECT_EQ(side.callCount(kAudio, "loadPoolSound"), 0u);

    // Sweep off: always the middle variant, played once as a long sound.
    for (int i = 0; i < 3; ++i) {
        engine::Clock::advance(0.5);
        player->playSound();
    }
    // Without the sweep the rate is 1.0, which gives 23 x (1.0 - 0.5) + 0.5 = 12.
    EXPECT_EQ(played("playSound"), std::vector<std::string>(3, "base/pitched/tick-12.3gp"));
    EXPECT_EQ(side.callCount(kAudio, "playPool"), 0u);
}

TEST_F(SoundTest, MinimumIntervalFromInitAndBetweenPlays) {
    RoSoundPlayer* player = RoSoundPlayer::createWithSoundFile("fail", PX_SoundEffect_None);
    engine::Clock::advance(0.1);
    player->playSound();  // both time points start at the initialisation
    EXPECT_EQ(side.callCount(kAudio, "playPool"), 0u);
    engine::Clock::advance(0.04);
    player->playSound();
    engine::Clock::advance(0.1);
    player->playSound();
    // The first call shows that 0.1 s is too short. The calls at 0.14 s and 0.24 s are also just
    // 0.1 s apart, so no more than one of them can play.
    EXPECT_EQ(side.callCount(kAudio, "playPool"), 1u);

    // A floor above the interval counts only with its switch on.
    player->minInterval = 0.05;
    player->intervalFloor = 0.3;
    engine::Clock::advance(0.1);
    player->playSound();
    EXPECT_EQ(side.callCount(kAudio, "playPool"), 2u);
    // The floor of 0.3 s now applies. The next call comes 0.2 s after the last play and is
    // skipped; the one after it comes at 0.35 s and plays, which shows that the interval is
    // measured from the last play and not from the last call.
    player->floorSwitch = 1.0;
    engine::Clock::advance(0.2);
    player->playSound();
    EXPECT_EQ(side.callCount(kAudio, "playPool"), 2u);
    engine::Clock::advance(0.15);
    player->playSound();
    EXPECT_EQ(side.callCount(kAudio, "playPool"), 3u);
}

TEST_F(SoundTest, SweepRunsBetweenHalfAndOneAndAHalf) {
    RoSoundPlayer* player = RoSoundPlayer::createWithSoundFile("fail", PX_SoundEffect_None);
    player->pitchSweep = true;
    for (int i = 0; i < 24; ++i) {
        // A gap of one second gives speed 1, which is a step of exactly 0.05. The rate starts at
        // 0.5 and moves before each play: 0.55 first, 1.5 at the 20th play, then down to 1.30 at
        // the 24th.
        engine::Clock::advance(1.0);
        player->playSound();
    }
    const std::vector<float> rates = poolRates();
    ASSERT_EQ(rates.size(), 24u);
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(rates[i], 0.55 + 0.05 * i, 1e-5) << i;
    EXPECT_NEAR(rates[19], 1.5, 1e-5);
    EXPECT_NEAR(rates[20], 1.45, 1e-5);  // turned back at the bound
    EXPECT_NEAR(rates[23], 1.30, 1e-5);
}

TEST_F(SoundTest, SkippedCallStillCountsForTheSweepSpeed) {
    RoSoundPlayer* player = RoSoundPlayer::createWithSoundFile("fail", PX_SoundEffect_None);
    player->pitchSweep = true;
    engine::Clock::advance(1.0);
    player->playSound();  // rate 0.55
    engine::Clock::advance(0.1);
    player->playSound();  // too early, but the next call is 0.06 s after it
    engine::Clock::advance(0.06);
    player->playSound();
    const std::vector<float> rates = poolRates();
    ASSERT_EQ(rates.size(), 2u);
    // The gap is measured from the skipped call, so the speed is 2.11 - 11.11 x 0.06 = 1.4434 and
    // the rate goes from 0.55 to about 0.6222. Measured from the last play, the gap would be 0.16
    // s.
    const double speed = 2.11 - 11.11 * 0.06;
    EXPECT_NEAR(rates[1], 0.55 + 0.05 * speed, 1e-4);

    // Faster calls are clamped to the largest speed.
    player->maxSpeed = 1.2f;
    // This call is skipped again, only 0.1 s after a play. It sets the start of the 0.06 s gap but
    // does not move the rate itself, so the next play adds just 0.05 x 1.2 = 0.06.
    engine::Clock::advance(0.1);
    player->playSound();
    engine::Clock::advance(0.06);
    player->playSound();
    EXPECT_NEAR(poolRates().back(), rates[1] + 0.05 * 1.2, 1e-4);
}

TEST_F(SoundTest, PitchedVariantFollowsTheSweep) {
    RoSoundPlayer* player = RoSoundPlayer::createWithSoundFile("chime", PX_SoundEffect_Chime);
    player->pitchSweep = true;
    std::vector<std::string> expected;
    for (int i = 1; i <= 22; ++i) {
        engine::Clock::advance(1.0);
        player->playSound();
        // The sweep climbs for 20 plays and then turns, so play 21 has step 19 and play 22 has
        // step 18.
        const int step = i <= 20 ? i : 40 - i;  // 0.05 x step above 0.5
        // Step 1 gives 1.15 + 0.5 and so index 1, step 20 gives 23, and step 19 on the way down
        // gives 21.85 + 0.5 and so index 22.
        const int index = static_cast<int>(23.0f * (0.05f * step) + 0.5f);
        expected.push_back("base/pitched/chime-" + std::to_string(index) + ".3gp");
    }
    EXPECT_EQ(played("playSound"), expected);
    EXPECT_EQ(expected[19], "base/pitched/chime-23.3gp");
}

TEST_F(SoundTest, IndexForPitchTable) {
    RoSoundPlayer* player = RoSoundPlayer::createWithSoundFile("tick", PX_SoundEffect_Tick);
    // The index is 23 x (rate - 0.5), rounded and kept within 0 to 23. 0.52 gives 0.46 and rounds
    // to 0, 0.53 gives 0.69 and rounds to 1, and 0.75 gives 5.75 and rounds to 6.
    const std::vector<std::pair<float, int>> cases = {
        {0.5f, 0}, {0.3f, 0}, {1.0f, 12}, {1.5f, 23}, {2.0f, 23}, {0.52f, 0}, {0.53f, 1}, {0.75f, 6}};
    for (const auto& [rate, index] : cases) EXPECT_EQ(player->getNextSoundIndexForPitch(rate), index) << rate;

    player->initWithSoundFile("only", PX_SoundEffect_None);
    // A single file leaves only index 0, even at the highest rate.
    EXPECT_EQ(player->getNextSoundIndexForPitch(1.5f), 0);
}

TEST_F(SoundTest, RandomIndexFavoursInnerFiles) {
    // A fixed seed keeps the drawn shares the same from run to run.
    engine::setRandomSeed(1234);
    RoSoundPlayer* player = RoSoundPlayer::createWithSoundFiles({"move-1", "move-2", "move-3"}, PX_SoundEffect_None);
    std::map<int, int> counts;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[player->getNextSoundIndex()];
    // Checked before the shares are read, because counts[...] would add a missing key.
    ASSERT_EQ(counts.size(), 3u);  // never outside 0 .. 2
    // The inner file is drawn twice as often as either end, as if a random number between 0 and 2
    // were rounded to the nearest index.
    EXPECT_NEAR(counts[1] / double(draws), 0.5, 0.02);
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.25, 0.02);

    // What playSound plays follows the same rule.
    for (int i = 0; i < 400; ++i) {
        // Long enough for each of the 400 calls to pass the minimum interval, which the division
        // by 400 below relies on.
        engine::Clock::advance(0.2);
        player->playSound();
    }
    std::map<std::string, int> names;
    for (const auto& call : side.callsTo(kAudio, "playPool")) ++names[call.args.at(2).asString()];
    EXPECT_NEAR(names["move-2"] / 400.0, 0.5, 0.1);
}

TEST_F(SoundTest, EmptyOrSingleFileListsAreSafe) {
    RoSoundPlayer* player = RoSoundPlayer::createWithSoundFiles({}, PX_SoundEffect_None);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->ready);
    // Index 0 is returned for an empty list too, so it does not prove that a file exists.
    // playSound() makes no Java call in that case, although the player counts as ready.
    EXPECT_EQ(player->getNextSoundIndex(), 0);
    engine::Clock::advance(1.0);
    player->playSound();
    EXPECT_TRUE(side.calls().empty());

    player->initWithSoundFile("fail", PX_SoundEffect_None);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(player->getNextSoundIndex(), 0);
}

}  // namespace

// Word tracing: the dots, bars, crosses and accents moved to the end of their
// part of the word, the join rules, the word's point spacing, words traced by
// a child's finger (lifting where the pen must lift, running on where the
// letters join) to one record whose separators mark the lifts, and a word
// that brings no stroke.
#include <cmath>

#include "LayerTestSupport.h"
#include "model/CVSettingsHelper.h"
#include "tracing/StepByStepDelegate.h"

namespace {

constexpr int kCursiveDN = 5;
constexpr int kCursiveJarman = 16;

// The keys of the word's objects, blanks written "_", joined by spaces.
std::string keysOf(const engine::Vector<TracingObject*>& objects) {
    std::string keys;
    for (TracingObject* object : objects) {
        if (!keys.empty()) keys += " ";
        keys += object->getKey() == " " ? "_" : object->getKey();
    }
    return keys;
}

// How the finger moves along a stroke: on the model points, or at a child's
// pace (250 units a second, one move a frame, falling between the model
// points); shifted by the offset. The first and last are the stroke's ends.
struct Hand {
    bool childsPace;
    engine::Vec2 offset;
};

std::vector<engine::Vec2> fingerAlong(const std::vector<engine::Vec2>& points, const Hand& hand) {
    if (!hand.childsPace) {
        std::vector<engine::Vec2> positions;
        for (const engine::Vec2& p : points) positions.push_back(p + hand.offset);
        return positions;
    }
    const float step = 250.0f / 60.0f;
    std::vector<engine::Vec2> positions{points.front() + hand.offset};
    float along = step * 0.5f;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 from = points[i - 1];
        const float length = from.distance(points[i]);
        for (; along < length; along += step) positions.push_back(from + (points[i] - from) * (along / length) + hand.offset);
        along -= length;
    }
    positions.push_back(points.back() + hand.offset);
    return positions;
}

}  // namespace

class WordTracingTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        model->setLayerShowCurveExample(false);
    }

    // The app setting "TraceEndOfIJTAfter" of the current user.
    static void setEndsTracedAfter(bool on) {
        engine::ValueMap settings = CVSettingsHelper::currentPlistValues();
        settings["TraceEndOfIJTAfter"] = engine::Value(on);
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeToFile(settings, CVSettingsHelper::currentUserCVSettingsFilePath()));
    }

    void openWord(const std::string& word, int style) {
        openMenu(PX_ViewType_Words, style);
        startWord(word);
        layer->enableAllLayoutButtons(false);
    }

    // One object joins the next: the pen runs on from its last stroke into
    // the first stroke of the next object that has strokes.
    struct Stroke {
        TracingPath* path;
        bool runsOn;  // the pen stays down into the next stroke
    };

    // The strokes in tracing order; plan holds the keys of the objects with
    // "-" between two letters the pen runs through and " " where it lifts.
    std::vector<Stroke> strokesOfPlan(const std::string& plan) {
        std::vector<std::string> keys;
        std::vector<bool> joins;
        std::string key;
        for (char c : plan + " ") {
            if (c != ' ' && c != '-') {
                key += c;
                continue;
            }
            keys.push_back(key);
            joins.push_back(c == '-');
            key.clear();
        }
        const auto& objects = layer->getTracingObjectList();
        std::string lifted;
        for (const std::string& k : keys) lifted += (lifted.empty() ? "" : " ") + k;
        EXPECT_EQ(keysOf(objects), lifted);
        std::vector<Stroke> strokes;
        for (size_t i = 0; i < objects.size() && i < keys.size(); ++i) {
            const auto& paths = objects.at(i)->paths();
            for (size_t k = 0; k < paths.size(); ++k) {
                const bool last = k + 1 == paths.size();
                const bool connected = !last && objects.at(i)->arePathsConnected(paths.at(k), paths.at(k + 1));
                strokes.push_back({paths.at(k), last ? bool(joins[i]) : connected});
            }
        }
        return strokes;
    }

    // Traces the strokes as a child would, with the hand given; returns the
    // number of points the layer kept for each stretch traced without lifting.
    std::vector<size_t> traceAsAChild(const std::vector<Stroke>& strokes, const Hand& hand) {
        std::vector<size_t> stretches{0};
        bool down = false;
        for (const Stroke& stroke : strokes) {
            const std::vector<engine::Vec2> positions = fingerAlong(stroke.path->userTracingPoints(), hand);
            if (!down) LayerTest::down(positions.front());
            for (size_t i = 1; i < positions.size(); ++i) move(positions[i]);
            down = stroke.runsOn;
            if (!down) {
                up(positions.back());
                stretches.push_back(0);
            }
        }
        if (stretches.back() == 0) stretches.pop_back();
        size_t stretch = 0;
        for (const Stroke& stroke : strokes) {
            stretches[stretch] += stroke.path->getTracedPoints().size();
            if (!stroke.runsOn) ++stretch;
        }
        return stretches;
    }

    // Words with i, j, t and accents, and the objects they are traced as:
    // "-" where the pen runs on into the next letter, " " where it lifts.
    struct WordCase {
        const char* word;
        int style;
        const char* plan;
    };
    static const std::vector<WordCase>& wordCases() {
        static const std::vector<WordCase> cases = {
            {"lit", kFrenchCursive, "l-i-t iEndAdded tEndAdded"},
            {"il est", kFrenchCursive, "i-l iEndAdded _ e-s-t tEndAdded"},
            {"fish", kFrenchCursive, "f-i-s-h iEndAdded"},
            {"jatte", kFrenchCursive, "j a-t-t-e jEndAdded tEndAdded tEndAdded"},
            {"élève", kFrenchCursive, "é-l-è-v-e éEndAdded èEndAdded"},
            {"lapin", kFrenchCursive, "l a-p-i-n iEndAdded"},
            {"lit", kCursiveDN, "l-i-t iEndAdded tEndAdded"},
            {"il est", kCursiveDN, "i-l iEndAdded _ e-s-t tEndAdded"},
            {"fish", kCursiveDN, "f-i-s-h iEndAdded"},
            {"jatte", kCursiveDN, "j-a-t-t-e jEndAdded tEndAdded tEndAdded"},
            {"élève", kCursiveDN, "é-l-è-v-e éEndAdded èEndAdded"},
        };
        return cases;
    }

    // Every word traced with each hand: it ends in success with one record
    // whose ";" fall where the child lifted, and no fail sound.
    void traceWordsWith(const std::vector<WordCase>& cases, const std::vector<Hand>& hands) {
        for (const WordCase& c : cases) {
            for (const Hand& hand : hands) {
                const std::string name = std::string(c.word) + " in style " + std::to_string(c.style) +
                                         (hand.childsPace ? " at a child's pace" : " on the points") + " offset " +
                                         std::to_string(int(hand.offset.x)) + "," + std::to_string(int(hand.offset.y));
                openWord(c.word, c.style);
                const size_t before = tracingRecords();
                java.clearCalls();
                const std::vector<size_t> traced = traceAsAChild(strokesOfPlan(c.plan), hand);
                if (!layer->isSuccessState()) {
                    ADD_FAILURE() << name << " stuck at " << layer->getTracingObject()->getKey();
                    layer->willBeInactivated();
                    continue;
                }
                EXPECT_EQ(plays("sound/fail2"), 0u) << name;
                ASSERT_EQ(tracingRecords(), before + 1) << name;
                ActivityResult* record = layer->getResult();
                ASSERT_NE(record, nullptr) << name;
                EXPECT_EQ(record->name, c.word);
                ASSERT_EQ(record->results.size(), 1u);
                const std::string result = record->results.at(0)->result;
                EXPECT_EQ(stretchesOfRecord(result), traced) << name << ": " << result.substr(0, result.find("||"));
                layer->willBeInactivated();
            }
        }
    }

    // The number of points of each ";"-ended stretch of the record's child part.
    static std::vector<size_t> stretchesOfRecord(const std::string& record) {
        const std::string child = record.substr(0, record.find("||"));
        std::vector<size_t> stretches{0};
        size_t numbers = 0;
        for (char c : child) {
            if (c != ',' && c != ';') continue;
            if (++numbers % 2 == 0) ++stretches.back();
            if (c == ';') stretches.push_back(0);
        }
        if (stretches.back() == 0) stretches.pop_back();
        return stretches;
    }
};

// --- Added letter ends ---------------------------------------------------------------------

TEST_F(WordTracingTest, DotsBarsCrossesAndAccentsAreTracedAtTheEndOfTheirPartOfTheWord) {
    struct Case {
        const char* word;
        int style;
        const char* keys;
    };
    const Case cases[] = {
        {"lit", kFrenchCursive, "l i t iEndAdded tEndAdded"},
        {"il est", kFrenchCursive, "i l iEndAdded _ e s t tEndAdded"},
        {"jatte", kFrenchCursive, "j a t t e jEndAdded tEndAdded tEndAdded"},
        {"élève", kFrenchCursive, "é l è v e éEndAdded èEndAdded"},
        {"six", kFrenchCursive, "s i x iEndAdded"},      // no cross moved in French cursive
        {"six", kCursiveZB, "s i x iEndAdded xEndAdded"},
        {"élève", kCursiveZB, "é l è v e"},              // accents stay in their letters
        {"élève", kCursiveDN, "é l è v e éEndAdded èEndAdded"},
        {"un été", kCursiveDN, "u n _ é t é éEndAdded tEndAdded éEndAdded"},
        // Cursive Jarman: a dot or bar stays where the letter stops the join to the next.
        {"it", kCursiveJarman, "i t iEndAdded tEndAdded"},
        {"if", kCursiveJarman, "i f"},
        {"jo", kCursiveJarman, "j o"},
    };
    for (const Case& c : cases) {
        openWord(c.word, c.style);
        EXPECT_EQ(keysOf(layer->getTracingObjectList()), c.keys) << c.word << " in style " << c.style;
    }
}

// Each added end holds exactly the last stroke of its letter, which the letter
// keeps aside; a new layout gives the strokes back first and builds the same ends.
TEST_F(WordTracingTest, AnAddedEndHoldsItsLettersLastStrokeAndANewLayoutRebuildsIt) {
    openWord("lit", kFrenchCursive);
    const auto& objects = layer->getTracingObjectList();
    ASSERT_EQ(objects.size(), 5u);
    const auto strokeCount = [this] {
        size_t count = 0;
        for (TracingObject* object : layer->getTracingObjectList()) count += object->paths().size();
        return count;
    };
    const size_t strokes = strokeCount();
    for (const auto& [letter, end] : {std::pair<size_t, size_t>{1, 3}, {2, 4}}) {
        ASSERT_EQ(objects.at(end)->paths().size(), 1u);
        EXPECT_EQ(objects.at(letter)->getDeferredPath(), objects.at(end)->paths().front());
        EXPECT_FALSE(objects.at(letter)->paths().contains(objects.at(letter)->getDeferredPath()));
        EXPECT_EQ(objects.at(end)->paths().front()->getReferenceCount(), 1u);
    }
    TracingPath* dot = objects.at(3)->paths().front();
    layer->initPoints();
    EXPECT_EQ(keysOf(layer->getTracingObjectList()), "l i t iEndAdded tEndAdded");
    EXPECT_EQ(layer->getTracingObjectList().at(3)->paths().front(), dot);
    EXPECT_EQ(strokeCount(), strokes);

    layer->removeEndOfCursiveLetterAdded();
    EXPECT_EQ(keysOf(layer->getTracingObjectList()), "l i t");
    EXPECT_EQ(layer->getTracingObjectList().at(1)->paths().back(), dot);
    EXPECT_EQ(layer->getTracingObjectList().at(1)->getDeferredPath(), nullptr);
    EXPECT_EQ(strokeCount(), strokes);
}

TEST_F(WordTracingTest, WithTheSettingOffEveryStrokeStaysInItsLetter) {
    setEndsTracedAfter(false);
    openWord("il est", kFrenchCursive);
    ASSERT_FALSE(model->isEndOfCursiveLettersTracedAtTheEnd());
    EXPECT_EQ(keysOf(layer->getTracingObjectList()), "i l _ e s t");
}

TEST_F(WordTracingTest, TheQueriesBesideTheAddedEnds) {
    openWord("il est", kFrenchCursive);  // i l iEndAdded _ e s t tEndAdded
    const bool lastBeforeEnds[] = {false, true, true, false, false, false, true, true};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(layer->lastLetterBeforeEndOfCursiveLetterAdded(i), lastBeforeEnds[i]) << i;
    EXPECT_TRUE(WordTracingLayer::isSeparationLetterForEndOfCursiveLetterAdded(" "));
    EXPECT_FALSE(WordTracingLayer::isSeparationLetterForEndOfCursiveLetterAdded("  "));
    EXPECT_FALSE(WordTracingLayer::isSeparationLetterForEndOfCursiveLetterAdded("-"));
    const engine::Vector<TracingObject*> copy = layer->getTracingObjects();
    EXPECT_EQ(keysOf(copy), keysOf(layer->getTracingObjectList()));
}

// --- Join rules ----------------------------------------------------------------------------

// For each object of the word, whether the pen runs on into the next one:
// "+" joins, "." stops.
TEST_F(WordTracingTest, TheJoinRulesOfEachCursiveStyle) {
    struct Case {
        const char* word;
        int style;
        bool endsAfter;  // "TraceEndOfIJTAfter"
        const char* joins;
    };
    const Case cases[] = {
        // French: an a o c d q g or blank next stops the run; capitals and digits never join.
        {"le", kFrenchCursive, true, "+."},
        {"la", kFrenchCursive, true, ".."},
        {"logo", kFrenchCursive, true, "...."},
        {"ed", kFrenchCursive, true, ".."},
        {"bu ni", kFrenchCursive, true, "+.+++."},  // b u _ n i iEndAdded: the rule holds for the blank too
        {"Le2e", kFrenchCursive, true, ".+.."},
        {"lit", kFrenchCursive, true, "+++.."},
        {"lit", kFrenchCursive, false, "+.."},      // i and t stop the run when they keep their strokes
        {"fête", kFrenchCursive, true, "+.++.."},  // f ê t e êEndAdded tEndAdded: ê stops the run
        {"é-e", kFrenchCursive, true, "+.+."},
        // Other cursive styles: only a blank next stops the run; x stops it in cursive UK and HWT.
        {"la", kCursiveDN, true, "+."},
        {"lit", kCursiveDN, true, "+++.."},
        {"lit", kCursiveDN, false, "+.."},
        {"ëa", kCursiveDN, true, ".."},
        {"xa", kCursiveDN, true, "++."},  // x a xEndAdded
        {"xa", 10, true, ".."},
        {"l2a", kCursiveDN, true, "+.."},
    };
    for (const Case& c : cases) {
        setEndsTracedAfter(c.endsAfter);
        openWord(c.word, c.style);
        const auto& objects = layer->getTracingObjectList();
        std::string joins;
        for (size_t i = 0; i < objects.size(); ++i) {
            joins += layer->cursiveWordShouldContinueTracing(static_cast<int>(i)) ? "+" : ".";
        }
        EXPECT_EQ(joins, c.joins) << c.word << " in style " << c.style << " (" << keysOf(objects) << ")";
    }
}

// --- Point spacing -------------------------------------------------------------------------

TEST_F(WordTracingTest, ThePointSpacingOfAWordFollowsItsLengthTheSizeAndTheDevice) {
    struct Case {
        const char* word;
        int dpi;  // a 1024 x 768 screen: 100 a tablet, 280 a phone, 400 a phone below 4 inches
        float curveScale;
        float spacing;
    };
    const Case cases[] = {
        {"lune", 100, 1.0f, 4.0f},
        {"lune", 100, 0.5f, 2.8f},
        {"ab", 100, 1.0f, 4.5f},
        {"abcdefghijklmnopqrst", 100, 1.0f, 1.0f},
        {"lune", 280, 1.0f, 5.0f},
        {"ab", 280, 0.75f, 5.0f},
        {"lune", 400, 1.0f, 10.0f},
        {"abcdefghijklmnopqrst", 400, 0.5f, 10.0f},
    };
    openMenu(PX_ViewType_Words);
    for (const Case& c : cases) {
        CVDevice::shared()->setDpi(c.dpi);
        CVDevice::shared()->updateScreenView(engine::Size(1024, 768), true);
        ASSERT_EQ(CVDevice::shared()->isTablet(), c.dpi == 100);
        model->traStartWithWord(c.word);
        CVScalePos::shared()->setTracingCurveScale(c.curveScale);
        layer->initDistance();
        EXPECT_NEAR(layer->getDistanceBetweenPointsForLine(), c.spacing, 1e-4f) << c.word << " " << c.dpi << " " << c.curveScale;
        EXPECT_NEAR(layer->getDistanceBetweenPointsForUserTracing(), c.spacing, 1e-4f) << c.word;
    }
}

// --- A child tracing words -----------------------------------------------------------------

// The child lifts after every dot, bar and accent and between letters that
// do not join, and runs on where they join.
TEST_F(WordTracingTest, WordsTracedOnTheirPointsLiftingAfterDotsBarsAndAccents) {
    traceWordsWith(wordCases(), {{false, {0, 0}}});
}

// The same at 250 units a second, on the points and 3 units beside them.
TEST_F(WordTracingTest, WordsTracedAtAChildsPaceAndBesideThePoints) {
    const std::vector<Hand> hands{{true, {0, 0}}, {true, {3, 0}}, {true, {-3, 0}}, {true, {0, 3}}, {true, {0, -3}}};
    traceWordsWith(wordCases(), hands);
}

// Cursive DN's joined s of "fish" turns round a hairpin at its foot: traced
// 3 units to the left the finger going up stays nearer the branch it came
// down, and the progress still follows it up the other branch.
TEST_F(WordTracingTest, FishOfCursiveDNAtAChildsPaceThreeUnitsLeft) {
    traceWordsWith({{"fish", kCursiveDN, "f-i-s-h iEndAdded"}}, {{true, {-3, 0}}});
}

// "il est": ";" after l, after the dot of i and after t, and nowhere else.
TEST_F(WordTracingTest, TheRecordOfIlEstHasALiftAfterLTheDotAndT) {
    openWord("il est", kFrenchCursive);
    const std::vector<size_t> traced = traceAsAChild(strokesOfPlan("i-l iEndAdded _ e-s-t tEndAdded"), {false, {0, 0}});
    ASSERT_TRUE(layer->isSuccessState());
    ASSERT_EQ(traced.size(), 4u);
    const std::string result = layer->getResult()->results.at(0)->result;
    const std::string child = result.substr(0, result.find("||"));
    EXPECT_EQ(std::count(child.begin(), child.end(), ';'), 3) << child;
    EXPECT_EQ(child.back(), ',');
}

// --- Five-step mode -----------------------------------------------------------------------

// Each step lays the word out again with its own settings: the dots and bars
// are set aside and added again, every stroke kept once, and each pass is
// traced with the same lifts.
TEST_F(WordTracingTest, EachOfTheFiveStepsTracesTheWordWithItsDotsAndBarsAtTheEnd) {
    openMenu(PX_ViewType_Words, kFrenchCursive, 0);
    ASSERT_TRUE(layer->isStepByStepMode());
    startWord("lit");
    StepByStepDelegate* steps = layer->getStepByStepDelegate();
    for (int step = 1; step <= 5; ++step) {
        layer->enableAllLayoutButtons(false);
        ASSERT_EQ(steps->getStep(), step);
        size_t strokes = 0;
        for (TracingObject* object : layer->getTracingObjectList()) strokes += object->paths().size();
        EXPECT_EQ(strokes, 5u) << "step " << step;
        traceAsAChild(strokesOfPlan("l-i-t iEndAdded tEndAdded"), {false, {0, 0}});
        ASSERT_TRUE(layer->isSuccessState()) << "step " << step;
        run(step == 5 ? 2.4 : 3.9);
        if (step == 5) break;
        engine::Node* next = layer->getChildByTag(StepByStepDelegate::kTagNextStepButton);
        ASSERT_TRUE(next && next->isVisible()) << "step " << step;
        const engine::Vec2 at = next->getParent()->convertToWorldSpace(next->getPosition());
        down(at);
        up(at);
        run(0.1);
    }
    ASSERT_NE(layer->getResult(), nullptr);
    EXPECT_EQ(layer->getResult()->name, "lit");
    EXPECT_EQ(layer->getResult()->results.size(), 5u);
}

// --- A word without strokes ----------------------------------------------------------------

// Where the style's model files are missing (not even the placeholder is
// there) every letter object is left without strokes: nothing of the
// previous letter stays to be traced, and touches do nothing.
TEST_F(WordTracingTest, AWordWhoseLettersHaveNoModelLeavesNothingToTrace) {
    openMenu(PX_ViewType_Lower);
    startLetter("a");
    ASSERT_NE(layer->getTracingObject(), nullptr);
    openMenu(PX_ViewType_Words);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->setSearchPaths({userDir});
    {
        engine::LogCapture quiet;
        startWord("ab");
    }
    files->setSearchPaths(searchPaths);
    ASSERT_EQ(keysOf(layer->getTracingObjectList()), "a b");
    for (TracingObject* object : layer->getTracingObjectList()) EXPECT_FALSE(object->hasStrokes());
    EXPECT_EQ(layer->getTracingObject(), nullptr);
    EXPECT_EQ(layer->getCurrentPath(), nullptr);
    EXPECT_EQ(layer->pointsCount(), 0);
    down({512, 384});
    move({520, 390});
    up({520, 390});
    EXPECT_FALSE(layer->isSuccessState());
    EXPECT_EQ(tracingRecords(), 0u);
}

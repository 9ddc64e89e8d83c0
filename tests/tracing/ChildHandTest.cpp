// A child's hand on the whole layer: every letter, digit, shape and a set of
// words in every cursive style, traced once at a child's pace with the finger
// a third of the hit radius beside the line in each of 8 directions and
// wobbling across it by as much, ends in success with one stored record, with
// no cancel and no fail sound; so does a sample at easy and hard, at the
// smallest and largest size and at 60 and 800 units a second.
// Strokes traced backwards, skipped strokes and scribbles never succeed.
#include <functional>
#include <optional>
#include <random>

#include "LayerTestSupport.h"
#include "letters/FontHelp.h"
#include "menus/FormMenus.h"
#include "tracing/StrokeRules.h"

namespace {

struct Style {
    const char* name;
    int code;
};

const Style kStyles[] = {{"FrenchCursiveLoops", 3}, {"FrenchCursive", 4}, {"CursiveDN", 5},     {"CursiveZB", 6},
                         {"CursiveUK", 10},         {"CursiveHWT", 11},   {"CursiveJarman", 16}, {"CursiveSwiss", 17}};

enum class Group { Small, Capitals, Digits, Words, Shapes, OneLetterOneWord };

const char* nameOf(Group group) {
    switch (group) {
        case Group::Small: return "small";
        case Group::Capitals: return "capitals";
        case Group::Digits: return "digits";
        case Group::Words: return "words";
        case Group::Shapes: return "shapes";
        case Group::OneLetterOneWord: return "oneLetterOneWord";
    }
    return "";
}

std::vector<std::string> lettersOf(const std::string& text) {
    std::vector<std::string> letters;
    for (char c : text) letters.emplace_back(1, c);
    return letters;
}

// Dots of i and j, bars of t, accents, joins and pen lifts between letters.
const std::vector<std::string>& words() {
    static const std::vector<std::string> all{"il", "jet", "lit", "été", "élève", "fête", "nuit", "joie"};
    return all;
}

// One item of a group: a letter, a digit, a shape or a word.
struct Item {
    std::string text;
    PX_ViewType menu;
};

std::vector<Item> itemsOf(Group group) {
    std::vector<Item> items;
    const auto add = [&items](const std::vector<std::string>& texts, PX_ViewType menu) {
        for (const std::string& text : texts) items.push_back({text, menu});
    };
    switch (group) {
        case Group::Small: add(lettersOf("abcdefghijklmnopqrstuvwxyz"), PX_ViewType_Lower); break;
        case Group::Capitals: add(lettersOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), PX_ViewType_Upper); break;
        case Group::Digits: add(lettersOf("0123456789"), PX_ViewType_Numbers); break;
        case Group::Words: add(words(), PX_ViewType_Words); break;
        case Group::Shapes: add(FormsMenuView::shapeNames(), PX_ViewType_Forms); break;
        case Group::OneLetterOneWord:
            add({"k"}, PX_ViewType_Lower);
            add({"élève"}, PX_ViewType_Words);
            break;
    }
    return items;
}

// The settings a case is traced at.
struct Condition {
    const char* name;
    float maxDistance;  // 60 easy, 45 medium, 25 hard
    float size;         // the letter size: 1 the largest, 0.5 the smallest
    float speed;        // units a second
};

const Condition kMedium{"medium", 45, 1.0f, 250};
const Condition kSamples[] = {{"easy", 60, 1.0f, 250}, {"hard", 25, 1.0f, 250}, {"smallest", 45, 0.5f, 250},
                              {"slow", 45, 1.0f, 60},  {"fast", 45, 1.0f, 800}};

const char* const kDirections[] = {"right", "upRight", "up", "upLeft", "left", "downLeft", "down", "downRight"};

struct HandCase {
    Style style;
    Group group;
    Condition condition;
    int direction;  // of the offset, 0 to 7 (ChildFinger::toward)
    // The offset and the wobble as parts of the hit radius.
    float beside = 1.0f / 3;
};

void PrintTo(const HandCase& c, std::ostream* out) {
    *out << c.style.name << ", " << nameOf(c.group) << ", " << c.condition.name << ", " << kDirections[c.direction];
}

std::string caseName(const ::testing::TestParamInfo<HandCase>& info) {
    const HandCase& c = info.param;
    return std::string(c.style.name) + "_" + nameOf(c.group) + "_" + c.condition.name + "_" + kDirections[c.direction];
}

// Every letter group and the words in every style, in 8 directions, at medium.
// The shapes are the same models in every style: once, in French cursive.
std::vector<HandCase> everyItemCases() {
    std::vector<HandCase> cases;
    for (const Style& style : kStyles) {
        for (Group group : {Group::Small, Group::Capitals, Group::Digits, Group::Words}) {
            for (int direction = 0; direction < 8; ++direction) cases.push_back({style, group, kMedium, direction});
        }
    }
    for (int direction = 0; direction < 8; ++direction) cases.push_back({kStyles[1], Group::Shapes, kMedium, direction});
    return cases;
}

// The small letters, digits and words of two styles at the other settings, in
// 4 directions (2 at the slow pace, whose moves are four times as many).
std::vector<HandCase> sampleCases() {
    std::vector<HandCase> cases;
    for (const Condition& condition : kSamples) {
        const std::vector<int> directions =
            condition.speed < kMedium.speed ? std::vector<int>{2, 7} : std::vector<int>{1, 2, 4, 7};
        for (const Style& style : {kStyles[1], kStyles[3]}) {
            for (Group group : {Group::Small, Group::Digits, Group::Words}) {
                for (int direction : directions) cases.push_back({style, group, condition, direction});
            }
        }
    }
    return cases;
}

// One letter and one word per style: few enough to run under the sanitizers.
std::vector<HandCase> oneLetterOneWordCases() {
    std::vector<HandCase> cases;
    for (const Style& style : kStyles) cases.push_back({style, Group::OneLetterOneWord, kMedium, 5});
    return cases;
}

}  // namespace

// Traces an item as a child does, each stroke once.
class ChildHandFixture : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(model->soundWhenTracing);  // a cancel is heard
    }

    void startItem(const Item& item, const Condition& condition) {
        model->setLayerUserMaxDistance(condition.maxDistance);
        model->setLayerTracingScale(condition.size);
        if (item.menu == PX_ViewType_Forms) {
            model->traPrepareAndStartWithSVGFile(FontHelp::svgForLetter(item.text, PX_SvgType_Form), item.text);
            activate();
        } else if (item.menu == PX_ViewType_Words) {
            startWord(item.text);
        } else {
            startLetter(item.text);
        }
    }

    void traceItem(const HandCase& c, const Item& item, std::optional<PX_ViewType>& menuOpen);

    size_t strokeCount() const {
        size_t strokes = layer->getTracingObject() ? layer->getTracingObject()->paths().size() : 0;
        size_t inWord = 0;
        for (TracingObject* object : layer->getTracingObjectList()) inWord += object->paths().size();
        return std::max(strokes, inWord);
    }

    // Each stroke the layer asks for traced once along its whole length, a
    // move every frame. The finger stays down where the layer runs on into the
    // next stroke (joined letters) and lifts where it asks for a new start.
    // "" when the item ended in success with one new record, no cancel and no
    // fail sound.
    std::string traceOnce(const ChildFinger& finger) {
        const size_t records = tracingRecords();
        const size_t failSounds = plays("sound/fail2");
        for (size_t k = 0, n = strokeCount(); k < n && !layer->isSuccessState(); ++k) {
            TracingPath* path = layer->getCurrentPath();
            if (!path || path->userTracingPoints().empty()) return "no stroke " + std::to_string(k);
            const std::vector<engine::Vec2> positions = finger.along(path->userTracingPoints());
            if (!layer->isTracing()) {
                // A child waits for the demonstration of the model to end.
                for (int frames = 0; layer->isBusy() && frames < 60 * 30; ++frames) run(kFrame);
                down(positions.front());
            }
            // The finger keeps going to the stroke's end even where the layer hands it over
            // to the next stroke before (easy validation, joined letters), then goes on along that one.
            for (size_t i = 1; i < positions.size() && !layer->isSuccessState() && layer->isTracing(); ++i) {
                move(positions[i]);
            }
            if (layer->isSuccessState()) {
                up(positions.back());
                break;
            }
            const bool runsOn = layer->getCurrentPath() != path && layer->isTracing();
            if (!runsOn) up(positions.back());
            if (layer->getCurrentPath() == path && !layer->isSuccessState()) break;
        }
        if (!layer->isSuccessState()) run(0.2);  // the fail sound of a cancel comes a little later
        if (plays("sound/fail2") != failSounds) return "cancelled at stroke " + std::to_string(layer->getCurrentPathIndex());
        if (!layer->isSuccessState()) return "stuck at stroke " + std::to_string(layer->getCurrentPathIndex());
        if (tracingRecords() != records + 1) return std::to_string(tracingRecords() - records) + " records";
        return "";
    }
};

class ChildHandTest : public ChildHandFixture, public ::testing::WithParamInterface<HandCase> {};

// Traces an item of a case as a child does and expects it to succeed.
void ChildHandFixture::traceItem(const HandCase& c, const Item& item, std::optional<PX_ViewType>& menuOpen) {
    if (menuOpen != item.menu) openMenu(item.menu, c.style.code);
    menuOpen = item.menu;
    startItem(item, c.condition);
    const StrokeRules rules = StrokeRules::live();
    ASSERT_EQ(rules.maxDistance, c.condition.maxDistance);
    ChildFinger finger;
    finger.offset = ChildFinger::toward(c.direction, c.beside * rules.radius());
    finger.wobble = c.beside * rules.radius();
    finger.speed = c.condition.speed;
    EXPECT_EQ(traceOnce(finger), "") << item.text << " (radius " << rules.radius() << ")";
    layer->willBeInactivated();
}

TEST_P(ChildHandTest, EveryItemEndsInSuccessWithOneRecord) {
    const HandCase& c = GetParam();
    std::optional<PX_ViewType> menuOpen;
    for (const Item& item : itemsOf(c.group)) traceItem(c, item, menuOpen);
}

INSTANTIATE_TEST_SUITE_P(Items, ChildHandTest, ::testing::ValuesIn(everyItemCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Samples, ChildHandTest, ::testing::ValuesIn(sampleCases()), caseName);
INSTANTIATE_TEST_SUITE_P(OneLetterOneWord, ChildHandTest, ::testing::ValuesIn(oneLetterOneWordCases()), caseName);

namespace {

enum class Mistake { Backwards, SkipsAStroke, Scribbles };

struct MistakeCase {
    Style style;
    Group group;
    Mistake mistake;
};

const char* nameOf(Mistake mistake) {
    switch (mistake) {
        case Mistake::Backwards: return "backwards";
        case Mistake::SkipsAStroke: return "skipsAStroke";
        case Mistake::Scribbles: return "scribbles";
    }
    return "";
}

void PrintTo(const MistakeCase& c, std::ostream* out) {
    *out << c.style.name << ", " << nameOf(c.group) << ", " << nameOf(c.mistake);
}

std::string mistakeName(const ::testing::TestParamInfo<MistakeCase>& info) {
    return std::string(info.param.style.name) + "_" + nameOf(info.param.group) + "_" + nameOf(info.param.mistake);
}

// The letters and digits of every style (some shapes read the same both ways).
std::vector<MistakeCase> mistakeCases() {
    std::vector<MistakeCase> cases;
    for (const Style& style : kStyles) {
        for (Group group : {Group::Small, Group::Capitals, Group::Digits}) {
            for (Mistake mistake : {Mistake::Backwards, Mistake::SkipsAStroke, Mistake::Scribbles}) {
                cases.push_back({style, group, mistake});
            }
        }
    }
    return cases;
}

}  // namespace

class ChildHandMistakeTest : public ChildHandFixture, public ::testing::WithParamInterface<MistakeCase> {
protected:
    // A child's finger beside the line: 3 units right.
    static std::vector<engine::Vec2> besideThe(const std::vector<engine::Vec2>& points) {
        ChildFinger finger;
        finger.offset = {3, 0};
        return finger.along(points);
    }

    void traceThem(const std::vector<engine::Vec2>& finger) {
        if (finger.empty()) return;
        down(finger.front());
        for (size_t i = 1; i < finger.size(); ++i) move(finger[i]);
        up(finger.back());
    }

    // Each stroke from its end back to its start, as a child who starts at the wrong end.
    void traceBackwards() {
        for (TracingPath* path : layer->getTracingObject()->paths()) {
            std::vector<engine::Vec2> points = path->userTracingPoints();
            std::reverse(points.begin(), points.end());
            traceThem(besideThe(points));
        }
    }

    // Every stroke but the first, well traced.
    void skipTheFirstStroke() {
        const auto& paths = layer->getTracingObject()->paths();
        for (size_t s = 1; s < paths.size(); ++s) traceThem(besideThe(paths.at(s)->userTracingPoints()));
        if (paths.size() == 1) {
            // A one-stroke letter: its second half alone.
            const std::vector<engine::Vec2> points = paths.at(0)->userTracingPoints();
            traceThem(besideThe({points.begin() + static_cast<long>(points.size() / 2), points.end()}));
        }
    }

    void scribble(std::mt19937& random) {
        std::uniform_real_distribution<float> x(0, 1024);
        std::uniform_real_distribution<float> y(0, 768);
        for (int stroke = 0; stroke < 6; ++stroke) {
            std::vector<engine::Vec2> points;
            for (int i = 0; i < 8; ++i) points.emplace_back(x(random), y(random));
            traceThem(ChildFinger().along(points));
        }
    }
};

TEST_P(ChildHandMistakeTest, NeverSucceeds) {
    const MistakeCase& c = GetParam();
    std::mt19937 random(7);
    openMenu(itemsOf(c.group).front().menu, c.style.code);
    for (const Item& item : itemsOf(c.group)) {
        startItem(item, kMedium);
        if (c.mistake == Mistake::Backwards) traceBackwards();
        if (c.mistake == Mistake::SkipsAStroke) skipTheFirstStroke();
        if (c.mistake == Mistake::Scribbles) scribble(random);
        EXPECT_FALSE(layer->isSuccessState()) << item.text;
        EXPECT_EQ(layer->getCurrentPathIndex(), 0) << item.text;
        layer->willBeInactivated();
    }
    EXPECT_EQ(tracingRecords(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Items, ChildHandMistakeTest, ::testing::ValuesIn(mistakeCases()), mistakeName);

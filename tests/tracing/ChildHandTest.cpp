// A child's hand on the whole layer: every item traced at a child's pace (250
// units a second, a move every frame, between the model points), centred, 3
// units beside the model on each side and wobbling across it, ends in success
// with one stored record; so does the finger put exactly on the points.
// Strokes traced backwards, skipped strokes and scribbles never succeed.
#include <random>

#include "LayerTestSupport.h"
#include "letters/FontHelp.h"
#include "menus/FormMenus.h"

namespace {

enum class Hand { OnThePoints, Centred, Right, Left, Up, Down, Wobbly, Backwards, SkipsAStroke, Scribbles };

const char* nameOf(Hand hand) {
    switch (hand) {
        case Hand::OnThePoints: return "on the points";
        case Hand::Centred: return "centred";
        case Hand::Right: return "3 right";
        case Hand::Left: return "3 left";
        case Hand::Up: return "3 up";
        case Hand::Down: return "3 down";
        case Hand::Wobbly: return "wobbly";
        case Hand::Backwards: return "backwards";
        case Hand::SkipsAStroke: return "skips a stroke";
        case Hand::Scribbles: return "scribbles";
    }
    return "";
}

const Hand kGoodHands[] = {Hand::OnThePoints, Hand::Centred, Hand::Right, Hand::Left,
                           Hand::Up,          Hand::Down,    Hand::Wobbly};
const Hand kBadHands[] = {Hand::Backwards, Hand::SkipsAStroke, Hand::Scribbles};

// Where the finger is, frame after frame, along a stroke's points.
std::vector<engine::Vec2> fingerAlong(const std::vector<engine::Vec2>& points, Hand hand) {
    switch (hand) {
        case Hand::OnThePoints: return points;
        case Hand::Right: return childFinger(points, {3, 0});
        case Hand::Left: return childFinger(points, {-3, 0});
        case Hand::Up: return childFinger(points, {0, 3});
        case Hand::Down: return childFinger(points, {0, -3});
        case Hand::Wobbly: return childFinger(points, {0, 0}, 4);
        default: return childFinger(points, {0, 0});
    }
}

struct Items {
    std::string name;
    int style;
    PX_ViewType menu;
    std::vector<std::string> items;
};

std::vector<std::string> lettersOf(const std::string& text) {
    std::vector<std::string> letters;
    for (char c : text) letters.emplace_back(1, c);
    return letters;
}

// French cursive and the ZB cursive whole; the small letters whose strokes run
// back over themselves in every other cursive style; the shapes.
std::vector<Items> allItems() {
    std::vector<Items> all;
    const std::pair<const char*, int> whole[] = {{"FrenchCursive", 4}, {"CursiveZB", 6}};
    for (const auto& [name, style] : whole) {
        all.push_back({std::string(name) + "_small", style, PX_ViewType_Lower, lettersOf("abcdefghijklmnopqrstuvwxyz")});
        all.push_back({std::string(name) + "_capitals", style, PX_ViewType_Upper,
                       lettersOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ")});
        all.push_back({std::string(name) + "_digits", style, PX_ViewType_Numbers, lettersOf("0123456789")});
    }
    const std::pair<const char*, int> others[] = {{"FrenchCursiveLoops", 3}, {"CursiveDN", 5}, {"CursiveUK", 10},
                                                  {"CursiveHWT", 11},        {"CursiveJarman", 16},
                                                  {"CursiveSwiss", 17}};
    for (const auto& [name, style] : others) {
        all.push_back({std::string(name) + "_runsBack", style, PX_ViewType_Lower, lettersOf("dgimnpqstu")});
    }
    all.push_back({"Shapes", 4, PX_ViewType_Forms, FormsMenuView::shapeNames()});
    return all;
}

struct HandCase {
    Items items;
    Hand hand;
};

void PrintTo(const HandCase& c, std::ostream* out) { *out << c.items.name << ", " << nameOf(c.hand); }

std::vector<HandCase> goodCases() {
    std::vector<HandCase> cases;
    for (const Items& items : allItems()) {
        for (Hand hand : kGoodHands) cases.push_back({items, hand});
    }
    return cases;
}

std::vector<HandCase> badCases() {
    std::vector<HandCase> cases;
    for (const Items& items : allItems()) {
        if (items.menu == PX_ViewType_Forms) continue;  // some shapes read the same both ways
        for (Hand hand : kBadHands) cases.push_back({items, hand});
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<HandCase>& info) {
    std::string name = info.param.items.name + "_";
    for (char c : std::string(nameOf(info.param.hand))) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

}  // namespace

class ChildHandTest : public LayerTest, public ::testing::WithParamInterface<HandCase> {
protected:
    void startItem(const std::string& item) {
        if (GetParam().items.menu == PX_ViewType_Forms) {
            model->traPrepareAndStartWithSVGFile(FontHelp::svgForLetter(item, PX_SvgType_Form), item);
            activate();
        } else {
            startLetter(item);
        }
    }

    void traceOnce(const std::vector<engine::Vec2>& finger) {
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
            traceOnce(fingerAlong(points, Hand::Right));
        }
    }

    // Every stroke but the first, well traced.
    void skipTheFirstStroke() {
        const auto& paths = layer->getTracingObject()->paths();
        for (size_t s = 1; s < paths.size(); ++s) traceOnce(fingerAlong(paths.at(s)->userTracingPoints(), Hand::Right));
        if (paths.size() == 1) {
            // A one-stroke letter: its second half alone.
            const std::vector<engine::Vec2> points = paths.at(0)->userTracingPoints();
            traceOnce(fingerAlong({points.begin() + static_cast<long>(points.size() / 2), points.end()}, Hand::Right));
        }
    }

    void scribble(std::mt19937& random) {
        std::uniform_real_distribution<float> x(0, 1024);
        std::uniform_real_distribution<float> y(0, 768);
        for (int stroke = 0; stroke < 6; ++stroke) {
            std::vector<engine::Vec2> points;
            for (int i = 0; i < 8; ++i) points.emplace_back(x(random), y(random));
            traceOnce(fingerAlong(points, Hand::Centred));
        }
    }
};

TEST_P(ChildHandTest, EveryItemEndsInSuccessWithOneRecord) {
    const HandCase& c = GetParam();
    openMenu(c.items.menu, c.items.style);
    for (const std::string& item : c.items.items) {
        startItem(item);
        const size_t before = tracingRecords();
        EXPECT_TRUE(traceAlongTheModel([&](const std::vector<engine::Vec2>& points) { return fingerAlong(points, c.hand); }))
            << item << " stuck at stroke " << layer->getCurrentPathIndex();
        EXPECT_EQ(tracingRecords(), before + 1) << item;
        layer->willBeInactivated();
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ChildHandTest, ::testing::ValuesIn(goodCases()), caseName);

class ChildHandMistakeTest : public ChildHandTest {};

TEST_P(ChildHandMistakeTest, NeverSucceeds) {
    const HandCase& c = GetParam();
    openMenu(c.items.menu, c.items.style);
    std::mt19937 random(7);
    for (const std::string& item : c.items.items) {
        startItem(item);
        if (c.hand == Hand::Backwards) traceBackwards();
        if (c.hand == Hand::SkipsAStroke) skipTheFirstStroke();
        if (c.hand == Hand::Scribbles) scribble(random);
        EXPECT_FALSE(layer->isSuccessState()) << item;
        EXPECT_EQ(layer->getCurrentPathIndex(), 0) << item;
        layer->willBeInactivated();
    }
    EXPECT_EQ(tracingRecords(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Items, ChildHandMistakeTest, ::testing::ValuesIn(badCases()), caseName);

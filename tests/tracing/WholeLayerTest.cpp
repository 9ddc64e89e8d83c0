// The whole layer: every letter and digit of a cursive style and two joined
// words traced along their model points to success, each stored as one
// record whose child part reads back as the points traced; scribbles,
// strokes traced backwards and skipped strokes never succeed.
#include <cctype>
#include <random>

#include "LayerTestSupport.h"

namespace {

// The child's part of a stored string, read back as points.
std::vector<engine::Vec2> childPoints(const std::string& record) {
    // Cuts at the first "||"; what follows it is not the child's.
    const std::string child = record.substr(0, record.find("||"));
    std::vector<float> numbers;
    std::string number;
    for (char c : child) {
        // Both separators end a number, and a number counts only once a separator follows it:
        // "1,2;3,4," gives (1, 2) and (3, 4).
        if (c == ',' || c == ';') {
            numbers.push_back(std::stof(number));
            number.clear();
        } else {
            number += c;
        }
    }
    std::vector<engine::Vec2> points;
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) points.emplace_back(numbers[i], numbers[i + 1]);
    return points;
}

PX_ViewType menuOf(char c) {
    // The cast is needed because isdigit and isupper are undefined for negative char values.
    if (std::isdigit(static_cast<unsigned char>(c))) return PX_ViewType_Numbers;
    return std::isupper(static_cast<unsigned char>(c)) ? PX_ViewType_Upper : PX_ViewType_Lower;
}

}  // namespace

// Holds the shared check of a finished tracing: it follows the model points to success, then
// compares the new record's child part, point by point, with the points the strokes themselves
// recorded. The strokes keep screen points and the record keeps shifted, flipped ones, so
// tracedPointsAsStored() converts the former with the shift read from the record itself.
class WholeLayerTest : public LayerTest {
protected:
    // The recorded points of every stroke of every letter object, as stored.
    std::vector<engine::Vec2> tracedPointsAsStored(const std::string& record) const {
        // The shift is the part after the last "||", written as "x,y".
        const std::string shift = record.substr(record.rfind("||") + 2);
        const float sx = std::stof(shift.substr(0, shift.find(',')));
        const float sy = std::stof(shift.substr(shift.find(',') + 1));
        const float height = CVDevice::shared()->getWinSize().height;
        engine::Vector<TracingObject*> objects;
        // A word spreads its strokes over a list of objects, in tracing order; the other menus
        // have a single object.
        if (model->isWordsMenu()) {
            objects = layer->getTracingObjectList();
        } else {
            objects.pushBack(layer->getTracingObject());
        }
        std::vector<engine::Vec2> points;
        for (TracingObject* object : objects) {
            for (TracingPath* path : object->paths()) {
                // With height 768 and shift (50, 20) a traced point (300, 500) becomes (250, 248):
                // 300 - 50, and 768 - 500 - 20.
                for (const engine::Vec2& p : path->getTracedPoints()) points.emplace_back(p.x - sx, height - p.y - sy);
            }
        }
        return points;
    }

    void expectTracedAndStored(const std::string& name) {
        // Records pile up over the letters of a test, so only the growth by one can be checked.
        const size_t before = tracingRecords();
        ASSERT_TRUE(traceAlongTheModel()) << name << " stuck at stroke " << layer->getCurrentPathIndex();
        ASSERT_EQ(tracingRecords(), before + 1) << name;
        ActivityResult* record = layer->getResult();
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(tracingActivities()->getResultList().contains(record));
        ASSERT_EQ(record->results.size(), 1u);
        EXPECT_EQ(record->name, name);
        EXPECT_EQ(record->mode, "FreeMode");
        const std::string result = record->results.at(0)->result;
        // The string in memory and the one written to the reports file have to be the same,
        // character for character.
        EXPECT_NE(reportsFile().find("result=\"" + result + "\""), std::string::npos) << name;
        const std::vector<engine::Vec2> stored = childPoints(result);
        const std::vector<engine::Vec2> traced = tracedPointsAsStored(result);
        ASSERT_FALSE(stored.empty()) << name;
        // Stops here on different sizes, as the loop below indexes both lists with the same i.
        ASSERT_EQ(stored.size(), traced.size()) << name;
        for (size_t i = 0; i < stored.size(); ++i) {
            EXPECT_NEAR(stored[i].x, traced[i].x, 0.01f) << name << " point " << i;
            EXPECT_NEAR(stored[i].y, traced[i].y, 0.01f) << name << " point " << i;
        }
    }
};

TEST_F(WholeLayerTest, EveryLetterAndDigitOfACursiveStyleIsTracedToSuccessAndStored) {
    for (char c : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        // The characters are grouped by kind, so a menu is opened only before "a", "A" and "0".
        if (!menu || menu->getViewType() != menuOf(c)) openMenu(menuOf(c), kFrenchCursive);
        const std::string letter(1, c);
        startLetter(letter);
        expectTracedAndStored(letter);
        layer->willBeInactivated();
    }
}

TEST_F(WholeLayerTest, JoinedWordsAreTracedToSuccessAsOneRecord) {
    const std::pair<std::string, int> words[] = {{"bonjour", kFrenchCursive}, {"wool", kCursiveZB}};
    for (const auto& [word, style] : words) {
        openMenu(PX_ViewType_Words, style);
        startWord(word);
        expectTracedAndStored(word);
        layer->willBeInactivated();
    }
}

TEST_F(WholeLayerTest, ScribblesBackwardStrokesAndSkippedStrokesNeverSucceed) {
    openMenu(PX_ViewType_Lower, kFrenchCursive);
    // The fixed seed repeats the same scribbles on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 1024);
    std::uniform_real_distribution<float> y(0, 768);
    for (const std::string letter : {"a", "k", "t"}) {
        startLetter(letter);
        for (int stroke = 0; stroke < 20; ++stroke) {
            // Values in braces are evaluated from left to right, so x is drawn before y; a plain
            // function call would leave that order open.
            down({x(random), y(random)});
            for (int i = 0; i < 15; ++i) move({x(random), y(random)});
            up({x(random), y(random)});
        }
        EXPECT_FALSE(layer->isSuccessState()) << letter;

        TracingPath* first = layer->getCurrentPath();
        ASSERT_NE(first, nullptr);
        const std::vector<engine::Vec2> points = first->userTracingPoints();
        down(points.back());
        // The index is tested before it is lowered, so the loop still handles point 0 and ends
        // without the unsigned value wrapping inside it.
        for (size_t i = points.size(); i-- > 0;) move(points[i]);
        up(points.front());
        // Passing over all the points in the wrong direction must not complete the stroke.
        EXPECT_EQ(layer->getCurrentPathIndex(), 0) << letter;

        const auto& paths = layer->getTracingObject()->paths();
        // A letter with a single stroke has none to skip to.
        if (paths.size() > 1) {
            const std::vector<engine::Vec2> second = paths.at(1)->userTracingPoints();
            down(second.front());
            for (const engine::Vec2& p : second) move(p);
            up(second.back());
            // Tracing the second stroke correctly does not count while the first is still open:
            // the current stroke stays the first.
            EXPECT_EQ(layer->getCurrentPath(), paths.at(0)) << letter;
        }
        EXPECT_FALSE(layer->isSuccessState()) << letter;
        EXPECT_FALSE(layer->isTracing()) << letter;
        layer->willBeInactivated();
    }
    // Checked once for all three letters: no failed attempt may leave a record.
    EXPECT_EQ(tracingRecords(), 0u);
}

// Shortcuts never complete a stroke: traced at a child's pace over its points
// 0..i, then straight on to point j and along to its end, a stroke whose
// left-out part lies farther than the hit radius from the finger's way is
// refused, in every cursive style; so are a straight line from the start to
// the end of a loop or an arch, a stroke stopped short of its end and a
// finger past the hit radius. The strokes are judged as the touch flow
// judges them, accepting a stroke as soon as it is complete (easy validation).
#include <gtest/gtest.h>

#include <algorithm>

#include "StrokeTestSupport.h"
#include "tests/support/ChildFinger.h"
#include "tracing/LetterPlacement.h"

namespace {

// How far the farthest of the points lies from the finger's way.
float farthestFrom(const std::vector<engine::Vec2>& points, const std::vector<engine::Vec2>& finger) {
    float farthest = 0;
    for (const engine::Vec2& p : points) {
        float nearest = p.distance(finger.front());
        for (size_t k = 1; k < finger.size(); ++k) nearest = std::min(nearest, TracingPath::distanceToSegment(p, finger[k - 1], finger[k]));
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

struct StyleCase {
    const char* name;
    int style;
    const char* letters;
};

const StyleCase kStyles[] = {{"FrenchCursive", 4, "abdegloqs3689"}, {"CursiveZB", 6, "abdegloqs3689"},
                             {"CursiveDN", 5, "abdegloq3689"},      {"CursiveUK", 10, "abdegloq3689"},
                             {"CursiveHWT", 11, "abdegloq3689"},    {"CursiveSwiss", 17, "abdegloq3689"},
                             {"CursiveJarman", 16, "abdeglq3689"},  {"FrenchCursiveLoops", 3, "bdeglq"}};

class ShortcutTest : public StrokeFixture, public ::testing::WithParamInterface<StyleCase> {
protected:
    void SetUp() override {
        StrokeFixture::SetUp();
        useStyle(GetParam().style);
        model->setLayerTracingScale(1);
        model->setLayerUserMaxDistance(45);
        model->sameScaleForEachLetter = false;
        rules = StrokeRules::live();
    }
    TracingObject* placedLetter(const std::string& letter) {
        model->setCurrentViewType(std::isdigit(static_cast<unsigned char>(letter[0])) ? PX_ViewType_Numbers
                                                                                        : PX_ViewType_Lower);
        return ::placedLetter(letter);
    }

    // The stroke judged as the touch flow does, from a fresh start.
    bool accepted(TracingPath* stroke, const std::vector<engine::Vec2>& finger) const {
        stroke->resetTracing(0, false);
        if (finger.empty() || !stroke->isOnStartingPoint(finger.front(), rules)) return false;
        stroke->drawToAndUseCurvePoint(finger.front(), false, false, false, rules);
        if (stroke->isTracingComplete(rules)) return true;
        for (size_t k = 1; k < finger.size(); ++k) {
            if (stroke->isOnPath(finger[k], rules) < 0) return false;
            if (TracingPath::isTooFar(stroke->drawToAndUseCurvePoint(finger[k], false, false, false, rules))) return false;
            if (stroke->isTracingComplete(rules)) return true;
        }
        return false;
    }

    // Points 0..i, then a straight line to j and on to the end.
    static std::vector<engine::Vec2> shortcut(const std::vector<engine::Vec2>& points, size_t i, size_t j) {
        std::vector<engine::Vec2> way(points.begin(), points.begin() + static_cast<long>(i) + 1);
        way.insert(way.end(), points.begin() + static_cast<long>(j), points.end());
        return way;
    }

    StrokeRules rules;
};

TEST_P(ShortcutTest, AShortcutPastAFarPartNeverCompletesAStroke) {
    const float radius = rules.radius();
    // On the line, and a third of the radius beside it wobbling by as much.
    std::vector<ChildFinger> fingers(2);
    fingers[1].offset = ChildFinger::toward(5, radius / 3);
    fingers[1].wobble = radius / 3;
    int tried = 0;
    for (const char* c = GetParam().letters; *c; ++c) {
        const std::string letter(1, *c);
        TracingObject* object = placedLetter(letter);
        ASSERT_TRUE(object->hasStrokes()) << letter;
        for (TracingPath* stroke : object->paths()) {
            const std::vector<engine::Vec2> points = stroke->getPointsForUserTracing();
            const size_t n = points.size();
            const size_t step = std::max<size_t>(n / 24, 4);
            for (size_t i = 0; i + 2 * step < n; i += step) {
                for (size_t j = i + 2 * step; j < n; j += step) {
                    const std::vector<engine::Vec2> way = shortcut(points, i, j);
                    const std::vector<engine::Vec2> left(points.begin() + static_cast<long>(i) + 1,
                                                         points.begin() + static_cast<long>(j));
                    for (const ChildFinger& finger : fingers) {
                        const std::vector<engine::Vec2> positions = finger.along(way);
                        if (farthestFrom(left, positions) < radius) continue;
                        ++tried;
                        EXPECT_FALSE(accepted(stroke, positions))
                            << letter << ": points 0-" << i << " then " << j << "-" << n - 1 << ", offset "
                            << finger.offset.x << " " << finger.offset.y << ", left out up to "
                            << farthestFrom(left, positions);
                    }
                }
            }
        }
    }
    EXPECT_GT(tried, 50);
}

// A straight line from a stroke's start to its end, where the stroke is a loop
// or an arch that lies farther than the radius from the line.
TEST_P(ShortcutTest, AStraightLineFromStartToEndNeverCompletesALoopOrAnArch) {
    int tried = 0;
    for (const char* c = GetParam().letters; *c; ++c) {
        const std::string letter(1, *c);
        for (TracingPath* stroke : placedLetter(letter)->paths()) {
            const std::vector<engine::Vec2> points = stroke->getPointsForUserTracing();
            if (points.size() < 4) continue;
            const std::vector<engine::Vec2> line = ChildFinger().along({points.front(), points.back()});
            if (farthestFrom(points, line) < rules.radius()) continue;
            ++tried;
            EXPECT_FALSE(accepted(stroke, line)) << letter;
        }
    }
    EXPECT_GT(tried, 3);
}

// Stopped short of the end by more than the end tolerance (half the radius) is
// refused; by less (a third of it) it is complete. A finger past the hit
// radius is refused at once.
TEST_P(ShortcutTest, StoppedShortOrPastTheRadiusNeverCompletes) {
    const float radius = rules.radius();
    int judged = 0;
    for (const char* c = GetParam().letters; *c; ++c) {
        const std::string letter(1, *c);
        for (TracingPath* stroke : placedLetter(letter)->paths()) {
            const std::vector<engine::Vec2> points = stroke->getPointsForUserTracing();
            if (stroke->length() < 3 * radius) continue;
            ++judged;
            // The points up to the last one that lies that far from the end, or
            // one further (nearer the end than that).
            const auto shortOfTheEnd = [&points](float shortBy, bool nearer) {
                size_t k = points.size() - 1;
                while (k > 0 && points[k].distance(points.back()) < shortBy) --k;
                return std::vector<engine::Vec2>(points.begin(), points.begin() + static_cast<long>(k) + (nearer ? 2 : 1));
            };
            EXPECT_FALSE(accepted(stroke, ChildFinger().along(shortOfTheEnd(0.6f * radius, false)))) << letter;
            EXPECT_TRUE(accepted(stroke, ChildFinger().along(shortOfTheEnd(radius / 3, true)))) << letter;
            for (int direction : {0, 2, 4, 6}) {
                ChildFinger past;
                past.offset = ChildFinger::toward(direction, 1.1f * radius);
                EXPECT_FALSE(accepted(stroke, past.along(points))) << letter << " " << direction;
            }
        }
    }
    EXPECT_GT(judged, 5);
}

void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

std::string styleName(const ::testing::TestParamInfo<StyleCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Styles, ShortcutTest, ::testing::ValuesIn(kStyles), styleName);

}  // namespace

namespace {

class OtherLetterTest : public StrokeFixture {};

// Another letter traced over the model, along its strokes at a child's pace:
// the model's first stroke is never complete.
TEST_F(OtherLetterTest, AnotherLetterTracedOverTheModelNeverCompletesIt) {
    model->setCurrentViewType(PX_ViewType_Lower);
    model->setLayerTracingScale(1);
    model->setLayerUserMaxDistance(45);
    model->sameScaleForEachLetter = false;
    const StrokeRules rules = StrokeRules::live();
    struct Case {
        int style;
        const char* traced;
        const char* model;
    };
    const Case cases[] = {{4, "c", "o"}, {4, "l", "b"}, {4, "u", "n"}, {6, "c", "o"},
                          {6, "l", "b"}, {6, "u", "n"}, {5, "c", "o"}, {5, "l", "b"}};
    for (const Case& c : cases) {
        useStyle(c.style);
        TracingPath* stroke = placedLetter(c.model)->paths().at(0);
        stroke->resetTracing(0, false);
        bool complete = false;
        bool refused = false;
        for (TracingPath* traced : placedLetter(c.traced)->paths()) {
            for (const engine::Vec2& p : ChildFinger().along(traced->getPointsForUserTracing())) {
                if (stroke->isOnPath(p, rules) < 0 ||
                    TracingPath::isTooFar(stroke->drawToAndUseCurvePoint(p, false, false, false, rules))) {
                    refused = true;
                    break;
                }
                complete = complete || stroke->isTracingComplete(rules);
            }
            if (refused) break;
        }
        EXPECT_FALSE(complete && !refused) << c.traced << " over " << c.model << " in style " << c.style;
    }
}

}  // namespace

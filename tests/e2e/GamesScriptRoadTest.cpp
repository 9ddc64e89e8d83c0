// The six success games, through the real binary: tests/e2e/scripts/
// games.script traces A to F beside their models, each success starting the
// next game of the rotation. The screenshots of the spring game (after A)
// and the scatter game (after C), frame after frame, must show the ink
// leaving its place and flying back; those of the others that the ink
// fell and rolled, was knocked away and came back, hangs, floats: where the
// ink's pixels are, against where they were before the game.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptRoadFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"

namespace {

constexpr int kTracingLayerTag = 11210001;
// The frame size of the run: one pixel is 4 x 4 design units.
constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr double kUnitsPerPixel = 1024.0 / kWidth;

struct Rgb {
    int r = 0, g = 0, b = 0;
    int distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// Where the ink shows in a screenshot: its pixels' centre in design units.
struct InkSeen {
    bool read = false;
    int pixels = 0;
    double x = 0, y = 0;
    // The highest ink pixel.
    double top = 0;
};

std::string name(const std::string& prefix, int index) {
    std::ostringstream text;
    text << prefix << '-' << (index < 10 ? "0" : "") << index << ".png";
    return text.str();
}

// What the ink looks like before a game: its colour, where it shows, and
// the pixels of that colour away from the letter (a button), left out.
struct InkProbe {
    Rgb ink;
    std::vector<bool> ignored;
    // Ink, or next to ink, before the game.
    std::vector<bool> inkBefore;
    InkSeen home;
};

class GamesScriptRoadTest : public ScriptRoadFixture {
protected:
    // The pictures are autoreleased, and no frame drains the pool in this process.
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        ScriptRoadFixture::TearDown();
    }
    engine::Image* image(const std::string& file) const {
        return engine::Image::createWithFile(run.folder + "/" + file);
    }
    static Rgb pixel(const engine::Image* picture, int x, int y) {
        unsigned char rgba[4];
        picture->getPixel(x, y, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    // From the screenshot and the dump before the game: the ink's colour at
    // the middle point of the letter's first stroke; the pixels of that
    // colour more than 40 units outside the strokes' box are not ink.
    InkProbe probe(const std::string& shot, const std::string& dump) const {
        InkProbe probe;
        const rapidjson::Document scene = run.readJson(dump);
        const rapidjson::Value* layer = findByTag(scene, kTracingLayerTag);
        EXPECT_TRUE(layer && layer->HasMember("tracing")) << dump;
        const engine::Image* picture = image(shot);
        EXPECT_TRUE(picture && picture->getWidth() == kWidth && picture->getHeight() == kHeight) << shot;
        if (!layer || !layer->HasMember("tracing") || !picture) return probe;
        const rapidjson::Value& tracing = (*layer)["tracing"];
        EXPECT_TRUE(tracing["completed"].GetBool()) << dump << ": the letter was traced";
        double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
        for (const rapidjson::Value& stroke : tracing["strokes"].GetArray()) {
            for (const rapidjson::Value& point : stroke.GetArray()) {
                left = std::min(left, point[0].GetDouble());
                right = std::max(right, point[0].GetDouble());
                bottom = std::min(bottom, point[1].GetDouble());
                top = std::max(top, point[1].GetDouble());
            }
        }
        const rapidjson::Value& stroke = tracing["strokes"][0];
        const rapidjson::Value& middle = stroke[stroke.Size() / 2];
        probe.ink = pixel(picture, static_cast<int>(middle[0].GetDouble() / kUnitsPerPixel),
                          static_cast<int>((768.0 - middle[1].GetDouble()) / kUnitsPerPixel));
        probe.ignored.assign(kWidth * kHeight, false);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const double ux = (x + 0.5) * kUnitsPerPixel, uy = 768.0 - (y + 0.5) * kUnitsPerPixel;
                const bool nearLetter = ux > left - 40 && ux < right + 40 && uy > bottom - 40 && uy < top + 40;
                probe.ignored[y * kWidth + x] = !nearLetter && pixel(picture, x, y).distance(probe.ink) <= 60;
            }
        }
        probe.inkBefore.assign(kWidth * kHeight, false);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (pixel(picture, x, y).distance(probe.ink) > 60) continue;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && nx < kWidth && ny >= 0 && ny < kHeight) probe.inkBefore[ny * kWidth + nx] = true;
                    }
                }
            }
        }
        probe.home = inkIn(shot, probe);
        return probe;
    }
    InkSeen inkIn(const std::string& shot, const InkProbe& probe) const {
        InkSeen seen;
        const engine::Image* picture = image(shot);
        if (!picture || picture->getWidth() != kWidth || picture->getHeight() != kHeight) return seen;
        seen.read = true;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (probe.ignored[y * kWidth + x] || pixel(picture, x, y).distance(probe.ink) > 60) continue;
                ++seen.pixels;
                seen.x += (x + 0.5) * kUnitsPerPixel;
                seen.y += 768.0 - (y + 0.5) * kUnitsPerPixel;
                seen.top = std::max(seen.top, 768.0 - (y + 0.5) * kUnitsPerPixel);
            }
        }
        if (seen.pixels) {
            seen.x /= seen.pixels;
            seen.y /= seen.pixels;
        }
        return seen;
    }
    // Ink pixels where there was no ink before the game.
    int inkAway(const std::string& shot, const InkProbe& probe) const {
        const engine::Image* picture = image(shot);
        EXPECT_TRUE(picture && picture->getWidth() == kWidth && picture->getHeight() == kHeight) << shot;
        if (!picture || picture->getWidth() != kWidth || picture->getHeight() != kHeight) return -1;
        int away = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = static_cast<size_t>(y * kWidth + x);
                if (!probe.ignored[i] && !probe.inkBefore[i] && pixel(picture, x, y).distance(probe.ink) <= 60) ++away;
            }
        }
        return away;
    }
    // The ink's offset from its place, screenshot by screenshot.
    std::vector<std::pair<double, double>> offsets(const std::string& prefix, int count, const InkProbe& probe) const {
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i < count; ++i) {
            const InkSeen seen = inkIn(name(prefix, i), probe);
            EXPECT_TRUE(seen.read) << name(prefix, i);
            EXPECT_GT(seen.pixels, probe.home.pixels / 2) << name(prefix, i) << ": the ink shows";
            out.emplace_back(seen.x - probe.home.x, seen.y - probe.home.y);
        }
        return out;
    }
    static double length(const std::pair<double, double>& d) { return std::hypot(d.first, d.second); }
    static std::string describe(const std::vector<std::pair<double, double>>& list) {
        std::ostringstream text;
        for (const auto& d : list) text << " (" << std::lround(d.first) << ", " << std::lround(d.second) << ")";
        return text.str();
    }
    // The ink seen away (at least `away` units), then on the way for at least
    // `between` screenshots, then home (within 12 units), in that order.
    static void expectAwayThenBack(const std::vector<std::pair<double, double>>& list, double away, int between) {
        size_t first = list.size();
        for (size_t i = 0; i < list.size() && first == list.size(); ++i) {
            if (length(list[i]) >= away) first = i;
        }
        ASSERT_LT(first, list.size()) << "never seen away:" << describe(list);
        size_t home = list.size();
        for (size_t i = first; i < list.size() && home == list.size(); ++i) {
            if (length(list[i]) < 12.0) home = i;
        }
        ASSERT_LT(home, list.size()) << "never seen back:" << describe(list);
        int onTheWay = 0;
        for (size_t i = first + 1; i < home; ++i) onTheWay += length(list[i]) < length(list[first]) ? 1 : 0;
        EXPECT_GE(onTheWay, between) << "no way back seen:" << describe(list);
    }

    ScriptRun run;
};

TEST_F(GamesScriptRoadTest, EachGameMovesTheInkAsItsToyDoes) {
    const std::vector<std::string> args{"--locale", "en_US.UTF-8", "--seed", "7", "--size", "256x192"};
    std::string error;
    const std::string script =
        resolveScriptMarkers(readFile(scriptPath("games.script")), args, error, "", {"--size", "128x96"});
    ASSERT_FALSE(script.empty()) << error;
    run = runScript(writeScript("games.script", script), writable(), args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    // The spring game: the ink starts 100 units up and right of its place.
    const InkProbe springs = probe("springs-before.png", "springs-before.json");
    ASSERT_GT(springs.home.pixels, 100) << "the traced A shows";
    const auto start = offsets("springs", 16, springs);
    expectAwayThenBack(start, 100.0, 3);
    // Dragged 200 units right, the ink follows 160.
    const InkSeen held = inkIn("springs-held.png", springs);
    EXPECT_NEAR(held.x - springs.home.x, 160.0, 25.0);
    EXPECT_NEAR(held.y - springs.home.y, 0.0, 20.0);
    const auto back = offsets("springs-back", 16, springs);
    EXPECT_GT(back.front().first, 100.0) << "not home in the frame of the lift:" << describe(back);
    expectAwayThenBack(back, 100.0, 3);

    // The scatter game: thrown up and right at its start, pulled back.
    const InkProbe scatter = probe("scatter-before.png", "scatter-before.json");
    ASSERT_GT(scatter.home.pixels, 100) << "the traced C shows";
    const auto thrown = offsets("scatter", 18, scatter);
    expectAwayThenBack(thrown, 40.0, 2);
    double right = 0, up = 0;
    for (const auto& d : thrown) {
        right = std::max(right, d.first);
        up = std::max(up, d.second);
    }
    EXPECT_GT(right, 30.0) << describe(thrown);
    EXPECT_GT(up, 30.0) << describe(thrown);
    // Gathered at the finger, up and left of the letter.
    const InkSeen gathered = inkIn("scatter-held.png", scatter);
    EXPECT_LT(std::hypot(gathered.x - 220.0, gathered.y - 580.0), 80.0) << gathered.x << ", " << gathered.y;
    const auto fallen = offsets("scatter-back", 25, scatter);
    EXPECT_GT(length(fallen.front()), 0.7 * std::hypot(220.0 - scatter.home.x, 580.0 - scatter.home.y))
        << "not home in the frame of the lift:" << describe(fallen);
    expectAwayThenBack(fallen, 150.0, 4);

    // The tilt game: the ink falls, and rolls the way the device tilts.
    const InkProbe tilt = probe("tilt-before.png", "tilt-before.json");
    const InkSeen fell = inkIn("tilt-fallen.png", tilt);
    EXPECT_LT(fell.y, tilt.home.y - 100.0) << "fallen";
    const InkSeen rolled = inkIn("tilt-tilted.png", tilt);
    EXPECT_GT(rolled.x, fell.x + 40.0) << "rolled right";

    // The game without physics: the tapped ink knocked away, then back.
    const InkProbe free = probe("free-before.png", "free-before.json");
    EXPECT_GT(inkAway("free-knocked.png", free), 10);
    EXPECT_EQ(inkAway("free-back.png", free), 0);

    // The hanging game: every piece of ink hangs below its place (the
    // lowest may hang below the screen's edge).
    const InkProbe hanging = probe("hanging-before.png", "hanging-before.json");
    EXPECT_LT(inkIn("hanging-hung.png", hanging).top, hanging.home.top - 60.0);
    EXPECT_GT(inkAway("hanging-hung.png", hanging), hanging.home.pixels / 4);

    // The weightless game: the kicked ink floats off its place.
    const InkProbe floating = probe("floating-before.png", "floating-before.json");
    EXPECT_GT(inkAway("floating-floated.png", floating), floating.home.pixels / 4);
}

}  // namespace

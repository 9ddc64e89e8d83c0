// The tracing road through the real binary (tests/e2e/scripts/tracing.script):
// home, the small letters, "l" traced along its strokes, the success; "h"
// traced at each window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ScriptRoadFixture.h"
#include "engine/render/Image.h"

namespace {

// The road in kShapeRoad taps this same number as text, so a change here has to be made there too.
constexpr int kSmallLettersTag = 11110007;
constexpr int kMenuViewTag = 9002000;
constexpr int kTracingLayerTag = 11210001;

// A null node counts as not visible, so the result of a lookup can be passed straight in, and an
// ASSERT_TRUE on this also proves the pointer is usable. The node itself must carry a boolean
// "visible".
bool visible(const rapidjson::Value* node) { return node && (*node)["visible"].GetBool(); }

// Null both when the layer is absent from the dump and when it has no "tracing" member, so callers
// assert on the result before they dereference it. The pointer leads into the dump, which has to
// outlive it.
const rapidjson::Value* tracing(const rapidjson::Value& dump) {
    const rapidjson::Value* layer = findByTag(dump, kTracingLayerTag);
    return layer && layer->HasMember("tracing") ? &(*layer)["tracing"] : nullptr;
}

}  // namespace

class TracingScriptRoadTest : public ScriptRoadFixture {};

TEST_F(TracingScriptRoadTest, TheSmallLettersThenLTracedToItsSuccess) {
    const std::vector<std::string> args{"--locale", "fr_FR.UTF-8"};
    std::string error;
    const std::string script = resolveScriptMarkers(readFile(scriptPath("tracing.script")), args, error);
    ASSERT_FALSE(script.empty()) << error;
    // The run gets the same args as the marker resolution above, so both work with one locale.
    ScriptRun run = runScript(writeScript("tracing.script", script), writable(), args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const rapidjson::Document home = run.readJson("home.json");
    ASSERT_TRUE(home.IsObject()) << run.stderrText;
    const rapidjson::Value* small = findByTag(home, kSmallLettersTag);
    ASSERT_TRUE(visible(small));
    const DumpPoint at = boxCenter(*small);
    EXPECT_NEAR(at.x, 839.0, 1.0) << "the script taps the centre of the small letters button";
    EXPECT_NEAR(at.y, 508.0, 1.0);

    const rapidjson::Document menu = run.readJson("menu.json");
    const rapidjson::Value* view = findByTag(menu, kMenuViewTag);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ((*view)["type"].GetString(), "LowercaseMenuView") << "the small letters menu opened";
    // Holds when the layer is hidden and also when the dump has no node with that tag.
    EXPECT_FALSE(visible(findByTag(menu, kTracingLayerTag)));
    const rapidjson::Value* l = findByTag(menu, 31);
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ((*l)["name"].GetString(), "l");
    const DumpPoint lAt = boxCenter(*l);
    EXPECT_NEAR(lAt.x, 302.25, 1.0) << "the script taps the centre of \"l\"";
    EXPECT_NEAR(lAt.y, 340.19, 1.0);

    const rapidjson::Document before = run.readJson("tracing-before.json");
    ASSERT_NE(tracing(before), nullptr);
    EXPECT_STREQ((*tracing(before))["item"].GetString(), "l");
    const rapidjson::Document after = run.readJson("tracing-after.json");
    ASSERT_NE(tracing(after), nullptr);
    EXPECT_TRUE((*tracing(after))["completed"].GetBool());
    const std::string reports = file("reports0.xml");
    // The quotes are part of the search, so an l inside a longer word does not count.
    EXPECT_NE(reports.find("\"l\""), std::string::npos) << reports;
    EXPECT_FALSE(run.fileText("tracing-success.png").empty());
}

// "h" chosen and traced along the points of the layer's dump at each window
// shape: the no-border policy crops the design to the window's shape, and a
// finger on the line drawn there traces it.
namespace {

// The text goes to the command line while the two numbers feed the pixel arithmetic, so all three
// have to describe the same window.
struct WindowShape {
    const char* size;
    int width;
    int height;
};

// GoogleTest finds this through the namespace of its argument and prints the size instead of the
// raw bytes of the struct.
void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.size; }

// The screenshot and the first dump are taken back to back, before the trace marker, so the dumped
// points can be compared with the picture while no finger has drawn over the model. The marker
// line goes through resolveScriptMarkers before the binary gets the script.
constexpr const char* kShapeRoad =
    "wait 4.5\n"
    "tap tag 11110007\n"
    "wait 1.7\n"
    "tap tag 27\n"
    "wait 6\n"
    "screenshot model.png\n"
    "dump model.json\n"
    "# trace\n"
    "wait 0.5\n"
    "dump traced.json\n";

// The window pixel (x from the left, y from the top) a design point is drawn at.
std::pair<int, int> windowPixel(const WindowShape& shape, double x, double y) {
    // The larger ratio fills the window and lets the other axis overflow. For 1280x800 the ratios
    // are 1.25 and about 1.04, so the scale is 1.25 and the design becomes 1280x960.
    const double scale = std::max(shape.width / 1024.0, shape.height / 768.0);
    // Zero on the axis that fits and negative on the cropped one: at 1280x800 left is 0 and bottom
    // is (800 - 960) / 2 = -80.
    const double left = (shape.width - 1024.0 * scale) / 2, bottom = (shape.height - 768.0 * scale) / 2;
    // Design y grows upwards and image rows grow downwards, hence the flip. At 1280x800 the design
    // point (512, 384) lands on column 640 and row 799 - (480 - 80) = 399.
    return {static_cast<int>(x * scale + left), shape.height - 1 - static_cast<int>(y * scale + bottom)};
}

// The model is drawn white with red dots, its start marker green, over a sky
// whose red stays lower and whose blue stays above its green.
bool modelNear(const engine::Image& shot, std::pair<int, int> at) {
    // Two pixels each way give a square of 25, which absorbs the truncation to whole pixels in
    // windowPixel.
    constexpr int kReach = 2;
    for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
            const int x = at.first + dx, y = at.second + dy;
            // Pixels beyond the edge are skipped, so a point cropped well out of the window finds
            // nothing and counts as off the model.
            if (x < 0 || y < 0 || x >= shot.getWidth() || y >= shot.getHeight()) continue;
            unsigned char rgba[4];
            shot.getPixel(x, y, rgba);
            // One matching pixel is enough. White and red pass on the red channel; a green such as
            // (40, 200, 60) passes because 200 is above 60 + 50.
            if (rgba[0] >= 215 || rgba[1] > rgba[2] + 50) return true;
        }
    }
    return false;
}

}  // namespace

class TracingWindowShapeTest : public ScriptRoadFixtureOf<::testing::TestWithParam<WindowShape>> {};

TEST_P(TracingWindowShapeTest, HTracedFromTheDumpSucceedsWhereItIsDrawn) {
    const WindowShape& shape = GetParam();
    const std::vector<std::string> args{"--locale", "fr_FR.UTF-8", "--size", shape.size};
    std::string error;
    const std::string script = resolveScriptMarkers(kShapeRoad, args, error);
    ASSERT_FALSE(script.empty()) << error;
    ScriptRun run = runScript(writeScript("shape.script", script), writable(), args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const rapidjson::Document model = run.readJson("model.json");
    ASSERT_NE(tracing(model), nullptr) << run.stderrText;
    EXPECT_STREQ((*tracing(model))["item"].GetString(), "h");
    const std::string png = run.fileText("model.png");
    engine::Image shot;
    // The length is passed explicitly because PNG data contains zero bytes.
    ASSERT_TRUE(shot.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    // windowPixel computes in window pixels, so its results index this picture only if the sizes
    // are equal.
    ASSERT_EQ(shot.getWidth(), shape.width);
    ASSERT_EQ(shot.getHeight(), shape.height);
    int points = 0;
    std::vector<std::string> offModel;
    for (const rapidjson::Value& stroke : (*tracing(model))["strokes"].GetArray()) {
        for (const rapidjson::Value& p : stroke.GetArray()) {
            ++points;
            if (!modelNear(shot, windowPixel(shape, p[0].GetDouble(), p[1].GetDouble()))) {
                offModel.push_back(std::to_string(p[0].GetDouble()) + "," + std::to_string(p[1].GetDouble()));
            }
        }
    }
    // Without this count, a dump with empty strokes would leave offModel empty and pass the next
    // check.
    EXPECT_GT(points, 20);
    // The message is evaluated only on failure, when offModel has at least one entry, so front()
    // is never called on an empty vector.
    EXPECT_TRUE(offModel.empty()) << offModel.size() << " dumped points with no model drawn under them, first "
                                  << offModel.front();

    const rapidjson::Document traced = run.readJson("traced.json");
    ASSERT_NE(tracing(traced), nullptr);
    EXPECT_TRUE((*tracing(traced))["completed"].GetBool()) << "failures " << (*tracing(traced))["failures"].GetInt();
    EXPECT_EQ((*tracing(traced))["failures"].GetInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, TracingWindowShapeTest,
                         ::testing::Values(WindowShape{"1024x768", 1024, 768}, WindowShape{"1280x800", 1280, 800},
                                           WindowShape{"1280x720", 1280, 720}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::string(info.param.size);
                         });

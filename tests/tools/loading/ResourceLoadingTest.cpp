/*
 * Feeds the files of the resource folder to the engine's loaders and checks that each kind yields
 * something usable: stroke models, value maps, sprite frames, particle systems and rendered text.
 * Folder scans pass full paths under kRoot, while the lookups by name depend on the search paths
 * that the suite setup installs before the first test. The view, the file utilities and the frame
 * cache are shared by the tests, so what one leaves in them can reach the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"
#include "host/EGLHeadlessView.h"
#include "letters/SvgReader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = CV_RESOURCE_DIR;

// The extension includes its dot, as in ".svg". A missing folder yields an empty list, because the
// directory iterator would throw on it; callers therefore demand a minimum number of files, or a
// loop over nothing would pass.
std::vector<fs::path> filesUnder(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    return files;
}

// A file that can't be opened reads as an empty string, so the failure shows up in the parser's
// result.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Declared ahead of its definition because the first test below already calls it.
size_t strokeCount(const fs::path& model);

// The app's search paths for the tablet resource folder.
void useAppSearchPaths() {
    auto* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(kRoot.string());
    std::vector<std::string> paths;
    for (const char* pattern : {"cvbase", "base", "base/particle", "base/fonts", "cvres/%s", "cvres/%s/fnt", "res/%s",
                                "res/%s/anim", "%s-res/%s", "%s"}) {
        std::string path = pattern;
        // The two special patterns are tested first, since the general branch fills in only one
        // placeholder and always with "ipad": "res/%s/anim" becomes "res/ipad/anim", but a bare
        // "%s" has to become "cur".
        if (path == "%s-res/%s") path = "cur-res/ipad";
        else if (path == "%s") path = "cur";
        else if (auto at = path.find("%s"); at != std::string::npos) path.replace(at, 2, "ipad");
        paths.push_back(path);
    }
    files->setSearchPaths(paths);
    // Drops lookups that may have been cached under earlier paths, so that names are searched for
    // again in the new list.
    files->purgeCachedEntries();
}

// Suite setup prepares the view and paths once; each test then cleans up only the autoreleased
// objects it made.
class ResourceLoading : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The static local creates the view a single time even if the suite setup runs again, and
        // the extra retain keeps it alive when TearDown clears the pool. If creation fails, the
        // director simply gets no view and the tests still run.
        static EGLHeadlessView* view = [] {
            EGLHeadlessView* v = EGLHeadlessView::create("resource tests", 64, 64);
            if (v) v->retain();
            return v;
        }();
        if (view) engine::Director::getInstance()->setOpenGLView(view);
        useAppSearchPaths();
    }
    // No frame loop runs here to empty the pool, so objects would otherwise pile up from test to
    // test.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(ResourceLoading, EveryLetterModelParsesIntoStrokesOnTheCanvas) {
    std::vector<fs::path> models = filesUnder(kRoot / "base", ".svg");
    ASSERT_GT(models.size(), 500u);
    for (const fs::path& model : models) {
        auto image = SvgReader::parse(readFile(model));
        ASSERT_TRUE(image) << model;
        EXPECT_FLOAT_EQ(image->width, 400.0f) << model;
        EXPECT_FLOAT_EQ(image->height, 400.0f) << model;
        // A file may parse with the right canvas size and still hold nothing to trace, hence the
        // separate count.
        EXPECT_GE(strokeCount(model), 1u) << model;
    }
}

// Counts paths over all shapes, so one shape with two paths and two shapes with one path each both
// give 2. An unparsable model gives 0, which fails both the minimum of 1 and every expected count.
size_t strokeCount(const fs::path& model) {
    auto image = SvgReader::parse(readFile(model));
    size_t strokes = 0;
    if (image)
        for (const SvgShape& shape : image->shapes) strokes += shape.paths.size();
    return strokes;
}

TEST_F(ResourceLoading, SchoolStrokeCounts) {
    const std::pair<const char*, size_t> expected[] = {{"i", 2}, {"t", 2}, {"o", 1}, {"a-maj", 3}};
    const std::pair<const char*, const char*> styles[] = {
        {"svg-cursive-fr", "cursive"}, {"svg-cursive-uk", "cursive-uk"}, {"svg-cursive-hwt", "cursive-hwt"}};
    for (const auto& [folder, prefix] : styles) {
        for (const auto& [letter, count] : expected) {
            // For "cursive-uk" and "a-maj" this gives cursive-uk-a-maj.svg, which must have three
            // strokes.
            const fs::path model = kRoot / "base" / folder / (std::string(prefix) + "-" + letter + ".svg");
            ASSERT_TRUE(fs::exists(model)) << model;
            EXPECT_EQ(strokeCount(model), count) << model;
        }
    }
}

TEST_F(ResourceLoading, EveryPlistLoadsIntoAMap) {
    std::vector<fs::path> plists = filesUnder(kRoot, ".plist");
    ASSERT_GT(plists.size(), 20u);
    for (const fs::path& plist : plists) {
        // An empty map is taken as a failed load, so a plist without entries fails here as well.
        EXPECT_FALSE(engine::FileUtils::getInstance()->getValueMapFromFile(plist.string()).empty()) << plist;
    }
}

TEST_F(ResourceLoading, EverySheetLoadsWithItsFrames) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    size_t sheets = 0;
    for (const fs::path& plist : filesUnder(kRoot, ".plist")) {
        engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile(plist.string());
        auto frames = map.find("frames");
        // Sheets are recognised by their "frames" key and not by file name or folder; other plists
        // are passed over without counting.
        if (frames == map.end()) continue;
        ++sheets;
        ASSERT_TRUE(cache->addSpriteFramesWithFile(plist.string())) << plist;
        // The expected names come from the plist itself, so a frame added to a sheet is checked
        // without changing this test.
        for (const auto& [name, value] : frames->second.asValueMap()) {
            EXPECT_NE(cache->getSpriteFrameByName(name), nullptr) << plist << " " << name;
        }
    }
    EXPECT_GE(sheets, 3u);
    // The cache is a singleton, so its frames are removed lest later tests find them already
    // loaded.
    cache->removeSpriteFrames();
}

TEST_F(ResourceLoading, EveryParticleFileMakesAParticleSystem) {
    size_t systems = 0;
    for (const fs::path& plist : filesUnder(kRoot, ".plist")) {
        engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile(plist.string());
        // Only files with this key count as particle systems, which keeps settings and sheets out
        // of the total checked at the end.
        if (map.find("maxParticles") == map.end()) continue;
        ++systems;
        EXPECT_NE(engine::ParticleSystemQuad::create(plist.string()), nullptr) << plist;
    }
    EXPECT_GE(systems, 11u);  // ten tracing presets and the home screen's
}

TEST_F(ResourceLoading, NamedResourcesResolveThroughTheSearchPaths) {
    // Names are relative, and one file can answer to two of them: "particle/x.plist" found under
    // "base" and "x.plist" found under "base/particle" are the same file. Changing the search
    // paths can therefore break a name although its file is still there.
    auto* files = engine::FileUtils::getInstance();
    for (const char* name : {"base/version.txt", "lang/en.json", "lang/fr.json", "settings/CVSettings.plist",
                             "data/users.xml", "data/reports-default.xml", "data/tracingSettingsDefault.plist",
                             "wordlist/WordLists-EN.xml", "wordlist/WordLists-FR.xml", "market/market.plist",
                             "TP-white_circle.plist", "main_ui_font.fnt", "data/home_particle.plist",
                             "anim/stepbystep-star-sheet.plist", "ui/brioly-splashscreen.png", "element/a.3gp",
                             "element/a-FR.3gp",
                             // string tables, settings schema, pages and texts
                             "lang/com.en.json", "lang/com.fr.json", "settings/CVSettings-defaultValues.plist",
                             "html/help-main-settings-EN.html", "html/help-main-settings-FR.html",
                             "html/help-tracing-settings-EN.html", "html/help-tracing-settings-FR.html",
                             "html/policy-en.html", "html/cur-forparents-local-EN.html",
                             "html/cur-forparents-local-FR.html", "newfeature/newFeature.txt",
                             "newfeature/newFeature-FR.txt",
                             // particle presets, by the names the presets and the success games give
                             "particle/tracing-particle-eyecandy.plist", "tracing-particle-eyecandy.plist",
                             "tracing-particle-flower1.plist", "tracing-particle-round-radial.plist",
                             "tracing-particle-round2.plist", "tracing-particle-round3.plist",
                             "tracing-particle-round4.plist", "tracing-particle-star1.plist",
                             "tracing-particle-star2.plist", "tracing-particle-star3.plist",
                             "particlecreator-ring.plist",
                             // the ink sheet used when no preset can be had, the worksheet font
                             "windmill-rainbow-sheet.plist", "stars-sheet-org.plist",
                             "fonts/NimbusSansBeckerTLig.ttf",
                             // preload lists of the style folders
                             "data_svg/cur.svg-cursive-fr.svg_list.txt", "data_svg/cur.svg-cursive-suisse.svg_list.txt"}) {
        // An empty path is how a name that resolves nowhere shows itself.
        EXPECT_FALSE(files->fullPathForFilename(name).empty()) << name;
    }
}

// The worksheet pages draw their texts with the font file they load by name.
TEST_F(ResourceLoading, WorksheetFontRendersText) {
    const std::string font = engine::FileUtils::getInstance()->fullPathForFilename("fonts/NimbusSansBeckerTLig.ttf");
    ASSERT_FALSE(font.empty());
    engine::TextDefinition definition;
    definition.fontPath = font;
    definition.fontSize = 24;
    engine::TextBitmap bitmap;
    // The sample mixes plain letters, an accented capital, digits and punctuation.
    ASSERT_TRUE(engine::renderTextToBitmap("Nom : Élodie 1/2", definition, bitmap));
    EXPECT_GT(bitmap.width, 100);
    size_t inked = 0;
    // Each comparison adds 0 or 1, counting pixels more than half opaque. The width check alone
    // would accept a bitmap of the right size with nothing drawn in it.
    for (uint8_t a : bitmap.alpha) inked += a > 128;
    EXPECT_GT(inked, 100u);
}

}  // namespace

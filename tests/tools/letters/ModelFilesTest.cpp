// The generated resource folder: well-formed models on the 400 x 400 canvas, school stroke order,
// every file name the letter-file rules look for, the shapes and the preload lists.

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/letters/Generator.h"

namespace fs = std::filesystem;

namespace {

struct P {
    double x, y;
};

// One path of a model: its points (end points and control points) in order, and its first point.
struct Path {
    std::vector<P> ends;  // M point and the end point of every segment
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
};

struct Model {
    bool ok = false;
    std::string error;
    std::vector<Path> paths;
};

// Reads a model file as the generator writes it: absolute M, L and C commands only.
Model readModel(const fs::path& file) {
    Model m;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        m.error = "not well-formed XML";
        return m;
    }
    const tinyxml2::XMLElement* svg = doc.RootElement();
    if (!svg || std::string(svg->Name()) != "svg") {
        m.error = "root is not svg";
        return m;
    }
    auto attr = [](const tinyxml2::XMLElement* e, const char* n) { return std::string(e->Attribute(n) ? e->Attribute(n) : ""); };
    if (attr(svg, "width") != "400px" || attr(svg, "height") != "400px" || attr(svg, "viewBox") != "0 0 400 400") {
        m.error = "canvas is not 400 x 400";
        return m;
    }
    for (const tinyxml2::XMLElement* e = svg->FirstChildElement("path"); e; e = e->NextSiblingElement("path")) {
        if (attr(e, "stroke") != "black" || attr(e, "fill") != "none" || attr(e, "stroke-width").empty()) {
            m.error = "path without black stroke, no fill and a width";
            return m;
        }
        std::istringstream d(attr(e, "d"));
        Path p;
        std::string cmd;
        auto addPoint = [&p](double x, double y) {
            p.minX = std::min(p.minX, x);
            p.maxX = std::max(p.maxX, x);
            p.minY = std::min(p.minY, y);
            p.maxY = std::max(p.maxY, y);
        };
        while (d >> cmd) {
            int n = cmd == "M" || cmd == "L" ? 1 : cmd == "C" ? 3 : 0;
            if (n == 0 || (cmd == "M") != p.ends.empty()) {
                m.error = "unexpected path command " + cmd;
                return m;
            }
            P last{};
            for (int i = 0; i < n; ++i) {
                if (!(d >> last.x >> last.y)) {
                    m.error = "truncated path";
                    return m;
                }
                addPoint(last.x, last.y);
            }
            p.ends.push_back(last);
        }
        if (p.ends.size() < 2) {
            m.error = "path without a segment";
            return m;
        }
        m.paths.push_back(p);
    }
    m.ok = !m.paths.empty();
    if (!m.ok) m.error = "no path";
    return m;
}

struct StyleNames {
    const char* folder;
    const char* prefix;
    std::vector<std::string> leftHanded;  // beyond "t" and "-", which every style has
};

// The cursive styles of the edition with the letters the rules give a left-handed model.
const std::vector<StyleNames>& styles() {
    static const std::vector<StyleNames> s = {
        {"svg-cursive-fr", "cursive", {"7", "5"}},
        {"svg-cursive-dn", "cursive-dn", {"F", "T"}},
        {"svg-cursive-zb", "cursive-zb", {"F", "T"}},
        {"svg-cursive-uk", "cursive-uk", {"A", "E", "G", "T", "F"}},
        {"svg-cursive-hwt", "cursive-hwt", {"F"}},
        {"svg-cursive-jarman", "cursive-jarman", {"A", "E", "F", "H", "5"}},
        {"svg-cursive-suisse", "cursive-swiss", {"7", "5", "F"}},
    };
    return s;
}

// File-name forms of the accented letters that word lists of a cursive style may hold.
const std::vector<std::string>& accentForms() {
    static const std::vector<std::string> f = {"__agrave__", "__acircumflex__", "__ccedilla__", "__eacute__",
                                               "__egrave__", "__ecircumflex__", "__ediaeresis__", "__idiaeresis__",
                                               "__icircumflex__", "__ocircumflex__", "__ugrave__", "__udiaeresis__",
                                               "__ucircumflex__", "__odiaeresis__", "__edanslo__"};
    return f;
}

std::vector<std::string> smallForms() {
    std::vector<std::string> v;
    for (char c = 'a'; c <= 'z'; ++c) v.push_back(std::string(1, c));
    for (const auto& a : accentForms()) v.push_back(a);
    return v;
}

std::string lower(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

class GeneratedModels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() / ("cv_letters_test_" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        letters::GeneratorReport report;
        generated_ = letters::generateAll(CV_HERSHEY_FONT_DIR, root_->string(), report);
        error_ = report.error;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
        root_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(generated_) << error_; }

    static fs::path base() { return *root_ / "base"; }
    static fs::path file(const std::string& folder, const std::string& name) { return base() / folder / name; }
    static Model model(const std::string& folder, const std::string& name) { return readModel(file(folder, name)); }

    static fs::path* root_;
    static bool generated_;
    static std::string error_;
};

fs::path* GeneratedModels::root_ = nullptr;
bool GeneratedModels::generated_ = false;
std::string GeneratedModels::error_;

TEST_F(GeneratedModels, EveryFileIsAWellFormedModelInsideTheCanvas) {
    size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base())) {
        if (entry.path().extension() != ".svg") continue;
        ++count;
        Model m = readModel(entry.path());
        ASSERT_TRUE(m.ok) << entry.path() << ": " << m.error;
        for (const Path& p : m.paths) {
            EXPECT_GE(p.minX, 0) << entry.path();
            EXPECT_GE(p.minY, 0) << entry.path();
            EXPECT_LE(p.maxX, 400) << entry.path();
            EXPECT_LE(p.maxY, 400) << entry.path();
            for (size_t i = 1; i < p.ends.size(); ++i)
                EXPECT_FALSE(p.ends[i].x == p.ends[i - 1].x && p.ends[i].y == p.ends[i - 1].y)
                    << entry.path() << ": a segment that starts where it ends";
        }
    }
    EXPECT_GT(count, 0u);
    EXPECT_FALSE(fs::exists(base() / "svg-cursive-fr" / "cursive-a.svg.tmp"));
}

TEST_F(GeneratedModels, SchoolModelsHaveTheirStrokeCounts) {
    struct Case {
        const char* name;  // file name after the prefix
        size_t strokes;
    };
    const Case cases[] = {{"-i.svg", 2}, {"-t.svg", 2}, {"-o.svg", 1}, {"-a-maj.svg", 3}, {"-e.svg", 1},
                          {"-__eacute__.svg", 2}, {"-__idiaeresis__.svg", 3}, {"-h-maj.svg", 3}, {"-7.svg", 1}};
    for (const StyleNames& s : styles())
        for (const Case& c : cases) {
            Model m = model(s.folder, s.prefix + std::string(c.name));
            ASSERT_TRUE(m.ok) << s.prefix << c.name << ": " << m.error;
            EXPECT_EQ(m.paths.size(), c.strokes) << s.prefix << c.name;
        }
}

TEST_F(GeneratedModels, StrokesStartWhereAChildStarts) {
    for (const StyleNames& s : styles()) {
        std::string p = s.prefix;
        // o: at the top right of its loop (the exit that follows the loop left out), then anticlockwise.
        Model o = model(s.folder, p + "-o.svg");
        ASSERT_TRUE(o.ok);
        const std::vector<P>& e = o.paths[0].ends;
        P first = e[0];
        size_t bottom = 0, back = 0;
        for (size_t k = 0; k < e.size(); ++k)
            if (e[k].y > e[bottom].y) bottom = k;
        double best = 1e9;
        for (size_t k = bottom + 1; k < e.size(); ++k) {
            double d = std::hypot(e[k].x - first.x, e[k].y - first.y);
            if (d < best) best = d, back = k;
        }
        ASSERT_GT(back, bottom) << p << "-o is a closed loop";
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (size_t k = 0; k <= back; ++k) {
            minX = std::min(minX, e[k].x), maxX = std::max(maxX, e[k].x);
            minY = std::min(minY, e[k].y), maxY = std::max(maxY, e[k].y);
        }
        EXPECT_LT(best, 10) << p << "-o closes its loop";
        EXPECT_GT(first.x, (minX + maxX) / 2) << p << "-o";
        EXPECT_LT(first.y, (minY + maxY) / 2) << p << "-o";
        EXPECT_LT(e[1].x, first.x) << p << "-o goes anticlockwise";

        // t: the stem first (tall), the bar second (flat, left to right); left-handed: right to left.
        Model t = model(s.folder, p + "-t.svg");
        ASSERT_TRUE(t.ok);
        ASSERT_EQ(t.paths.size(), 2u);
        const Path& bar = t.paths[1];
        EXPECT_GT(t.paths[0].maxY - t.paths[0].minY, 3 * (bar.maxY - bar.minY)) << p << "-t";
        EXPECT_GT(bar.ends.back().x, bar.ends.front().x) << p << "-t";
        Model tl = model(s.folder, p + "-t-leftHanded.svg");
        ASSERT_TRUE(tl.ok);
        EXPECT_LT(tl.paths[1].ends.back().x, tl.paths[1].ends.front().x) << p << "-t-leftHanded";

        // i and j: the body, then the dot above it as a short stroke.
        for (const char* dotted : {"-i.svg", "-j.svg"}) {
            Model i = model(s.folder, p + dotted);
            ASSERT_TRUE(i.ok) << p << dotted;
            ASSERT_EQ(i.paths.size(), 2u) << p << dotted;
            EXPECT_LT(i.paths[1].maxY, i.paths[0].minY) << p << dotted << " dot above the body";
            EXPECT_LT(i.paths[1].maxY - i.paths[1].minY, 20) << p << dotted;
        }

        // Capitals and digits from the top: A's apex, E's stem, 7's bar.
        for (const char* cap : {"-a-maj.svg", "-e-maj.svg", "-l-maj.svg", "-7.svg"}) {
            Model c = model(s.folder, p + cap);
            ASSERT_TRUE(c.ok);
            double top = 1e9;
            for (const Path& q : c.paths) top = std::min(top, q.minY);
            EXPECT_NEAR(c.paths[0].ends[0].y, top, 2) << p << cap;
        }
    }
}

TEST_F(GeneratedModels, OneBaselineAndXHeightPerStyle) {
    for (const StyleNames& s : styles()) {
        Model x = model(s.folder, std::string(s.prefix) + "-x.svg");
        Model n = model(s.folder, std::string(s.prefix) + "-n.svg");
        Model h = model(s.folder, std::string(s.prefix) + "-h-maj.svg");
        ASSERT_TRUE(x.ok && n.ok && h.ok);
        auto bottom = [](const Model& m) {
            double b = -1e9;
            for (const Path& p : m.paths) b = std::max(b, p.maxY);
            return b;
        };
        EXPECT_NEAR(bottom(x), bottom(n), 4) << s.prefix;
        EXPECT_NEAR(bottom(h), bottom(n), 4) << s.prefix;
        // capitals stand higher than the small letters
        EXPECT_LT(h.paths[0].minY, n.paths[0].minY - 40) << s.prefix;
    }
}

TEST_F(GeneratedModels, EveryNameTheFileRulesNeedExists) {
    for (const StyleNames& s : styles()) {
        std::string p = s.prefix;
        std::vector<std::string> names = {p + "--.svg", p + "---leftHanded.svg", p + "-t-leftHanded.svg",
                                          "forWords-" + p + "-t-leftHanded.svg", p + "-'.svg"};
        for (const std::string& l : smallForms()) {
            names.push_back(p + "-" + l + ".svg");
            names.push_back(p + "-" + l + "-maj.svg");
            names.push_back("forWords-" + p + "-" + l + ".svg");
        }
        for (char c = '0'; c <= '9'; ++c) names.push_back(p + "-" + c + ".svg");
        for (const std::string& l : s.leftHanded) {
            bool cap = l[0] >= 'A' && l[0] <= 'Z';
            names.push_back(p + "-" + lower(l) + (cap ? "-maj" : "") + "-leftHanded.svg");
        }
        for (const std::string& n : names) EXPECT_TRUE(fs::exists(file(s.folder, n))) << s.folder << "/" << n;
    }
    // The loopless French style, the joined capitals and after-H forms of ZB, the DN form after a capital.
    for (const char* l : {"b", "r", "v", "w"}) {
        EXPECT_TRUE(fs::exists(file("svg-cursive-fr", std::string("cursive-sans-boucle-") + l + ".svg"))) << l;
        EXPECT_TRUE(fs::exists(file("svg-cursive-fr", std::string("forWords-cursive-sans-boucle-") + l + ".svg"))) << l;
    }
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_TRUE(fs::exists(file("svg-cursive-zb", std::string("forWords-cursive-zb-") + c + "-maj.svg"))) << c;
    for (const char* n : {"forWords-before-e-cursive-zb-h-maj.svg", "forWords-cursive-zb-e-after-H.svg",
                          "forWords-cursive-zb-e-after-H-endWord.svg", "forWords-cursive-zb-f-maj-leftHanded.svg"})
        EXPECT_TRUE(fs::exists(file("svg-cursive-zb", n))) << n;
    for (const char* n : {"forWords-cursive-dn-e-after-uppercase.svg", "forWords-cursive-dn-__eacute__-startWord.svg",
                          "forWords-cursive-dn-e-startWord.svg"})
        EXPECT_TRUE(fs::exists(file("svg-cursive-dn", n))) << n;
}

TEST_F(GeneratedModels, JoinedFormsEnterAtOneHeight) {
    // Inside a word every joined form starts at the style's join height, so that the previous
    // letter's exit meets it.
    for (const StyleNames& s : styles()) {
        double joinY = 0;
        for (char c = 'a'; c <= 'z'; ++c) {
            Model m = model(s.folder, "forWords-" + std::string(s.prefix) + "-" + c + ".svg");
            ASSERT_TRUE(m.ok) << c;
            double y = m.paths[0].ends[0].y;
            if (c == 'a') joinY = y;
            EXPECT_NEAR(y, joinY, 3) << s.prefix << " " << c;
        }
    }
    // Where the layout joins on stroke 1 of i, j and t, that stroke ends at the exit.
    Model t = model("svg-cursive-zb", "forWords-cursive-zb-t.svg");
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.paths.size(), 3u);
    EXPECT_GT(t.paths[1].ends.back().x, t.paths[1].ends.front().x);
}

namespace {

double distanceToSegment(P p, P a, P b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How far a point lies from the polylines through a model's segment ends, shifted by dx.
double distanceToModel(P p, const Model& m, double dx) {
    double best = 1e9;
    for (const Path& path : m.paths)
        for (size_t i = 0; i + 1 < path.ends.size(); ++i) {
            best = std::min(best, distanceToSegment(p, {path.ends[i].x + dx, path.ends[i].y},
                                                    {path.ends[i + 1].x + dx, path.ends[i + 1].y}));
        }
    return best;
}

}  // namespace

// Letters entered over the top (a, c, d, g, q) are entered along their own strokes: inside a
// word the joined form draws nothing beside the single model but the short link at the join
// height, so no extra loop shows on the way into the letter (as it did into the c and the a of
// "cat").
TEST_F(GeneratedModels, OverTheTopEntriesRetraceTheLetter) {
    for (const StyleNames& s : styles()) {
        // (the single o starts at its top right, a form the joined o does not keep: not compared)
        for (const char* letter : {"a", "c", "d", "g", "q"}) {
            SCOPED_TRACE(std::string(s.prefix) + " " + letter);
            const Model single = model(s.folder, std::string(s.prefix) + "-" + letter + ".svg");
            const Model joined = model(s.folder, "forWords-" + std::string(s.prefix) + "-" + letter + ".svg");
            ASSERT_TRUE(single.ok && joined.ok);
            // the entry lies left of the letter: the right edges meet
            double singleRight = -1e9, joinedRight = -1e9;
            for (const Path& p : single.paths) singleRight = std::max(singleRight, p.maxX);
            for (const Path& p : joined.paths) joinedRight = std::max(joinedRight, p.maxX);
            const double dx = joinedRight - singleRight;
            const P link = joined.paths[0].ends.front();
            for (const P& p : joined.paths[0].ends) {
                if (std::hypot(p.x - link.x, p.y - link.y) < 16) continue;
                EXPECT_LT(distanceToModel(p, single, dx), 4.0) << "drawn beside the letter at " << p.x << "," << p.y;
            }
        }
    }
}

// The o starts at its top right only at the start of a word; inside a word its entry, too, climbs
// its own left side to the top and is passed again by the letter: every point of the first stroke
// up to its top lies on a later part of the same stroke.
TEST_F(GeneratedModels, TheEntryIntoOIsPassedAgainByTheLetter) {
    for (const StyleNames& s : styles()) {
        SCOPED_TRACE(s.prefix);
        const Model joined = model(s.folder, "forWords-" + std::string(s.prefix) + "-o.svg");
        ASSERT_TRUE(joined.ok);
        const std::vector<P>& ends = joined.paths[0].ends;
        size_t top = 0;
        for (size_t i = 0; i < ends.size(); ++i)
            if (ends[i].y < ends[top].y) top = i;
        Model later;
        later.paths.push_back({});
        later.paths[0].ends.assign(ends.begin() + static_cast<long>(top) + 1, ends.end());
        for (size_t i = 1; i < top; ++i) {
            EXPECT_LT(distanceToModel(ends[i], later, 0), 4.0) << "entry point " << ends[i].x << "," << ends[i].y;
        }
    }
}

TEST_F(GeneratedModels, ShapesAndRobotsExist) {
    const char* shapes[] = {"lines1", "lines2", "cross", "lines3", "square", "rectangle", "squarespiral",
                            "linesdiag1", "linesdiag2", "linesdiag3", "triangle", "wavestriangle", "waves2",
                            "courbeRectangle", "pentagone", "linestar", "star1", "trianglespiral", "halfround1",
                            "halfround2", "rounds", "rounds1", "ovale", "halfmoon1", "halfmoon2", "star2", "waves1",
                            "wavesM", "courbeM", "courbeN", "uuuu", "courbeU", "eeeee", "eeeee2", "cccc",
                            "mixedline2", "infini", "severalS", "rounds2", "spiral", "spiral2", "sun", "house", "cat",
                            "pig", "cat2", "mixedline3", "mixedline4", "cledesol2"};
    for (const char* s : shapes) EXPECT_TRUE(readModel(file("svg", std::string("!FORM!-") + s + ".svg")).ok) << s;
    for (int i = 1; i <= 12; ++i) {
        Model m = readModel(file("svg", "!FORM!-android" + std::to_string(i) + ".svg"));
        ASSERT_TRUE(m.ok) << i;
        EXPECT_GE(m.paths.size(), 5u) << i;
    }
    EXPECT_FALSE(fs::exists(file("svg", "!FORM!-android13.svg")));
}

TEST_F(GeneratedModels, PreloadListsNameEveryModelOfTheirFolder) {
    for (const StyleNames& s : styles()) {
        fs::path list = base() / "data_svg" / ("cur." + std::string(s.folder) + ".svg_list.txt");
        std::ifstream in(list);
        ASSERT_TRUE(in) << list;
        std::set<std::string> listed;
        std::string line;
        while (std::getline(in, line)) {
            ASSERT_FALSE(line.empty());
            ASSERT_EQ(line.find('\r'), std::string::npos);
            ASSERT_EQ(line.rfind(std::string(s.folder) + "/", 0), 0u) << line;
            EXPECT_TRUE(fs::exists(base() / line)) << line;
            listed.insert(line);
        }
        for (const auto& e : fs::directory_iterator(base() / s.folder))
            EXPECT_TRUE(listed.count(std::string(s.folder) + "/" + e.path().filename().string())) << e.path();
    }
}

TEST(LetterGenerator, MissingFontsFailWithoutWritingAnything) {
    fs::path root = fs::temp_directory_path() / ("cv_letters_nofont_" + std::to_string(::getpid()));
    fs::remove_all(root);
    letters::GeneratorReport report;
    EXPECT_FALSE(letters::generateAll((root / "no-fonts").string(), root.string(), report));
    EXPECT_FALSE(report.error.empty());
    EXPECT_FALSE(fs::exists(root / "base"));
    fs::remove_all(root);
}

}  // namespace

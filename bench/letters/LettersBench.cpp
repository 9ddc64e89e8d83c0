// Letter models: parsing and sampling the 62 models of a style, and the
// thumbnails of a 26-letter menu.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "letters/CVSvg.h"
#include "letters/CVSvgHelp.h"
#include "letters/CVSvgManager.h"
#include "letters/SvgReader.h"

namespace {

// Times two stages of the letter code: turning SVG text into sampled models, and preparing and
// drawing the pictures of a letter menu. The texts are computed once by formula and shared, so no
// benchmark depends on resource files. The first benchmark feeds them to the parser straight from
// memory. The two menu benchmarks write the first 26 to disk through Alphabet, which must be
// installed as the help object's environment before letters are prepared and taken out again
// before it is destroyed.
constexpr int kModels = 62;  // 26 capitals, 26 small letters, 10 digits

// A model like the generated ones: a 400 x 400 canvas, 1 to 3 strokes of smooth cubics.
std::string syntheticModel(int index) {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400px\" height=\"400px\" viewBox=\"0 0 400 400\">\n";
    // Gives 1, 2, 3, 1, ... strokes: index 7 has 7 % 3 = 1, so two strokes, starting at (120, 80)
    // and (150, 80).
    int strokes = 1 + index % 3;
    for (int s = 0; s < strokes; ++s) {
        float x = 120 + 30 * s, y = 80 + 10 * (index % 7);
        std::string d = engine::format("M %.2f %.2f", x, y);
        for (int k = 0; k < 8; ++k) {
            float a = 0.7f * k + 0.3f * s + 0.1f * index;
            float nx = 200 + 110 * std::cos(a), ny = 200 + 120 * std::sin(a);
            // The first control point lies (20, -15) after the start and the second lies (20, -15)
            // before the end, so neighbouring curves share their direction at each joint and the
            // stroke stays smooth.
            d += engine::format(" C %.2f %.2f %.2f %.2f %.2f %.2f", x + 20, y - 15, nx - 20, ny + 15, nx, ny);
            x = nx, y = ny;
        }
        svg += "  <path d=\"" + d + "\" stroke=\"black\" fill=\"none\" stroke-width=\"12\" stroke-linecap=\"round\"/>\n";
    }
    return svg + "</svg>\n";
}

const std::vector<std::string>& models() {
    // Built on the first call and then kept, so later callers get the same texts without paying
    // for them again.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> m;
        for (int i = 0; i < kModels; ++i) m.push_back(syntheticModel(i));
        return m;
    }();
    return all;
}

void ParseAndSample62Models(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : models()) {
            // The result is dereferenced at once, so syntheticModel must keep giving text that the
            // parser accepts.
            std::unique_ptr<SvgImage> image = SvgReader::parse(text);
            CVSvg* model = new CVSvg();
            model->loadFromImage(*image, 20);
            benchmark::DoNotOptimize(model->sampledMaxY);
            model->release();
        }
    }
}
BENCHMARK(ParseAndSample62Models)->Unit(benchmark::kMillisecond);

// The letters a..z as files in a scratch folder, preloaded into the byte cache.
class Alphabet : public CVSvgHelpEnvironment {
public:
    // The list holds bare names such as a.svg, so the folder becomes a search path before the list
    // is loaded. The process id in the folder name keeps two simultaneous runs apart.
    Alphabet() {
        folder = std::filesystem::temp_directory_path() / ("cv-letters-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        std::string list;
        for (int i = 0; i < 26; ++i) {
            std::string name = std::string(1, static_cast<char>('a' + i)) + ".svg";
            engine::FileUtils::getInstance()->writeStringToFile(models()[static_cast<size_t>(i)],
                                                                (folder / name).string());
            list += name + "\n";
            letters.push_back(std::string(1, static_cast<char>('a' + i)));
        }
        engine::FileUtils::getInstance()->addSearchPath(folder.string());
        engine::FileUtils::getInstance()->writeStringToFile(list, (folder / "list.txt").string());
        CVSvgManager::shared()->clearAndLoad((folder / "list.txt").string());
    }
    ~Alphabet() override { std::filesystem::remove_all(folder); }
    // Must match the file names written by the constructor; the texture key read in Thumbnails26
    // starts with this name too.
    std::string svgForLetter(const std::string& letter, int) const override { return letter + ".svg"; }

    std::filesystem::path folder;
    std::vector<std::string> letters;
};

void PrepareLettersMenu26(benchmark::State& state) {
    Alphabet alphabet;
    CVSvgHelp* help = CVSvgHelp::shared();
    help->setEnvironment(&alphabet);
    for (auto _ : state) {
        // Inside the timed loop, so that each pass prepares the letters again instead of finding
        // them ready.
        help->resetCache("-letter");
        help->prepareLetters(alphabet.letters, 0);
        // No main loop runs here to empty the pool, so objects would pile up from pass to pass.
        engine::AutoreleasePool::getInstance()->clear();
    }
    help->resetCache("");
    // The help object was given the address of a local, so it must let go before alphabet goes out
    // of scope.
    help->setEnvironment(nullptr);
}
BENCHMARK(PrepareLettersMenu26)->Unit(benchmark::kMillisecond);

void Thumbnails26(benchmark::State& state) {
    Alphabet alphabet;
    CVSvgHelp* help = CVSvgHelp::shared();
    help->setEnvironment(&alphabet);
    help->resetCache("-letter");
    // Done once before the loop, so that only the drawing of the thumbnails is timed.
    help->prepareLetters(alphabet.letters, 0);
    help->penWidth = 10;
    for (auto _ : state) {
        help->textures.clear();
        help->doTextures(static_cast<float>(state.range(0)));
        engine::AutoreleasePool::getInstance()->clear();
    }
    // Read after the loop, when the last pass has filled the textures again; it reports the pixel
    // width really drawn for the argument.
    state.counters["px"] = static_cast<double>(help->getTextureForKey("a.svg-letter")->getPixelsWide());
    help->resetCache("");
    help->setEnvironment(nullptr);
}
BENCHMARK(Thumbnails26)->Arg(80)->Arg(160)->Unit(benchmark::kMillisecond);

}  // namespace

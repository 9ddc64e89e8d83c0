/*
 * Keeps parsed models by file path, and a list of the current letters that refers to them by path.
 * Preparing a menu or a word rebuilds the list, loads what is not cached yet and measures the
 * vertical extent of the listed models. A wanted height then turns that extent into the scale,
 * which the realignment and the thumbnails use. The list can be reset alone, but emptying the
 * cache resets it as well, since its paths would otherwise lead to models that are gone.
 */
#include "letters/CVSvgHelp.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "letters/CVSvgManager.h"
#include "letters/SvgReader.h"
#include "platform/CVHelp.h"

// The empty path returned here makes addLetterToWordAsFilename list the letter without a model.
std::string CVSvgHelpEnvironment::svgForLetter(const std::string& letter, int svgType) const {
    engine::log("\n## CVERROR::CVSvgHelpEnvironment::svgForLetter no style for %s (type %d)", letter.c_str(), svgType);
    return "";
}

std::string CVSvgHelpEnvironment::svgForWord(const std::vector<std::string>& letters, int index) const {
    engine::log("\n## CVERROR::CVSvgHelpEnvironment::svgForWord no style for letter %d of %zu", index,
                letters.size());
    return "";
}

void CVSvgHelp::setEnvironment(const CVSvgHelpEnvironment* environment) { _environment = environment; }

const CVSvgHelpEnvironment& CVSvgHelp::environment() const {
    // Static, so that the returned reference stays valid after the call.
    static const CVSvgHelpEnvironment defaults;
    return _environment ? *_environment : defaults;
}

void CVSvgHelp::resetList() {
    letterFiles.clear();
    letterOffsets.clear();
    // The limits start beyond canvas coordinates so that the first model replaces them. If no
    // model is listed, computeBasicStats leaves setHeight at -200000, which applyWantedHeight
    // rejects.
    maxDrawHeight = -10000;
    setHeight = -10000;
    totalWidth = 0;
    setMinY = 100000;
    setMaxY = -100000;
}

void CVSvgHelp::resetExtremes() {
    minMinY = 100000;
    maxMinY = -100000;
    maxMaxY = -100000;
    minMaxY = 100000;
}

void CVSvgHelp::resetCache() {
    resetExtremes();
    textures.clear();
    models.clear();
    resetList();
}

void CVSvgHelp::resetCache(const std::string& suffix) {
    resetCache();
    // The suffix is part of the texture keys, so it changes together with an emptied cache.
    keySuffix = suffix;
}

CVSvg* CVSvgHelp::svgForFile(const std::string& path) {
    addFileIfNotExist(path);
    return models.at(path);
}

void CVSvgHelp::addFileIfNotExist(const std::string& path) {
    if (models.contains(path)) return;
    CVSvg* model = CVSvg::create();
    model->name = path;
    model->data = CVSvgManager::shared()->getDataFromFileName(path);
    const engine::Data& bytes = model->data;
    std::unique_ptr<SvgImage> image =
        SvgReader::parse(reinterpret_cast<const char*>(bytes.getBytes()), bytes.getSize());
    if (!image) {
        engine::log("ERROR: Could not open SVG image %s", path.c_str());
        // Nothing is inserted, so a later request for this path tries the file again.
        return;
    }
    // Another size is only reported and the model still loads, but the conversions take 200, 200
    // as the canvas centre and would place it off centre.
    if (image->width != 400 || image->height != 400) {
        engine::log("CVError::CVSvgHelp::addFileIfNotExist issue with %s", path.c_str());
    }
    model->loadFromImage(*image, margin);
    if (model->paths.empty()) {
        // Kept as an empty model so that the file is not read again in this generation.
        engine::log("\n## CVERROR::CVSvgHelp::addFileIfNotExist no stroke in %s", path.c_str());
    }
    models.insert(path, model);
}

CVSvg* CVSvgHelp::addLetterToWordAsFilename(const std::string& path) {
    // The path is listed before loading, even when empty or unreadable, so that list positions
    // keep matching the letters.
    letterFiles.push_back(path);
    letterOffsets.push_back(0);
    if (path.empty()) return nullptr;
    return svgForFile(path);
}

void CVSvgHelp::prepareLetters(const std::vector<std::string>& letters, int svgType) {
    resetList();
    for (const std::string& letter : letters) {
        CVSvg* model = addLetterToWordAsFilename(environment().svgForLetter(letter, svgType));
        // A letter listed twice adds its width twice, although its model is cached once.
        if (model) totalWidth += model->boundsSize.width;
    }
    // Runs over the whole cache and widens the extremes found before; only a cache reset starts
    // them afresh.
    computeExtremeStats();
    computeBasicStats();
}

void CVSvgHelp::prepareWord(const std::string& newWord) {
    resetList();
    word = newWord;
    std::vector<std::string> letters = CVHelp::lettersOfWord(newWord);
    for (size_t i = 0; i < letters.size(); ++i) {
        // A space takes a slot without a file, so index i means the same letter in letters,
        // letterFiles and letterOffsets.
        if (letters[i] == " ") {
            letterFiles.push_back("");
            letterOffsets.push_back(0);
            continue;
        }
        CVSvg* model = addLetterToWordAsFilename(environment().svgForWord(letters, static_cast<int>(i)));
        if (model) totalWidth += model->boundsSize.width;
    }
    computeBasicStats();
}

void CVSvgHelp::computeExtremeStats() {
    for (const auto& entry : models) {
        const CVSvg* model = entry.second;
        minMinY = std::min(minMinY, model->minY);
        maxMinY = std::max(maxMinY, model->minY);
        maxMaxY = std::max(maxMaxY, model->maxY);
        minMaxY = std::min(minMaxY, model->maxY);
    }
}

void CVSvgHelp::computeBasicStats() {
    for (size_t i = 0; i < letterFiles.size(); ++i) {
        const CVSvg* model = svgForIndex(static_cast<int>(i));
        if (!model) continue;
        maxDrawHeight = std::max(maxDrawHeight, model->drawRect.size.height);
        setMinY = std::min(setMinY, model->minY);
        setMaxY = std::max(setMaxY, model->maxY);
    }
    setHeight = setMaxY - setMinY;
}

CVSvg* CVSvgHelp::svgForIndex(int i) const {
    // An empty path gives nullptr silently; an index outside the list or an empty cache is logged
    // as well.
    if (i >= 0 && i < static_cast<int>(letterFiles.size()) && !models.empty()) {
        const std::string& path = letterFiles[static_cast<size_t>(i)];
        return path.empty() ? nullptr : models.at(path);
    }
    engine::log("Error::CVSvgHelp::svgForIndex index %i for word %s", i, word.c_str());
    return nullptr;
}

std::string CVSvgHelp::fileNameForIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(letterFiles.size())) return "";
    return letterFiles[static_cast<size_t>(i)];
}

void CVSvgHelp::applyWantedHeight(float h) {
    // wantedHeight and scale include the content scale: h 50 at content scale 2 gives 100, and a
    // set 200 units high then gets scale 0.5. wantedHeight changes even when the scale is kept.
    wantedHeight = h * environment().getContentScaleFactor();
    // A set without height (no listed letter, or only flat strokes) has no scale of its own.
    if (setHeight > 0 && std::isfinite(setHeight)) {
        scale = wantedHeight / setHeight;
    } else {
        engine::log("\n## CVERROR::CVSvgHelp::setWantedHeight set height %f, scale kept",
                    static_cast<double>(setHeight));
    }
}

void CVSvgHelp::setWantedHeight(float h) {
    if (std::fabs(h) < 0.1f) return;
    applyWantedHeight(h);
}

engine::Vec2 CVSvgHelp::vexaVersionOfSvg(const engine::Vec2& point, float s, const engine::Vec2& offset) const {
    engine::Size win = environment().getWinSize();
    // The canvas centre goes to the window centre and y is flipped: in 1024 x 768, with s 2 and no
    // offset, (250, 150) becomes (612, 484).
    return {offset.x + (point.x - 200) * s + win.width / 2, offset.y + win.height / 2 - (point.y - 200) * s};
}

engine::Vec2 CVSvgHelp::translateToRealignHeight(const CVSvg* model, bool side) const {
    if (!model) return engine::Vec2::ZERO;
    float contentScale = environment().getContentScaleFactor();
    if (contentScale <= 0) return engine::Vec2::ZERO;
    // Dividing by the content scale takes k back from pixels to the units of the window size.
    float k = scale / contentScale;
    float m = margin;
    float w = model->drawRect.size.width, h = model->drawRect.size.height;
    // Without side, the margins cancel and x is k times the distance of the bounds' middle from
    // 200: minX 100, maxX 200 and k 1 give -50. With side, only the scaled margin remains.
    float x = (side ? 0 : k * (model->maxX - 200) - k * w / 2) + k * m;
    // When the scale came from this set's height, the wanted height and the set extent cancel,
    // leaving -k times the middle of the model's bounds: minY 100, maxY 200 and k 1 give -150.
    float y = wantedHeight / (2 * contentScale) - k * h / 2 - k * model->minY - k * (setMaxY - setMinY) / 2 + k * m;
    return {x, y};
}

#pragma once

#include <string>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/Math.h"
#include "engine/render/Texture2D.h"
#include "letters/CVSvg.h"
#include "platform/CVSingleton.h"

// What the model set asks of the rest of the app: the screen model and the
// model file of a letter in the current style. The defaults stand for a
// 1024 x 768 screen at content scale 1 with no style (no file for any letter).
class CVSvgHelpEnvironment {
public:
    virtual ~CVSvgHelpEnvironment() = default;
    virtual float getContentScaleFactor() const { return 1.0f; }
    virtual engine::Size getWinSize() const { return {1024, 768}; }
    virtual std::string getAppRoot() const { return ""; }
    // The model file of a menu item and of the letter at index in a word's letters.
    virtual std::string svgForLetter(const std::string& letter, int svgType) const;
    virtual std::string svgForWord(const std::vector<std::string>& letters, int index) const;
};

// The set of letter models in use: each model file parsed once per cache
// generation, the statistics of the listed letters, the menu thumbnails and
// the conversion from the model canvas to the screen.
class CVSvgHelp : public CVSingleton<CVSvgHelp> {
public:
    // Not owned; nullptr restores the defaults.
    void setEnvironment(const CVSvgHelpEnvironment* environment);
    const CVSvgHelpEnvironment& environment() const;

    void resetCache();
    void resetCache(const std::string& suffix);

    CVSvg* svgForFile(const std::string& path);
    void addFileIfNotExist(const std::string& path);
    CVSvg* addLetterToWordAsFilename(const std::string& path);
    void prepareLetters(const std::vector<std::string>& letters, int svgType);
    void prepareWord(const std::string& word);
    void computeExtremeStats();
    void computeBasicStats();
    CVSvg* svgForIndex(int i) const;
    std::string fileNameForIndex(int i) const;
    void setWantedHeight(float h);

    engine::Vec2 vexaVersionOfSvg(const engine::Vec2& point, float s, const engine::Vec2& offset) const;
    static engine::Vec2 svg2vexa(const engine::Vec2& point) { return {point.x - 200, 200 - point.y}; }
    static engine::Vec2 vexa2svg(const engine::Vec2& point) { return {point.x + 200, 200 - point.y}; }
    engine::Vec2 translateToRealignHeight(const CVSvg* model, bool side) const;

    // Thumbnails.
    std::string keyForFileName(const std::string& path) const;
    engine::Texture2D* getTextureForKey(const std::string& key) const;
    void doTextures(float height);
    void doWordTexturesIfNeeded(float height);
    void doTextureForSvg(CVSvg* model);
    // The thumbnail pixels of a model at the current scale and pen: RGBA, straight
    // alpha, top row first, the bounds margin x scale pixels inside. False when
    // the model cannot be drawn at this scale.
    bool renderThumbnail(const CVSvg* model, std::vector<unsigned char>& rgba, int& width, int& height) const;

    // Pixel size of a thumbnail of a drawRect of w x h at scale s: the short
    // side at least 4 px, the long side in proportion. False when it cannot be drawn.
    static bool thumbnailPixelSize(float w, float h, float s, int& width, int& height);
    // The stroke width of a thumbnail in pixels: penWidth x s, at least 1.5 and,
    // from 1 px on, at least 2.
    static float thumbnailStrokeWidth(float penWidth, float s);

    float penWidth = 10;
    float margin = 20;
    float scale = 1;
    float maxDrawHeight = -10000;
    float setHeight = -10000;
    float totalWidth = 0;
    float minMinY = 100000;
    float maxMinY = -100000;
    float maxMaxY = -100000;
    float minMaxY = 100000;
    float setMinY = 100000;
    float setMaxY = -100000;
    float wordShiftY = 0;
    std::vector<float> letterOffsets;
    std::vector<std::string> letterFiles;
    std::string word;
    std::string keySuffix;
    float wantedHeight = 1;
    engine::Map<std::string, CVSvg*> models;
    engine::Map<std::string, engine::Texture2D*> textures;

private:
    friend class CVSingleton<CVSvgHelp>;
    CVSvgHelp() = default;

    void resetList();
    void resetExtremes();
    // wantedHeight = h x content scale and the scale that follows from it.
    void applyWantedHeight(float h);

    // The thumbnail of a model at the current scale and pen: the one the byte
    // cache keeps for it, or a new one that it then keeps; nullptr when the
    // model cannot be drawn.
    engine::Texture2D* thumbnailTexture(const CVSvg* model) const;

    const CVSvgHelpEnvironment* _environment = nullptr;
};

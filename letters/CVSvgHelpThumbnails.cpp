/*
 * Draws models into small textures and stores them under keys made from their paths. A usable
 * height first sets the scale, from which pixel size and stroke width follow. Before drawing,
 * CVSvgManager is asked for a kept picture of the same name, data and look, and a new picture is
 * handed to it afterwards. A key already present in textures keeps its picture, so a changed scale
 * shows there only once the old entry has been removed.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "letters/CVSvgHelp.h"
#include "letters/CVSvgManager.h"
#include "letters/SvgRasterizer.h"
#include "letters/SvgReader.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"

namespace {

// Truncation of a pixel size that may be out of the int range.
int truncated(float v) {
    // Written as a negation so that NaN also gives 0; the cap below keeps the cast within the int
    // range.
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min(v, 1e6f));
}

}  // namespace

bool CVSvgHelp::thumbnailPixelSize(float w, float h, float s, int& width, int& height) {
    width = height = 0;
    float fw = w * s, fh = h * s;
    if (!(fw > 0) || !(fh > 0) || !std::isfinite(fw) || !std::isfinite(fh)) return false;
    width = truncated(fw);
    if (width > 3) {
        height = truncated(fh);
    } else {
        // Works from the untruncated sizes to keep the proportion: 40 x 200 at s 0.0625 is 2.5 x
        // 12.5, which becomes 4 x 20.
        height = truncated(fh * 4 / fw);
        width = 4;
    }
    if (height <= 3) {
        width = truncated(fw * 4 / fh);
        height = 4;
    }
    // A very long, thin model can pass the largest side once its short side is raised to 4, and is
    // then refused.
    return width >= 4 && height >= 4 && width <= SvgRasterizer::kMaxSide && height <= SvgRasterizer::kMaxSide;
}

float CVSvgHelp::thumbnailStrokeWidth(float pen, float s) {
    float p = pen * s;
    if (p < 1) return 1.5f;
    if (p < 2) return 2.0f;
    return p;
}

std::string CVSvgHelp::keyForFileName(const std::string& path) const {
    std::string root = environment().getAppRoot();
    std::string key = root.empty() ? path : CVHelp::replace(path, root, "");
    // An empty path keeps an empty key, without the suffix.
    if (!key.empty()) key += keySuffix;
    return key;
}

engine::Texture2D* CVSvgHelp::getTextureForKey(const std::string& key) const { return textures.at(key); }

void CVSvgHelp::doTextures(float height) {
    // A height below 0.1 leaves the current scale in force.
    if (height > 0.001f && std::fabs(height) >= 0.1f) applyWantedHeight(height);
    std::vector<CVSvg*> all;
    for (const auto& entry : models) all.push_back(entry.second);
    for (CVSvg* model : all) doTextureForSvg(model);
}

void CVSvgHelp::doWordTexturesIfNeeded(float height) {
    if (height > 0.001f && std::fabs(height) >= 0.1f) applyWantedHeight(height);
    // Uses the word stored by prepareWord, which therefore has to run first.
    std::vector<std::string> letters = CVHelp::lettersOfWord(word);
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] == " ") continue;
        std::string path = environment().svgForWord(letters, static_cast<int>(i));
        // Tested before loading, so a repeated letter or one with a picture is neither parsed nor
        // drawn again.
        if (textures.contains(keyForFileName(path))) continue;
        addFileIfNotExist(path);
        doTextureForSvg(models.at(path));
    }
}

bool CVSvgHelp::renderThumbnail(const CVSvg* model, std::vector<unsigned char>& rgba, int& width, int& height) const {
    rgba.clear();
    width = height = 0;
    const engine::Data& bytes = model->data;
    // Parsed again from the kept bytes, because the model holds segments but no stroke widths, and
    // the shapes are altered below.
    std::unique_ptr<SvgImage> image =
        SvgReader::parse(reinterpret_cast<const char*>(bytes.getBytes()), bytes.getSize());
    if (!image) return false;
    float s = scale;
    if (s < 0.001f || !thumbnailPixelSize(model->drawRect.size.width, model->drawRect.size.height, s, width, height))
        return false;
    // The program's pen, not the file's width: the file only says whether a shape is stroked.
    float pen = thumbnailStrokeWidth(penWidth, s);
    for (SvgShape& shape : image->shapes) {
        // Divided by s because drawing multiplies by it again: pen 10 at s 0.125 is 1.25 px,
        // raised to 2 px, so 16 units are stored. Shapes with practically no stroke keep their
        // width.
        if (shape.strokeWidth * s > 0.01f) shape.strokeWidth = pen / s;
        shape.lineCap = SvgLineCap::Round;
        shape.lineJoin = SvgLineJoin::Round;
    }
    return SvgRasterizer::rasterize(*image, s * model->drawRect.origin.x, s * model->drawRect.origin.y, s, width,
                                    height, rgba);
}

void CVSvgHelp::doTextureForSvg(CVSvg* model) {
    if (!model) {
        engine::log("CVError::CVSvgHelp::doTextureForSvg cvSvg is null");
        return;
    }
    if (!CVFileHelper::fileExistAtPath(model->name)) {
        engine::log("Error:: file does not exists %s", model->name.c_str());
        return;
    }
    engine::Texture2D* texture = thumbnailTexture(model);
    std::string key = keyForFileName(model->name);
    if (texture && !textures.contains(key)) textures.insert(key, texture);  // else the older picture stays
}

engine::Texture2D* CVSvgHelp::thumbnailTexture(const CVSvg* model) const {
    CVSvgManager* files = CVSvgManager::shared();
    // Scale, pen and rectangle go with the file's data because the picture depends on all of them.
    const ThumbnailLook look{scale, penWidth, model->drawRect};
    if (engine::Texture2D* kept = files->getThumbnail(model->name, model->data, look)) return kept;
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
    if (!renderThumbnail(model, pixels, width, height)) return nullptr;
    // Straight alpha: the texture premultiplies on upload.
    engine::Texture2D* texture = engine::Texture2D::createWithData(pixels.data(), width, height);
    files->keepThumbnail(model->name, model->data, look, texture);
    return texture;
}

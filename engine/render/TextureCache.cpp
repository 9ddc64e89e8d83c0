/*
 * Keeps loaded textures in one map so that a picture is read and uploaded once and then shared.
 * File names pass through keyFor(), so different spellings that resolve to one full path meet at
 * one entry, while images added with a key are stored under that key unchanged. Lookup and removal
 * by key therefore try the key as given first and the resolved path second.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/RenderCaches.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = [] {
        auto* cache = new TextureCache();
        // Runs once, together with the creation of the cache, because it sits in the static's
        // initialiser.
        registerCachePurge();
        return cache;
    }();
    return instance;
}

std::string TextureCache::keyFor(const std::string& path) const {
    if (path.empty()) return path;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // A name that resolves to nothing stays its own key, so it can still be looked up and
    // reported.
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("\n## ERROR::TextureCache::addImage empty file name");
        return nullptr;
    }
    std::string key = keyFor(path);
    if (Texture2D* texture = _textures.at(key)) return texture;
    Data data = FileUtils::getInstance()->getDataFromFile(key);
    if (data.isNull()) {
        log("\n## ERROR::TextureCache::addImage file not found %s", path.c_str());
        return nullptr;
    }
    Image* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageData(data.getBytes(), data.getSize())) {
        texture = Texture2D::createWithImage(image);
        if (texture) {
            // The path is the resolved key, not the name the caller passed. A failed load stores
            // nothing, so a later call tries the file again.
            texture->setPath(key);
            _textures.insert(key, texture);
        }
    }
    // The image is needed just for the upload; this drops the reference from new whether or not
    // decoding worked.
    image->release();
    if (!texture) log("\n## ERROR::TextureCache::addImage cannot load %s", path.c_str());
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) {
        log("\n## ERROR::TextureCache::addImage no image or key");
        return nullptr;
    }
    if (Texture2D* texture = _textures.at(key)) return texture;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    texture->setPath(key);
    _textures.insert(key, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (Texture2D* texture = _textures.at(key)) return texture;
    return _textures.at(keyFor(key));
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    // A linear search by pointer; the result is empty when the texture is not in the cache.
    for (const auto& entry : _textures) {
        if (entry.second == texture) return entry.first;
    }
    return std::string();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    std::string key = getKeyForTexture(texture);
    if (!key.empty()) _textures.erase(key);
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (!_textures.erase(key)) _textures.erase(keyFor(key));
}

size_t TextureCache::removeUnusedTextures() {
    size_t removed = 0;
    // Walks the keys instead of the map's entries, since erasing changes the map during the loop.
    for (const std::string& key : _textures.keys()) {
        Texture2D* texture = _textures.at(key);
        if (texture && texture->getReferenceCount() == 1) {
            _textures.erase(key);
            ++removed;
        }
    }
    return removed;
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine

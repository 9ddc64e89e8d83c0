#pragma once

#include <string>

#include "engine/base/Map.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;

// Textures by key: a file's full path along the search paths, or the key
// given with an image. The cache holds one reference; a texture whose count
// is 1 is used by nobody else and goes with removeUnusedTextures().
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of a picture file (PNG or JPEG), loaded once; nullptr
    // (logged) when the file is missing or cannot be decoded.
    Texture2D* addImage(const std::string& path);
    // The texture of an image under a key; an existing texture of that key is returned as it is.
    Texture2D* addImage(Image* image, const std::string& key);
    // By key as given to addImage (a file name or its full path).
    Texture2D* getTextureForKey(const std::string& key) const;
    std::string getKeyForTexture(const Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Returns how many textures were removed.
    size_t removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;

    Map<std::string, Texture2D*> _textures;
};

}  // namespace engine

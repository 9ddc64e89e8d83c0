#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/platform/Data.h"
#include "engine/render/Texture2D.h"
#include "platform/CVSingleton.h"

// How a thumbnail is drawn from a model's bytes: the same look of the same
// bytes gives the same picture.
struct ThumbnailLook {
    float scale = 0;
    float penWidth = 0;
    engine::Rect drawRect;

    bool operator==(const ThumbnailLook& other) const = default;
};

// The bytes of the letter-model files by model path, read once per style
// from a preload list so that building a menu parses from memory, and the
// thumbnails drawn from them so that a menu built again reuses them.
class CVSvgManager : public CVSingleton<CVSvgManager> {
public:
    void basicInit() {}

    // Empties the cache, then stores the bytes of every existing file that the
    // list names, one model path a line (lines are kept as they are).
    void clearAndLoad(const std::string& listPath);
    // The bytes of a model file: cached, or read now and cached; empty when the
    // file does not exist.
    engine::Data getDataFromFileName(const std::string& path);

    // The cached model paths in order.
    std::vector<std::string> cachedFileNames() const;

    // The thumbnail kept for a cached file, drawn from these bytes with this
    // look; nullptr when there is none.
    engine::Texture2D* getThumbnail(const std::string& path, const engine::Data& bytes,
                                    const ThumbnailLook& look) const;
    // Keeps one thumbnail per cached file until the next load; bytes that are
    // not the cached ones keep nothing.
    void keepThumbnail(const std::string& path, const engine::Data& bytes, const ThumbnailLook& look,
                       engine::Texture2D* texture);

private:
    friend class CVSingleton<CVSvgManager>;
    CVSvgManager() = default;

    struct Thumbnail {
        ThumbnailLook look;
        engine::RefPtr<engine::Texture2D> texture;
    };

    bool holds(const std::string& path, const engine::Data& bytes) const;

    std::map<std::string, engine::Data> _files;
    std::map<std::string, Thumbnail> _thumbnails;
};

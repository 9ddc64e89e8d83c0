#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/Value.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Texture2D;

// Sprite frames by name, loaded from texture-packer property lists: a
// "frames" dictionary (formats 0 to 3 of "metadata"/"format") and the sheet
// picture named by "metadata"/"textureFileName" (else the plist's name with
// ".png"), looked up next to the plist, then along the search paths.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // False (logged) when the plist or its picture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture, const std::string& plist = "");
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // nullptr when there is no frame of that name (logged).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return _frames.size(); }

    void removeSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Frames that only the cache holds; returns how many went.
    size_t removeUnusedSpriteFrames();

    // "{{x,y},{w,h}}", "{x,y}" and "{w,h}" as the sheets write them.
    static Rect rectFromString(const std::string& text);
    static Vec2 pointFromString(const std::string& text);
    static Size sizeFromString(const std::string& text);

private:
    SpriteFrameCache() = default;
    std::string keyFor(const std::string& plist) const;
    void forgetIncompleteFiles();

    Map<std::string, SpriteFrame*> _frames;
    // Loaded plist (full path) -> the frame names it gave.
    std::unordered_map<std::string, std::vector<std::string>> _loadedFiles;
};

}  // namespace engine

/*
 * Turns sprite sheet property lists into named frames and keeps track of which list gave which
 * names. Loading resolves the plist to a full path, finds its picture, then builds one frame per
 * dictionary entry in addSpriteFramesWithDictionary(). Two tables must agree: _frames maps names
 * to frames, and _loadedFiles records the names each plist gave. A plist found in the second table
 * is not read again, so the functions that remove single frames or groups of them finish with
 * forgetIncompleteFiles(), which lets a sheet that lost a frame be loaded anew.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Picks the numbers out of a text and skips whatever lies between them, so braces, commas and
// spaces need no parsing: "{{2,4},{30,-1}}" gives 2, 4, 30, -1.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot is not a number and strtof then consumes nothing; stepping over
            // it keeps the loop from running forever.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// A missing key reads as zero, which the loader relies on for optional entries such as offsets.
float number(const ValueMap& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? 0.0f : it->second.asFloat();
}

std::string text(const ValueMap& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? std::string() : it->second.asString();
}

bool flag(const ValueMap& dict, const char* key) {
    auto it = dict.find(key);
    return it != dict.end() && it->second.asBool();
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/hero.plist" gives
// "ui/", and a bare name gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// The instance is built on first use, and the purge is registered in the same step, so that
// happens once.
SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = [] {
        auto* cache = new SpriteFrameCache();
        registerCachePurge();
        return cache;
    }();
    return instance;
}

// Fewer than four numbers give a zero rectangle rather than a partly filled one; numbers after the
// fourth are ignored. The point and size readers below do the same with two.
Rect SpriteFrameCache::rectFromString(const std::string& s) {
    std::vector<float> n = numbersIn(s);
    if (n.size() < 4) return Rect::ZERO;
    return Rect(n[0], n[1], n[2], n[3]);
}

Vec2 SpriteFrameCache::pointFromString(const std::string& s) {
    std::vector<float> n = numbersIn(s);
    if (n.size() < 2) return Vec2::ZERO;
    return Vec2(n[0], n[1]);
}

Size SpriteFrameCache::sizeFromString(const std::string& s) {
    std::vector<float> n = numbersIn(s);
    if (n.size() < 2) return Size::ZERO;
    return Size(n[0], n[1]);
}

// Gives the key used in _loadedFiles. Adding, querying and removing must all go through the
// resolved path, or one sheet named in two ways would count as two. A name that cannot be resolved
// serves as its own key.
std::string SpriteFrameCache::keyFor(const std::string& plist) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plist);
    if (full.empty()) {
        log("\n## ERROR::SpriteFrameCache::addSpriteFramesWithFile file not found %s", plist.c_str());
        return false;
    }
    // A sheet already loaded counts as success, and textureFile is not looked at in that case.
    if (_loadedFiles.count(full)) return true;
    ValueMap dict = files->getValueMapFromFile(full);
    if (dict.empty()) {
        log("\n## ERROR::SpriteFrameCache::addSpriteFramesWithFile cannot read %s", plist.c_str());
        return false;
    }
    // The picture is chosen in order: the caller's name, then the metadata's, then the plist's
    // path with its extension replaced, so "/res/hero.plist" falls back to "/res/hero.png".
    std::string picture = textureFile;
    if (picture.empty()) {
        auto meta = dict.find("metadata");
        if (meta != dict.end()) picture = text(meta->second.asValueMap(), "textureFileName");
    }
    if (picture.empty()) {
        size_t dot = full.find_last_of('.');
        picture = (dot == std::string::npos ? full : full.substr(0, dot)) + ".png";
    }
    // The sheet picture is a name next to the plist; a path leading out of it is not followed.
    if (picture.find("..") != std::string::npos) {
        log("\n## ERROR::SpriteFrameCache::addSpriteFramesWithFile refused picture %s", picture.c_str());
        return false;
    }
    std::string besides = FileUtils::isAbsolutePath(picture) ? picture : folderOf(full) + picture;
    Texture2D* texture = nullptr;
    // The place next to the plist is tried only if a file exists there; otherwise, or if it fails
    // to load, the name goes to the texture cache as it stands.
    if (files->isFileExist(besides)) texture = TextureCache::getInstance()->addImage(besides);
    if (!texture) texture = TextureCache::getInstance()->addImage(picture);
    if (!texture) {
        log("\n## ERROR::SpriteFrameCache::addSpriteFramesWithFile no picture %s for %s", picture.c_str(),
            plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dict, texture, full);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    std::string full = keyFor(plist);
    if (_loadedFiles.count(full)) return true;
    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(full);
    if (dict.empty() || !texture) {
        log("\n## ERROR::SpriteFrameCache::addSpriteFramesWithFile cannot read %s", plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dict, texture, full);
}

// Reads each entry according to the sheet's format and registers the resulting frame. With an
// empty plist name the frames are added but belong to no file, so they cannot be removed through
// removeSpriteFramesFromFile().
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                                     const std::string& plist) {
    auto framesIt = dict.find("frames");
    if (!texture || framesIt == dict.end() || framesIt->second.getType() != Value::Type::MAP) {
        log("\n## ERROR::SpriteFrameCache::addSpriteFramesWithDictionary no frames in %s", plist.c_str());
        return false;
    }
    // A sheet without a format entry is read as format 0, where each value has its own numeric key
    // instead of being packed into a string.
    int format = 0;
    auto meta = dict.find("metadata");
    if (meta != dict.end()) {
        const ValueMap& m = meta->second.asValueMap();
        auto f = m.find("format");
        if (f != m.end()) format = f->second.asInt();
    }
    std::vector<std::string> names;
    for (const auto& entry : framesIt->second.asValueMap()) {
        const ValueMap& f = entry.second.asValueMap();
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (format == 0) {
            rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
            offset = Vec2(number(f, "offsetX"), number(f, "offsetY"));
            original = Size(std::abs(number(f, "originalWidth")), std::abs(number(f, "originalHeight")));
        } else if (format == 3) {
            rect = rectFromString(text(f, "textureRect"));
            rotated = flag(f, "textureRotated");
            offset = pointFromString(text(f, "spriteOffset"));
            original = sizeFromString(text(f, "spriteSourceSize"));
        } else {
            rect = rectFromString(text(f, "frame"));
            // Formats 1 and 2 use the same keys, but the rotation flag is honoured only in format
            // 2.
            rotated = format == 2 && flag(f, "rotated");
            offset = pointFromString(text(f, "offset"));
            original = sizeFromString(text(f, "sourceSize"));
        }
        // A missing or zero original size means the frame was not trimmed, so a 30 by 40 rectangle
        // gets an original size of 30 by 40.
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        if (!frame) continue;
        _frames.insert(entry.first, frame);
        names.push_back(entry.first);
        if (format == 3) {
            auto aliases = f.find("aliases");
            if (aliases != f.end()) {
                for (const Value& alias : aliases->second.asValueVector()) {
                    // An alias is a second name for the same frame object, not a copy, so a change
                    // made through one name shows under the other. It is recorded too, which makes
                    // it go with the file.
                    _frames.insert(alias.asString(), frame);
                    names.push_back(alias.asString());
                }
            }
        }
    }
    if (!plist.empty()) _loadedFiles[plist] = names;
    return true;
}

// A frame added this way is not recorded under a plist. A null frame is ignored.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) _frames.insert(name, frame);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _loadedFiles.count(keyFor(plist)) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = _frames.at(name);
    if (!frame) log("\n## ERROR::SpriteFrameCache::getSpriteFrameByName frame not found %s", name.c_str());
    return frame;
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _loadedFiles.clear();
}

// Drops the record of each plist that misses at least one name. The frames it still has stay in
// the cache; only the next load changes, since it reads the sheet again instead of returning
// early.
void SpriteFrameCache::forgetIncompleteFiles() {
    // A file is loaded as long as all of its frames are still there.
    for (auto it = _loadedFiles.begin(); it != _loadedFiles.end();) {
        bool lost = false;
        for (const std::string& name : it->second) {
            if (!_frames.contains(name)) {
                lost = true;
                break;
            }
        }
        // erase() returns the following iterator, which keeps the loop valid after a removal.
        it = lost ? _loadedFiles.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (_frames.erase(name)) forgetIncompleteFiles();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = _loadedFiles.find(keyFor(plist));
    if (it == _loadedFiles.end()) return;
    // The names are copied out because erasing the record destroys the list.
    std::vector<std::string> names = it->second;
    _loadedFiles.erase(it);
    for (const std::string& name : names) _frames.erase(name);
    // Two sheets may give the same name. If both gave "star", removing the first also takes it
    // from the second, which must then be forgotten as well.
    forgetIncompleteFiles();
}

// Names are gathered first and erased afterwards, so the map does not change while it is being
// walked.
void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    std::vector<std::string> names;
    for (const auto& entry : _frames) {
        if (entry.second->getTexture() == texture) names.push_back(entry.first);
    }
    for (const std::string& name : names) _frames.erase(name);
    forgetIncompleteFiles();
}

size_t SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> names;
    for (const auto& entry : _frames) {
        if (entry.second->getReferenceCount() == 1) names.push_back(entry.first);
    }
    for (const std::string& name : names) _frames.erase(name);
    forgetIncompleteFiles();
    return names.size();
}

}  // namespace engine

#pragma once

#include <string>

namespace engine {
class Node;
class Texture2D;
}  // namespace engine

// Picture files that every item menu builds from again (the background, the
// top-bar buttons), held decoded from one menu to the next, so that the purge
// at the end of a menu does not make the next one read and decode them again.
// At most kCapacity textures are held; the one kept longest ago goes first.
class KeptPictures {
public:
    static constexpr size_t kCapacity = 16;

    // Keeps the texture of a picture file the texture cache holds.
    static void keep(engine::Texture2D* texture);
    // Keeps the cached texture of that picture file, when it is cached.
    static void keepFile(const std::string& picture);
    // Keeps every cached picture the node and its children draw.
    static void keepDrawnBy(const engine::Node* node);
    static bool isKept(const engine::Texture2D* texture);
    static size_t size();
    // Lets every picture go (the cache purges them when nobody else uses them).
    static void clear();
};

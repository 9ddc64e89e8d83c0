#include "menus/KeptPictures.h"

#include <algorithm>

#include "engine/base/Vector.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace {

// Most recently kept last. Never destroyed: textures are not released after
// the GL context has gone at exit.
engine::Vector<engine::Texture2D*>& kept() {
    static auto* textures = new engine::Vector<engine::Texture2D*>();
    return *textures;
}

engine::Texture2D* textureOf(const engine::Node* node) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getTexture();
    if (auto* nine = dynamic_cast<const engine::Scale9Sprite*>(node)) return nine->getTexture();
    return nullptr;
}

}  // namespace

void KeptPictures::keep(engine::Texture2D* texture) {
    if (!texture) return;
    engine::Vector<engine::Texture2D*>& textures = kept();
    texture->retain();  // the erase below may drop the last other reference
    textures.eraseObject(texture);
    textures.pushBack(texture);
    texture->release();
    while (textures.size() > kCapacity) textures.erase(0);
}

void KeptPictures::keepFile(const std::string& picture) {
    keep(engine::TextureCache::getInstance()->getTextureForKey(picture));
}

void KeptPictures::keepDrawnBy(const engine::Node* node) {
    if (!node) return;
    engine::Texture2D* texture = textureOf(node);
    // Only picture files: render textures and thumbnails are not in the cache.
    if (texture && !engine::TextureCache::getInstance()->getKeyForTexture(texture).empty()) keep(texture);
    for (const engine::Node* child : node->getChildren()) keepDrawnBy(child);
}

bool KeptPictures::isKept(const engine::Texture2D* texture) {
    return kept().contains(const_cast<engine::Texture2D*>(texture));
}

size_t KeptPictures::size() { return kept().size(); }

void KeptPictures::clear() { kept().clear(); }

/*
 * Ties the drawing caches to the director's purge through a single listener; the static flag makes
 * a repeated call return before it adds another.
 */
#include "engine/render/RenderCaches.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

void registerCachePurge() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Director::getInstance()->addPurgeListener([] {
        SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        TextureCache::getInstance()->removeUnusedTextures();
    });
}

}  // namespace engine

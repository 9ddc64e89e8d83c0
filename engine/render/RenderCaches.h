#pragma once

namespace engine {

// Registers, once, the director's purge of the drawing caches: sprite frames
// nobody uses, then textures nobody uses.
void registerCachePurge();

}  // namespace engine

/*
 * Keeps one flag for whether GL may be called and does the work that goes with each change of it.
 */
#include "engine/render/GLContext.h"

#include "engine/platform/Device.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"

namespace engine {

namespace {
bool gAvailable = false;
int gMaxTextureSize = 0;
}  // namespace

bool GLContext::isAvailable() { return gAvailable; }

void GLContext::setAvailable(bool available) {
    if (gAvailable == available) return;
    // Runs while the flag is still true, because the GLProgram destructor deletes its GL program
    // only when a context is available.
    if (!available) GLProgramCache::getInstance()->clear();
    gAvailable = available;
    if (!available) return;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    gMaxTextureSize = size;
    if (size > 0) Device::setMaxTextureSize(size);
    glstate::reset();
}

int GLContext::getMaxTextureSize() { return gMaxTextureSize; }

}  // namespace engine

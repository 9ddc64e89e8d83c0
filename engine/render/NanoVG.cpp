#include "engine/render/NanoVG.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLStateCache.h"

// GLES2 lacks the BGR formats the back end names; it converts such data itself.
#ifndef GL_BGRA
#define GL_BGRA GL_BGRA_EXT
#endif
#ifndef GL_BGR
#define GL_BGR 0x80E0
#endif

#define NANOVG_GLES2_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <nanovg_gl.h>
#pragma GCC diagnostic pop

namespace engine {

NVGcontext* createNanoVGContext(int flags) {
    if (!GLContext::isAvailable()) {
        log("\n## ERROR::NanoVG::createNanoVGContext no GL context");
        return nullptr;
    }
    NVGcontext* context = nvgCreateGLES2(flags);
    resetGLStateCache();
    if (!context) log("\n## ERROR::NanoVG::createNanoVGContext the GLES2 back end failed");
    return context;
}

void deleteNanoVGContext(NVGcontext* context) {
    if (!context) return;
    // Without a current context the GL calls inside do nothing; the memory is freed all the same.
    nvgDeleteGLES2(context);
    if (GLContext::isAvailable()) resetGLStateCache();
}

}  // namespace engine

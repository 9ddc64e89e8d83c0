#pragma once

// Vector drawing (report pages, worksheets) on NanoVG's OpenGL ES 2.0 back end.
#include <nanovg.h>

namespace engine {

// Flags of the GLES2 back end (values of its create flags).
enum NanoVGFlags : int {
    NANOVG_ANTIALIAS = 1 << 0,
    NANOVG_STENCIL_STROKES = 1 << 1,
    NANOVG_DEBUG = 1 << 2,
};

// A new context on the current GL context; nullptr (logged) without one or
// when the back end fails. Strokes use the stencil buffer, so draw into a
// target that has one (the default framebuffer or a RenderTexture).
NVGcontext* createNanoVGContext(int flags = NANOVG_ANTIALIAS | NANOVG_STENCIL_STROKES);
void deleteNanoVGContext(NVGcontext* context);

}  // namespace engine

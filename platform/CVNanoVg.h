#pragma once

#include "engine/base/Ref.h"

struct NVGcontext;

// Owns one vector-drawing context on the GLES2 back end (antialias, stencil
// strokes, debug). The context is null when it could not be made: users test it.
class CVNanoVg : public engine::Ref {
public:
    // Returned even when the context could not be made.
    static CVNanoVg* create();
    bool init();
    ~CVNanoVg() override;

    NVGcontext* getNvgContext() const { return _context; }

private:
    NVGcontext* _context = nullptr;
};

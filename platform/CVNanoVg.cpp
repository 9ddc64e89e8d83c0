/*
 * Creates the vector-drawing context and deletes it along with its owner.
 */
#include "platform/CVNanoVg.h"

#include "engine/render/NanoVG.h"

CVNanoVg* CVNanoVg::create() { return engine::createDefault<CVNanoVg>(); }

bool CVNanoVg::init() {
    // A second init replaces the context, so pointers from getNvgContext become invalid.
    if (_context) engine::deleteNanoVGContext(_context);
    _context = engine::createNanoVGContext(engine::NANOVG_ANTIALIAS | engine::NANOVG_STENCIL_STROKES |
                                           engine::NANOVG_DEBUG);
    return true;
}

CVNanoVg::~CVNanoVg() {
    if (_context) engine::deleteNanoVGContext(_context);
}

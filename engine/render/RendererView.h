#pragma once

#include "engine/base/Math.h"

namespace engine {

// The director's GL view as the renderer needs it: the viewport in pixels and
// the design size that the projection maps. False when there is no view.
bool queryDirectorView(int viewport[4], Size& designSize);
// A box in design units as frame pixels of the director's view; false without a view.
bool designRectToViewPixels(const Rect& designRect, Rect& pixels);

}  // namespace engine

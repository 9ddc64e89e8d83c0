#pragma once

class TracingLayer;
class TracingLayerSuccessProtocol;

// The success game of a rotation index (0 springs, 1 tilt, 2 scatter and
// gather, 3 the physics-free game, 4 hanging, 5 weightless bouncing), made
// with the layer whose ink it plays with; set up (initGameSuccess) and
// autoreleased. Null for an index outside 0-5 or when the game cannot be made.
TracingLayerSuccessProtocol* createSuccessGameForIndex(int gameIndex, TracingLayer* layer);

// Has the tracing layer make its success games here (called once at start-up).
void registerSuccessGames();

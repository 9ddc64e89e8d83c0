#include "games/SuccessGameFactory.h"

TracingLayerSuccessProtocol* createSuccessGameForIndex(int /*gameIndex*/, TracingLayer* /*layer*/) { return nullptr; }

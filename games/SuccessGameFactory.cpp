/*
 * Turns a rotation index into a ready success game and hands that function to TracingLayer, which
 * then calls it whenever it needs a game.
 */
#include "games/SuccessGameFactory.h"

#include "games/Box2DSuccessGame1.h"
#include "games/Box2DSuccessGame2.h"
#include "games/Box2DSuccessGame3.h"
#include "games/Box2DSuccessGame4.h"
#include "games/Box2DSuccessGame5.h"
#include "games/TracingLayerSuccess.h"
#include "tracing/TracingLayer.h"

TracingLayerSuccessProtocol* createSuccessGameForIndex(int gameIndex, TracingLayer* layer) {
    switch (gameIndex) {
        // The index is not the number in the class name: index 0 makes Box2DSuccessGame3 and index
        // 2 makes Box2DSuccessGame4. Code that looks up settings by game number must not pass the
        // index.
        case 0: return AbstractBox2DSuccessGame::createWithTracingLayer<Box2DSuccessGame3>(layer);
        case 1: return AbstractBox2DSuccessGame::createWithTracingLayer<Box2DSuccessGame1>(layer);
        case 2: return AbstractBox2DSuccessGame::createWithTracingLayer<Box2DSuccessGame4>(layer);
        case 3: return TracingLayerSuccess::createWithTracingLayer(layer);
        case 4: return AbstractBox2DSuccessGame::createWithTracingLayer<Box2DSuccessGame2>(layer);
        case 5: return AbstractBox2DSuccessGame::createWithTracingLayer<Box2DSuccessGame5>(layer);
        default: return nullptr;
    }
}

void registerSuccessGames() { TracingLayer::setSuccessGameMaker(&createSuccessGameForIndex); }

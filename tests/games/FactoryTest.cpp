// The rotation's factory.
#include <typeinfo>

#include "GamesFixture.h"
#include "games/Box2DSuccessGame1.h"
#include "games/Box2DSuccessGame2.h"
#include "games/Box2DSuccessGame3.h"
#include "games/Box2DSuccessGame4.h"
#include "games/Box2DSuccessGame5.h"
#include "games/SuccessGameFactory.h"
#include "games/TracingLayerSuccess.h"

namespace {

class FactoryTest : public GamesTest {};

TEST_F(FactoryTest, EachRotationIndexMakesItsGame) {
    layerWithLetter();
    const std::pair<int, const std::type_info*> rows[] = {
        {0, &typeid(Box2DSuccessGame3)}, {1, &typeid(Box2DSuccessGame1)},   {2, &typeid(Box2DSuccessGame4)},
        {3, &typeid(TracingLayerSuccess)}, {4, &typeid(Box2DSuccessGame2)}, {5, &typeid(Box2DSuccessGame5)},
    };
    for (const auto& [index, type] : rows) {
        TracingLayerSuccessProtocol* game = createSuccessGameForIndex(index, layer);
        ASSERT_NE(game, nullptr) << index;
        EXPECT_EQ(typeid(*game), *type) << index;
        // Autoreleased: the caller retains it.
        EXPECT_EQ(game->getReferenceCount(), 1u);
        EXPECT_EQ(game->getParent(), nullptr);
    }
}

TEST_F(FactoryTest, NoGameOutsideTheRotationOrWithoutALayer) {
    layerWithLetter();
    for (int index : {-1, 6, 100}) EXPECT_EQ(createSuccessGameForIndex(index, layer), nullptr) << index;
    for (int index = 0; index < 6; ++index) EXPECT_EQ(createSuccessGameForIndex(index, nullptr), nullptr) << index;
}

}  // namespace

namespace {

// A game still waiting for its hints or examples when its layer goes away
// (the layer dropped in the frame the game was made) touches nothing of it.
TEST_F(FactoryTest, AGameMayOutliveItsLayer) {
    for (int index = 0; index < 6; ++index) {
        layerWithLetter();
        engine::RefPtr<TracingLayerSuccessProtocol> game(createSuccessGameForIndex(index, layer));
        game->start();
        director()->step(1.0 / 60.0);
        resetScene();
        game.reset();
    }
}

}  // namespace

/*
 * Checks matrix, rectangle, vector and colour helpers against results worked out by hand; the
 * tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

using namespace engine;

TEST(Math, MatrixInverseUndoesTransform) {
    // Mixes a shift, a turn and an uneven, mirrored scale, so an inverse that undoes them in the
    // wrong order would miss the point.
    Mat4 m = Mat4::createTranslation(10, -4) * Mat4::createRotationZ(0.7f) * Mat4::createScale(2, -3);
    Vec2 p(3, 5);
    Vec2 back = m.getInversed().transformPoint(m.transformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // A zero scale cannot be undone; the inverse falls back to the identity.
    EXPECT_EQ(Mat4::createScale(0, 0).getInversed(), Mat4::IDENTITY);
}

TEST(Math, RectAndVectorHelpers) {
    Rect r(0, 0, 10, 20);
    // The far edges belong to the rectangle, so touching at the corner (10, 20) counts as
    // intersecting too.
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_FALSE(r.containsPoint({10.1f, 5}));
    EXPECT_TRUE(r.intersectsRect({10, 20, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({11, 0, 5, 5}));
    // x runs from -5 to 10 and y from 0 to 5 + 30 = 35, giving 15 by 35.
    EXPECT_EQ(r.unionWithRect({-5, 5, 2, 30}), Rect(-5, 0, 15, 35));
    EXPECT_NEAR(Vec2(1, 0).getAngle(Vec2(0, 1)), kPi / 2, 1e-6);
    // Relative to the pivot (1, 1) the point is (1, 0); a quarter turn makes it (0, 1), so it
    // lands on (1, 2).
    Vec2 rotated = Vec2(2, 1).rotateByAngle({1, 1}, kPi / 2);
    EXPECT_NEAR(rotated.x, 1, 1e-6);
    EXPECT_NEAR(rotated.y, 2, 1e-6);
    EXPECT_EQ(Vec2::ZERO.getNormalized(), Vec2::ZERO);

    // A quarter turn maps (x, y) to (-y, x): the box of the turned corners.
    Rect box = Mat4::createRotationZ(kPi / 2).transformRect(Rect(1, 2, 3, 4));
    // y runs from 2 to 6, so the new x runs from -6 to -2; the old x range of 1 to 4 becomes y.
    EXPECT_NEAR(box.getMinX(), -6, 1e-5);
    EXPECT_NEAR(box.getMinY(), 1, 1e-5);
    EXPECT_NEAR(box.size.width, 4, 1e-5);
    EXPECT_NEAR(box.size.height, 3, 1e-5);
}

TEST(Math, ColourConversionsRoundAndClamp) {
    // 0.5 * 255 is 127.5 and rounds up to 128; 1.2 and -1 are clamped to the ends.
    EXPECT_EQ(Color4B(Color4F(1.2f, 0.5f, -1, 1)), Color4B(255, 128, 0, 255));
    EXPECT_EQ(Color3B(Color4B(1, 2, 3, 4)), Color3B(1, 2, 3));
    EXPECT_FLOAT_EQ(Color4F(Color3B(0, 183, 211)).g, 183 / 255.0f);
}

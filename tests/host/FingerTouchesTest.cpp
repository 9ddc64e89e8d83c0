/*
 * Checks that finger ids are handed out from 1 as the smallest free number, stay with a finger
 * while it is down, and become free again through end() or clear().
 */
#include <gtest/gtest.h>

#include "host/FingerTouches.h"

TEST(FingerTouchesTest, FingersTakeTheSmallestFreeIdFromOneAndKeepIt) {
    FingerTouches fingers;
    EXPECT_EQ(fingers.begin(9001), 1);
    EXPECT_EQ(fingers.begin(42), 2);
    EXPECT_EQ(fingers.begin(9001), 1) << "a finger already down keeps its id";
    int id = 0;
    ASSERT_TRUE(fingers.find(42, id));
    EXPECT_EQ(id, 2);
    fingers.end(9001);
    EXPECT_FALSE(fingers.find(9001, id));
    EXPECT_EQ(fingers.begin(-5), 1) << "the freed id is taken again";
    EXPECT_EQ(fingers.begin(7), 3);
    fingers.clear();
    EXPECT_TRUE(fingers.empty());
    EXPECT_EQ(fingers.begin(7), 1);
}

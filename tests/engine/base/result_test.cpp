/*
 * Exercises a return type that holds either a value or an error message, through two small
 * functions that can fail. Callers are expected to test which side is present first, since reading
 * the other side throws.
 */
#include "engine/base/result.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::Result;

Result<int> half(int n) {
    // Odd input takes the error side: 3 gives "3 is odd", while 8 gives 4.
    if (n % 2 != 0) return engine::fail(std::to_string(n) + " is odd");
    return n / 2;
}

Result<void> check(bool good) {
    if (!good) return engine::fail("not good");
    return {};
}

TEST(Result, HoldsAValueOrAMessage) {
    Result<int> good = half(8);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 4);
    EXPECT_EQ(good.value_or(-1), 4);
    Result<int> bad = half(3);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "3 is odd");
    EXPECT_EQ(bad.value_or(-1), -1);
}

TEST(Result, ReadingTheWrongSideIsAProgrammingFault) {
    EXPECT_THROW((void)half(3).value(), engine::BadResultAccess);
    EXPECT_THROW((void)half(8).error(), engine::BadResultAccess);
    EXPECT_THROW((void)check(true).error(), engine::BadResultAccess);
}

TEST(Result, VoidResultsAndMoveOnlyValues) {
    EXPECT_TRUE(check(true).ok());
    EXPECT_EQ(check(false).error(), "not good");
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    // A unique_ptr can't be copied, so the result must be moved from for its value to be moved
    // out.
    std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 7);
}

}  // namespace

/*
 * Checks the core helpers for time, quoting and integer settings. The clock test compares readings
 * with one another, so it depends on no particular start time.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/core.h"

namespace {

TEST(Core, VirtualClockStepsOnReadAndJumpsForward) {
    ASSERT_TRUE(tkf::core::virtual_clock());
    uint32_t a = tkf::core::peek_ms();
    uint32_t b = tkf::core::now_ms();
    EXPECT_EQ(b, a + tkf::core::kReadStepMs);
    EXPECT_EQ(tkf::core::peek_ms(), b);
    tkf::core::advance_to(b + 5000);
    EXPECT_EQ(tkf::core::peek_ms(), b + 5000);
    tkf::core::advance_to(1);  // never backwards
    EXPECT_EQ(tkf::core::peek_ms(), b + 5000);
}

TEST(Core, QuotedEscapes) {
    EXPECT_EQ(tkf::core::quoted("a\"b\\c\nd"), "\"a\\\"b\\\\c\\nd\"");
    EXPECT_EQ(tkf::core::quoted(nullptr), "\"\"");
}

TEST(Core, SettingIntFallsBack) {
    // Leading digits are enough, so "42x" reads as 42; the fallback 7 covers text without a number
    // and an unset variable.
    setenv("TKF_TEST_NUMBER", "42x", 1);
    EXPECT_EQ(tkf::core::setting_int("TKF_TEST_NUMBER", 7), 42);
    setenv("TKF_TEST_NUMBER", "x", 1);
    EXPECT_EQ(tkf::core::setting_int("TKF_TEST_NUMBER", 7), 7);
    unsetenv("TKF_TEST_NUMBER");
    EXPECT_EQ(tkf::core::setting_int("TKF_TEST_NUMBER", 7), 7);
}

}  // namespace

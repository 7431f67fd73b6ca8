// Global memory, the memory figures, the machine flags, the clock and rand.
#include <gtest/gtest.h>

#include <cstring>

#include "win16.h"

namespace {

// One moveable block goes through its whole life here: allocate, lock, unlock, grow, free, then
// use of the dead handle.
TEST(Memory, GlobalBlocksKeepTheirContents) {
    HGLOBAL h = GlobalAlloc(GHND, 100);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 100u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0);  // zero-initialised
    // The sevens mark the old 100 bytes: after the growth to 5000, byte 99 must still be 7 and
    // byte 4999 must be zero.
    std::memset(p, 7, 100);
    EXPECT_EQ(GlobalHandle(p), h);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
    // FALSE is the good answer: it says that the lock count has dropped to zero.
    EXPECT_FALSE(GlobalUnlock(h));
    HGLOBAL g = GlobalReAlloc(h, 5000, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ASSERT_EQ(g, h);  // a moveable block keeps its handle
    p = static_cast<unsigned char*>(GlobalLock(g));
    EXPECT_EQ(p[99], 7);
    EXPECT_EQ(p[4999], 0);
    GlobalUnlock(g);
    // GlobalFree answers null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(g), nullptr);
    EXPECT_EQ(GlobalSize(g), 0u);
    EXPECT_EQ(GlobalLock(g), nullptr);
    EXPECT_EQ(GlobalFree(g), g);  // a second free fails

    // Fixed blocks: the handle is the address.
    HGLOBAL f = GlobalAlloc(GPTR, 16);
    EXPECT_EQ(GlobalLock(f), f);
    EXPECT_EQ(GlobalFree(f), nullptr);
    HLOCAL l = LocalAlloc(LHND, 10);
    EXPECT_NE(LocalLock(l), nullptr);
    EXPECT_EQ(LocalFree(l), nullptr);
    EXPECT_EQ(GlobalAlloc(GHND, 0x7FFFFFFF), nullptr);  // refused, not a crash
}

TEST(Memory, FiguresArePlentifulUnlessLow) {
    ::unsetenv("TKF_LOWMEM");
    // The same process sets and clears TKF_LOWMEM between calls, so the figures must follow the
    // variable and not be kept from the first call.
    EXPECT_GE(GetFreeSpace(0), 4000000u);
    EXPECT_GE(GlobalCompact(1000000), 1000000u);
    auto info = reinterpret_cast<DWORD (*)()>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandle("KERNEL"), "GETFREEMEMINFO")));
    ASSERT_NE(info, nullptr);
    // The high word counts pages of 4096 bytes, so at least 977 pages are needed to reach 4000000.
    EXPECT_EQ((DWORD)HIWORD(info()) * 4096, GetFreeSpace(0));
    ::setenv("TKF_LOWMEM", "1", 1);
    EXPECT_LT(GetFreeSpace(0), 1000000u);
    EXPECT_LT(GlobalCompact(1000000), 750000u);
    EXPECT_LT((DWORD)HIWORD(info()) * 4096, 1000000u);
    ::unsetenv("TKF_LOWMEM");
    EXPECT_EQ(GetModuleHandle("MCISEQ"), nullptr);
    GLOBALENTRY ge{};
    ge.dwSize = sizeof ge;
    EXPECT_FALSE(GlobalFirst(&ge, GLOBAL_ALL));
    EXPECT_FALSE(GlobalNext(&ge, GLOBAL_ALL));
}

TEST(Machine, NeverASlowMachine) {
    DWORD f = GetWinFlags();
    EXPECT_TRUE(f & WF_PMODE);
    EXPECT_TRUE(f & WF_CPU486);
    EXPECT_FALSE(f & (WF_CPU286 | WF_CPU386));
}

TEST(Clock, TicksMoveAndRandIsTheClassicGenerator) {
    DWORD a = GetTickCount();
    DWORD b = timeGetTime();
    EXPECT_GE(b, a);
    tkf_srand(1);
    // The classic step is state * 214013 + 2531011, answering bits 16 to 30: seed 1 gives 2745024,
    // and 2745024 >> 16 is 41.
    EXPECT_EQ(tkf_rand(), 41);
    EXPECT_EQ(tkf_rand(), 18467);
    EXPECT_EQ(tkf_rand(), 6334);
    tkf_srand(12345);
    int first = tkf_rand();
    tkf_srand(12345);
    EXPECT_EQ(tkf_rand(), first);
    EXPECT_EQ(RAND_MAX, 32767);
    EXPECT_GT(tkf_time(nullptr), 900000000);
}

TEST(Strings, ClassicHelpers) {
    char buf[8];
    // The count includes the terminator, so 4 leaves room for three characters.
    EXPECT_STREQ(lstrcpyn(buf, "abcdefghij", 4), "abc");
    EXPECT_EQ(lstrcmpi("Hello", "hELLO"), 0);
    EXPECT_LT(_stricmp("abc", "ABD"), 0);
    EXPECT_STREQ(_itoa(-42, buf, 10), "-42");
    EXPECT_STREQ(_itoa(255, buf, 16), "ff");
}

}  // namespace

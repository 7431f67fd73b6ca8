// A program built as a module: it registers itself at start, serves its own
// resources, and its run-time calls go through the DOS layer and its own
// generator.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "kernel/internal.h"
#include "plugin/testplugin.h"
#include "test_util.h"
#include "win16.h"

namespace {

TEST(Program, RegistersItselfWithItsResources) {
    HINSTANCE self = tkf_module_instance();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(tkf::kernel::program_instance(), self);
    EXPECT_EQ(GetModuleHandle(nullptr), self);
    EXPECT_EQ(tkf::kernel::module_name(self), "KERNEL_PROGRAM_TEST");
    EXPECT_EQ(tkf::kernel::module_of_address(reinterpret_cast<const void*>(&tkf_module_instance)), self);
    EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(IDB_TESTART), RT_BITMAP), nullptr);
    char buf[32];
    EXPECT_EQ(LoadString(self, IDS_HELLO, buf, sizeof buf), 5);
    EXPECT_EQ(tkf::kernel::app_profile_path(self), "KERNEL_PROGRAM_TEST.INI");
}

TEST(Program, RunTimeNamesReachThePlatform) {
    kt::TempDir c;
    kt::write(c.file("Meta/Art/X.bmp"), "BM");
    kt::map_drives("C=" + c.str());
    ASSERT_EQ(chdir("C:\\META"), 0);
    FILE* f = fopen(".\\ART\\X.BMP", "rb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    struct stat st;
    ASSERT_EQ(stat("C:\\META", &st), 0);
    EXPECT_EQ(st.st_dev, 2u);
    char cwd[64];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_STREQ(cwd, "C:\\META");
    srand(1);
    EXPECT_EQ(rand(), 41);
    EXPECT_EQ(std::rand(), 18467);
    EXPECT_EQ(time(nullptr), tkf_time(nullptr));
}

}  // namespace

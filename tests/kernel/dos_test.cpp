// The DOS file namespace: drives, current directories, names without case.
#include <gtest/gtest.h>

#include <cstring>

#include "test_util.h"
#include "win16.h"

namespace {

// Checks how DOS paths, drives and file calls land on real host directories. The fixture builds
// two temporary trees, mounts them as C and D, and each test then works through DOS names and
// compares the outcome with the host files. Current drive and current directories are state shared
// between calls, so most tests begin with a change of directory and their relative names depend on
// it. The last test stands outside the fixture and checks the mapping that applies when no drives
// are given.
class DosTest : public ::testing::Test {
protected:
    kt::TempDir c, d;
    void SetUp() override {
        // The host names mix upper and lower case on purpose: "SOUND\\DING.WAV" can match
        // Sound/Ding.WAV only by a search that ignores case. The four bytes "RIFF" are also the
        // size the directory search test expects.
        kt::write(c.file("toskfenk/meta/art/x.bmp"), "BMx");
        kt::write(c.file("toskfenk/meta/Sound/Ding.WAV"), "RIFF");
        kt::write(c.file("toskfenk/meta/tkfzm.so"), "ELF");
        std::filesystem::create_directories(c.file("toskfenk/video"));
        kt::write(d.file("readme.txt"), "d");
        kt::map_drives("C=" + c.str() + ";D=" + d.str());
    }
};

TEST_F(DosTest, ResolvesPathsWithoutRegardToCase) {
    ASSERT_EQ(tkf_chdir("C:\\TOSKFENK\\META"), 0);
    struct Case {
        const char* dos;
        const char* host;  // relative to C, or nullptr when it must fail
    } cases[] = {
        {".\\ART\\X.BMP", "toskfenk/meta/art/x.bmp"},
        {".\\art\\x.bmp", "toskfenk/meta/art/x.bmp"},
        {"art/X.bmp", "toskfenk/meta/art/x.bmp"},
        {"SOUND\\DING.WAV", "toskfenk/meta/Sound/Ding.WAV"},
        {"..\\VIDEO", "toskfenk/video"},
        {"C:\\TOSKFENK\\META\\.\\ART\\..\\ART\\X.BMP", "toskfenk/meta/art/x.bmp"},
        {"\\..\\..\\TOSKFENK", "toskfenk"},            // ".." stops at the root
        {"tkfzm.dll", "toskfenk/meta/tkfzm.so"},      // a module's classic name
        {"C:\\", ""},
        {"ART\\MISSING.BMP", nullptr},
        {"NOPE\\X.BMP", nullptr},
        {"E:\\X", nullptr},                           // an absent drive
    };
    for (const Case& k : cases) {
        auto host = tkf::dos::resolve(k.dos);
        if (k.host == nullptr) {
            EXPECT_FALSE(host) << k.dos;
        } else {
            ASSERT_TRUE(host) << k.dos;
            // An empty host stands for the root of C, which resolves to the directory itself as
            // c.str() spells it.
            std::string want = *k.host ? c.file(k.host) : c.str();
            EXPECT_EQ(*host, want) << k.dos;
        }
    }
    // A file to create keeps its new name; its directory must exist.
    EXPECT_EQ(tkf::dos::resolve("ART\\New.Txt", true), c.file("toskfenk/meta/art/New.Txt"));
    // The create flag excuses only a missing last part of the path, so a missing directory still
    // fails.
    EXPECT_FALSE(tkf::dos::resolve("NODIR\\New.Txt", true));
}

TEST_F(DosTest, DrivesHaveTheirOwnCurrentDirectories) {
    char buf[_MAX_PATH];
    // Drive numbers here count from 1 for A, so C is 3, D is 4 and the absent E is 5.
    EXPECT_EQ(_getdrive(), 3);
    ASSERT_EQ(tkf_chdir("c:\\toskfenk\\meta\\art"), 0);
    ASSERT_NE(tkf_getcwd(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "C:\\TOSKFENK\\META\\ART");
    // chdir on another drive changes that drive's directory only.
    std::filesystem::create_directories(d.file("Sub"));
    ASSERT_EQ(tkf_chdir("D:\\SUB"), 0);
    EXPECT_EQ(_getdrive(), 3);
    ASSERT_NE(_getdcwd(4, buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "D:\\SUB");
    ASSERT_EQ(_chdrive(4), 0);
    ASSERT_NE(tkf_getcwd(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "D:\\SUB");
    // From D:\SUB the ".." leads to the root of D, which shows that a path without a drive letter
    // follows the current drive.
    EXPECT_EQ(tkf_access("..\\README.TXT", 0), 0);
    EXPECT_EQ(_chdrive(5), -1);  // E is absent
    // The failed change to E must leave D current.
    EXPECT_EQ(_getdrive(), 4);
    ASSERT_NE(_getdcwd(3, buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "C:\\TOSKFENK\\META\\ART");
    EXPECT_EQ(_getdcwd(5, buf, sizeof buf), nullptr);
    // "D:\SUB" needs seven bytes with its terminator, so four must be refused rather than cut
    // short.
    EXPECT_EQ(tkf_getcwd(buf, 4), nullptr);  // too small
    EXPECT_EQ(tkf_chdir("C:\\NOWHERE"), -1);
    // A bit mask with A at bit 0: C and D give 4 + 8 = 12.
    EXPECT_EQ(_getdrives(), (1ul << 2) | (1ul << 3));
}

TEST_F(DosTest, StatGivesTheDriveNumberAndFilesWork) {
    struct stat st;
    ASSERT_EQ(tkf_stat("D:\\readme.TXT", &st), 0);
    // st_dev counts drives from 0, one less than _getdrive: D is 3 here and 4 there.
    EXPECT_EQ(st.st_dev, 3u);
    ASSERT_EQ(tkf_stat("c:\\toskfenk", &st), 0);
    EXPECT_EQ(st.st_dev, 2u);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(tkf_stat("C:\\MISSING", &st), -1);

    ASSERT_EQ(tkf_chdir("C:\\TOSKFENK\\META"), 0);
    FILE* f = tkf_fopen("TOSKFENK.TST", "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(tkf_fclose(f), 0);
    EXPECT_TRUE(std::filesystem::exists(c.file("toskfenk/meta/TOSKFENK.TST")));
    EXPECT_EQ(tkf_remove("toskfenk.tst"), 0);
    EXPECT_FALSE(std::filesystem::exists(c.file("toskfenk/meta/TOSKFENK.TST")));
    EXPECT_EQ(tkf_fopen("NODIR\\X.TXT", "w"), nullptr);
    EXPECT_EQ(tkf_fopen("MISSING.TXT", "r"), nullptr);
    EXPECT_EQ(tkf_fopen("art\\x.bmp", "rt") != nullptr, true);  // "t" is the classic text mode

    EXPECT_EQ(mkdir("NEWDIR"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(c.file("toskfenk/meta/NEWDIR")));
    EXPECT_EQ(tkf_rename("NEWDIR", "OTHER"), 0);
    EXPECT_EQ(tkf_rmdir("other"), 0);
}

TEST_F(DosTest, DirectorySearchFindsFilesByPattern) {
    ASSERT_EQ(tkf_chdir("C:\\TOSKFENK\\META"), 0);
    find_t f;
    ASSERT_EQ(_dos_findfirst("SOUND\\*.WAV", _A_NORMAL, &f), 0u);
    // The name comes back in upper case although the host file is Ding.WAV.
    EXPECT_STREQ(f.name, "DING.WAV");
    EXPECT_EQ(f.size, 4);
    EXPECT_NE(_dos_findnext(&f), 0u);
    EXPECT_NE(_dos_findfirst("SOUND\\*.MID", _A_NORMAL, &f), 0u);
    // Directories only when asked for.
    EXPECT_NE(_dos_findfirst("..\\VID*", _A_NORMAL, &f), 0u);
    ASSERT_EQ(_dos_findfirst("..\\VID*", _A_SUBDIR, &f), 0u);
    EXPECT_STREQ(f.name, "VIDEO");
}

TEST_F(DosTest, ClassicFileHandles) {
    OFSTRUCT of;
    EXPECT_EQ(OpenFile("D:\\NOPE.TXT", &of, OF_EXIST), HFILE_ERROR);
    // DOS error 2, file not found.
    EXPECT_EQ(of.nErrCode, 2);
    EXPECT_NE(OpenFile("d:\\README.txt", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "D:\\README.TXT");
    HFILE h = OpenFile("D:\\NEW.DAT", &of, OF_CREATE | OF_WRITE);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "hello", 5), 5u);
    // Moving to offset 1 from the start skips the "h", so the read asks for 8 bytes and gets 4.
    // The zeroed buffer ends the string. The read also needs a handle made with OF_CREATE and
    // OF_WRITE to allow reading.
    EXPECT_EQ(_llseek(h, 1, 0), 1);
    char buf[8] = {};
    EXPECT_EQ(_lread(h, buf, 8), 4u);
    EXPECT_STREQ(buf, "ello");
    EXPECT_EQ(_lclose(h), 0);
    // A handle already closed must be reported as an error.
    EXPECT_EQ(_lclose(h), HFILE_ERROR);
    h = _lopen("D:\\NEW.DAT", OF_READ);
    HFILE out = _lcreat("D:\\COPY.DAT", 0);
    EXPECT_EQ(LZCopy(h, out), 5);  // a plain file copies as it is
    _lclose(out);
    EXPECT_EQ(kt::read(d.file("COPY.DAT")), "hello");
    EXPECT_NE(OpenFile("D:\\NEW.DAT", &of, OF_DELETE), HFILE_ERROR);
    EXPECT_FALSE(std::filesystem::exists(d.file("NEW.DAT")));
}

TEST(DosDefaults, ProgramDirectoryParentIsDriveC) {
    ::unsetenv("TKF_DRIVES");
    // The variable is removed before the reset, so that the defaults apply and not a drive list
    // from the environment.
    tkf::dos::reset();
    // The test program runs from <build>/testbin: C is <build>, the current
    // directory is C:\TESTBIN.
    char buf[_MAX_PATH];
    ASSERT_NE(tkf_getcwd(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "C:\\TESTBIN");
    char name[_MAX_PATH];
    ASSERT_GT(GetModuleFileName(nullptr, name, sizeof name), 0);
    // This depends on the test program's own file name and folder; renaming or moving it changes
    // both expected strings.
    EXPECT_EQ(std::string(name), "C:\\TESTBIN\\KERNEL_TEST.EXE");
}

}  // namespace

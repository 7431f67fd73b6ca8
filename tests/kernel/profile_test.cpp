// Settings files: the classic private-profile semantics and safe writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "kernel/profile_parser.h"
#include "test_util.h"
#include "win16.h"

namespace {

// Each test gets an empty settings directory through TKF_WINDIR, so a bare file name in a profile
// call lands there. Tests that need full DOS paths map a drive themselves.
class ProfileTest : public ::testing::Test {
protected:
    kt::TempDir win;
    void SetUp() override { ::setenv("TKF_WINDIR", win.str().c_str(), 1); }
    std::string ini(const std::string& name) { return win.file(name); }
};

TEST_F(ProfileTest, ReadsTheClassicWay) {
    kt::write(ini("TOSKFENK.INI"),
              "; a comment\r\n"
              "[Meta]\r\n"
              "InstallCode=3\r\n"
              "  MidiVolume = 12abc \r\n"
              "this line has no equals sign\r\n"
              "Negative=-1\r\n"
              "Empty=\r\n"
              "Word=abc\r\n"
              "CDROMDrive=\"D:\"\r\n"
              "[Other]\r\n"
              "InstallCode=9\r\n"
              "[meta]\r\n"
              "Late=1\r\n");
    struct Case {
        const char* section;
        const char* key;
        int fallback;
        int expected;
    } ints[] = {
        {"Meta", "InstallCode", 0, 3},
        {"META", "installcode", 0, 3},      // case of sections and keys
        {"Meta", "MidiVolume", 7, 12},      // leading digits, spaces around
        {"Meta", "Negative", 0, -1},
        {"Meta", "Empty", 5, 5},            // empty value: the default
        {"Meta", "Word", 5, 0},             // no digits: 0
        {"Meta", "Missing", 42, 42},        // missing key
        {"Nowhere", "InstallCode", 8, 8},   // missing section
        {"Other", "InstallCode", 0, 9},
        {"Meta", "Late", 0, 0},             // only the first [Meta] counts
        {"Meta", "this line has no equals sign", 4, 4},
    };
    // The cast matters for the "Negative" case: the classic call returns an unsigned number, and
    // -1 must be compared as signed.
    for (const Case& k : ints)
        EXPECT_EQ((int)GetPrivateProfileInt(k.section, k.key, k.fallback, "TOSKFENK.INI"), k.expected)
            << k.section << "/" << k.key;
    EXPECT_EQ((int)GetPrivateProfileInt("Meta", "InstallCode", 6, "NOFILE.INI"), 6);  // missing file
    EXPECT_EQ((int)GetPrivateProfileInt("Meta", "InstallCode", 6, "toskfenk.ini"), 3);  // file name case

    char buf[64];
    // The count leaves out the terminator: the file holds four characters with the quotes, and two
    // are returned.
    EXPECT_EQ(GetPrivateProfileString("Meta", "CDROMDrive", "", buf, sizeof buf, "TOSKFENK.INI"), 2);
    EXPECT_STREQ(buf, "D:");  // quotes dropped
    EXPECT_EQ(GetPrivateProfileString("Meta", "Nope", "dflt", buf, sizeof buf, "TOSKFENK.INI"), 4);
    EXPECT_STREQ(buf, "dflt");
    // A buffer of 3 takes "ab" and the terminator, and the answer is what was copied, not the full
    // length of the value.
    EXPECT_EQ(GetPrivateProfileString("Meta", "Word", "", buf, 3, "TOSKFENK.INI"), 2);  // cut to fit
    EXPECT_STREQ(buf, "ab");
    // NULL key: the section's keys; NULL section: the sections.
    char list[128];
    int n = GetPrivateProfileString("Other", nullptr, "", list, sizeof list, "TOSKFENK.INI");
    // Each name in a list keeps its own terminator, and the count includes it: 11 letters and a
    // zero make 12.
    EXPECT_EQ(std::string(list, n), std::string("InstallCode\0", 12));
    n = GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, "TOSKFENK.INI");
    // The later [meta] is not listed again, so 5 + 6 = 11 bytes.
    EXPECT_EQ(std::string(list, n), std::string("Meta\0Other\0", 11));
    // One more zero, not counted, closes the list; a caller that walks the names stops at this
    // empty one.
    EXPECT_EQ(list[n], 0);
}

TEST_F(ProfileTest, WritesThenReads) {
    // The file does not exist yet: the first write must create it along with the section.
    EXPECT_TRUE(WritePrivateProfileString("Meta", "SoundEffects", "1", "TOSKFENK.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Meta", "Music", "0", "TOSKFENK.INI"));
    EXPECT_TRUE(WritePrivateProfileString("GRAND TOUR", "nToskScore", "150", "TOSKFENK.INI"));
    EXPECT_TRUE(WritePrivateProfileString("meta", "MUSIC", "1", "TOSKFENK.INI"));  // replaces, keeps spelling
    // The whole text is compared to pin the layout: a changed key stays in its place, a new
    // section goes to the end after a blank line, and lines end in CR LF.
    EXPECT_EQ(kt::read(ini("TOSKFENK.INI")),
              "[Meta]\r\nSoundEffects=1\r\nMusic=1\r\n\r\n[GRAND TOUR]\r\nnToskScore=150\r\n");
    EXPECT_EQ((int)GetPrivateProfileInt("grand tour", "ntoskscore", 0, "TOSKFENK.INI"), 150);
    // NULL value deletes the key, NULL key the section.
    EXPECT_TRUE(WritePrivateProfileString("Meta", "SoundEffects", nullptr, "TOSKFENK.INI"));
    // The fallback of 7 differs from the value 1 written before, so getting it back proves that
    // the key is gone.
    EXPECT_EQ((int)GetPrivateProfileInt("Meta", "SoundEffects", 7, "TOSKFENK.INI"), 7);
    EXPECT_TRUE(WritePrivateProfileString("Meta", nullptr, nullptr, "TOSKFENK.INI"));
    EXPECT_EQ((int)GetPrivateProfileInt("Meta", "Music", 7, "TOSKFENK.INI"), 7);
    EXPECT_EQ((int)GetPrivateProfileInt("GRAND TOUR", "nToskScore", 0, "TOSKFENK.INI"), 150);
    // A value cannot break the file into more lines.
    EXPECT_TRUE(WritePrivateProfileString("Meta", "Name", "a\r\n[Evil]\r\nx=1", "TOSKFENK.INI"));
    char list[64];
    int n = GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, "TOSKFENK.INI");
    // Evil must not appear as a section. Meta comes last because it was deleted and then added
    // again at the end; the list takes 11 + 5 = 16 bytes.
    EXPECT_EQ(std::string(list, n), std::string("GRAND TOUR\0Meta\0", 16));
}

TEST_F(ProfileTest, AFileThatCannotBeWrittenKeepsTheOld) {
    // Root passes over permission bits, so the read-only checks below prove nothing there, and a
    // directory in the file's place gives the failure instead.
    if (::geteuid() == 0) {
        // root writes anything; a directory in the file's place still fails.
        std::filesystem::create_directories(ini("DIR.INI"));
        EXPECT_FALSE(WritePrivateProfileString("A", "b", "1", "DIR.INI"));
        EXPECT_TRUE(std::filesystem::is_directory(ini("DIR.INI")));
    }
    kt::write(ini("OLD.INI"), "[A]\r\nb=1\r\n");
    ::chmod(ini("OLD.INI").c_str(), 0444);
    if (::geteuid() != 0) {
        EXPECT_FALSE(WritePrivateProfileString("A", "b", "2", "OLD.INI"));
        // The directory is still writable at this point, so replacing the file by a rename would
        // be allowed: the writer must respect the read-only mark on the file itself.
        EXPECT_EQ(kt::read(ini("OLD.INI")), "[A]\r\nb=1\r\n");
        ::chmod(win.str().c_str(), 0555);
        ::chmod(ini("OLD.INI").c_str(), 0644);
        // Now it is the other way round: the file is writable but its directory is not, so no new
        // file can be made beside it. The call must report this and leave the old text alone.
        EXPECT_FALSE(WritePrivateProfileString("A", "b", "3", "OLD.INI"));
        ::chmod(win.str().c_str(), 0755);
        EXPECT_EQ(kt::read(ini("OLD.INI")), "[A]\r\nb=1\r\n");
    }
    // No temporary files are left behind.
    for (auto& e : std::filesystem::directory_iterator(win.path))
        EXPECT_EQ(e.path().filename().string().find(".INI."), std::string::npos) << e.path();
}

TEST_F(ProfileTest, PathsAndTheApplicationProfile) {
    kt::TempDir c;
    kt::map_drives("C=" + c.str());
    std::filesystem::create_directories(c.file("Games"));
    EXPECT_TRUE(WritePrivateProfileString("Cryptograms", "Record", "12", "C:\\GAMES\\varnex.ini"));
    // The existing directory Games is found from GAMES, while the new file takes the spelling
    // given by the caller.
    EXPECT_EQ(kt::read(c.file("Games/varnex.ini")), "[Cryptograms]\r\nRecord=12\r\n");
    EXPECT_EQ((int)GetPrivateProfileInt("CRYPTOGRAMS", "record", 0, "c:\\games\\VARNEX.INI"), 12);
    // Without a module, the application's own settings file is the answer; a loaded plug-in gets a
    // name built from its own.
    EXPECT_EQ(tkf::kernel::app_profile_path(nullptr), "TOSKFENK.INI");
    // The calls without a file name work on WIN.INI in the settings directory.
    EXPECT_TRUE(WriteProfileString("Desktop", "ScreenSaveActive", "0"));
    EXPECT_EQ((int)GetProfileInt("desktop", "screensaveactive", 1), 0);
    EXPECT_TRUE(std::filesystem::exists(ini("WIN.INI")));
}

TEST(ProfileParser, EditsKeepOtherLines) {
    // The input has bare LF line ends on purpose: an edit writes every line back with CR LF.
    std::string text = "; keep me\n[A]\nx=1\n\n[B]\ny=2\n";
    std::string k = "z", v = "3";
    // The new key goes after the last line with content in the section, before the blank line that
    // parts it from [B]. The header keeps its spelling although "a" was asked for.
    EXPECT_EQ(tkf::profile::set(text, "a", &k, &v), "; keep me\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
    EXPECT_EQ(tkf::profile::set("", "A", &k, &v), "[A]\r\nz=3\r\n");
    // Deleting a section takes its header and keys; the blank line before it belongs to [A] and
    // stays.
    EXPECT_EQ(tkf::profile::set(text, "B", nullptr, nullptr), "; keep me\r\n[A]\r\nx=1\r\n\r\n");
    // The number does not fit in 32 bits and is held at the largest value, 2147483647, instead of
    // wrapping.
    EXPECT_EQ(tkf::profile::to_int(std::string("99999999999"), 0), INT32_MAX);
}

}  // namespace

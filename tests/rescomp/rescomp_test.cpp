// The resource compiler rejects a second resource of one type under one
// name, wherever the two stand, and names the file and line of both.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The exit code, or -1 if the command did not exit normally, with all that was written to standard
// error.
struct Compiled {
    int status;
    std::string errors;
};

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// the compiler is started. An existing file is overwritten.
void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Reuses the same file names in each call. Both main.rc and err.txt are truncated, so messages of
// an earlier case cannot satisfy a later one.
Compiled compile(const fs::path& dir, const std::string& rc) {
    write(dir / "main.rc", rc);
    // The single quotes keep spaces in the paths from splitting the command; a path that itself
    // contains a single quote would break it.
    std::string cmd = std::string("'") + TKF_RESCOMP + "' -o '" + (dir / "out.cpp").string() + "' '" +
                      (dir / "main.rc").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    int status = std::system(cmd.c_str());
    std::ifstream in(dir / "err.txt");
    std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

// Owns the scratch directory for one test and removes it even when the test ends early. The
// expectations print the error text because err.txt is gone afterwards.
struct Dir {
    fs::path path;
    Dir() {
        // The process id keeps test processes running side by side apart. What an earlier process
        // with the same id left behind is cleared first.
        path = fs::temp_directory_path() / ("rescomp_test_" + std::to_string(getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        // A tiny picture, cursor and wave: bytes are copied, BMP checked.
        std::string bmp(14 + 40 + 8 + 4, '\0');
        // The other 64 bytes stay zero; these two letters are the signature of a BMP file.
        bmp[0] = 'B';
        bmp[1] = 'M';
        write(path / "a.bmp", bmp);
        write(path / "a.cur", std::string(8, '\1'));
        write(path / "a.wav", std::string(8, '\2'));
    }
    ~Dir() { fs::remove_all(path); }
};

// The message is searched with its exact case, so "WAVE" is in capitals while "bitmap" and
// "cursor" are not. The kind serves only to label a failure.
struct DuplicateCase {
    const char* kind;
    const char* first;   // in the included script, line 1
    const char* second;  // in the main script, line 2
    const char* message;
};

TEST(Rescomp, DuplicateIdOfAnyTypeNamesBothPlaces) {
    const DuplicateCase cases[] = {
        {"bitmap", "7 BITMAP \"a.bmp\"", "7 BITMAP \"a.bmp\"", "bitmap 7 defined twice"},
        {"cursor", "7 CURSOR \"a.cur\"", "7 CURSOR \"a.cur\"", "cursor 7 defined twice"},
        {"wave", "7 WAVE \"a.wav\"", "7 WAVE \"a.wav\"", "WAVE 7 defined twice"},
        {"string", "STRINGTABLE BEGIN 7, \"one\" END", "STRINGTABLE BEGIN 7, \"two\" END", "string 7 defined twice"},
        {"dialog", "7 DIALOG 0, 0, 10, 10 BEGIN END", "7 DIALOG 0, 0, 20, 20 BEGIN END", "dialog 7 defined twice"},
    };
    Dir dir;
    for (const DuplicateCase& c : cases) {
        SCOPED_TRACE(c.kind);
        write(dir.path / "shared.rc", std::string(c.first) + "\n");
        Compiled r = compile(dir.path, "#include \"shared.rc\"\n" + std::string(c.second) + "\n");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find("main.rc:2"), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find("shared.rc:1"), std::string::npos) << r.errors;
    }
}

// The counterpart to the test above: number 7 is used once for each of the five types, so
// uniqueness has to be judged by type and number together.
TEST(Rescomp, OneIdUnderDifferentTypesIsFine) {
    Dir dir;
    Compiled r = compile(dir.path,
                         "7 BITMAP \"a.bmp\"\n7 CURSOR \"a.cur\"\n7 WAVE \"a.wav\"\n"
                         "STRINGTABLE BEGIN 7, \"seven\" END\n7 DIALOG 0, 0, 10, 10 BEGIN END\n");
    EXPECT_EQ(r.status, 0) << r.errors;
}

}  // namespace

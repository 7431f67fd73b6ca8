// The pictures list and the choice of a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artlist.h"

using namespace frgm;

namespace {

bool Read(const std::string& text, ArtList* list) {
    return ReadArtList(reinterpret_cast<const uint8_t*>(text.data()), text.size(), list);
}

}  // namespace

TEST(FrgmArtList, ReadsCountAndNamesWithoutLineEnds) {
    struct Case {
        const char* text;
        bool ok;
        int count;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"2\r\nA.BMP\r\nB.BMP\r\n", true, 2, {"A.BMP", "B.BMP"}},
        {"2\nA.BMP\nB.BMP", true, 2, {"A.BMP", "B.BMP"}},  // no end to the last line
        {"1\nA.BMP\nB.BMP\n", true, 1, {"A.BMP"}},        // names past the count are not read
        {"3\nA.BMP\n", true, 3, {"A.BMP"}},                // the file ends sooner
        {"2\nABCDEFGHIJKLMNOPQRSTUVWXYZ.BMP\nB\n", true, 2, {"ABCDEFGHIJKLMNOPQRS", "B"}},
        {"  8\n", true, 8, {}},
        {"12345\nA\n", true, 1234, {"A"}},  // the count is read from 4 characters
        {"0\nA.BMP\n", false, 0, {}},
        {"-1\nA.BMP\n", false, 0, {}},
        {"x\nA.BMP\n", false, 0, {}},
        {"\nA.BMP\n", false, 0, {}},
        {"", false, 0, {}},
    };
    for (const Case& c : cases) {
        ArtList list;
        EXPECT_EQ(Read(c.text, &list), c.ok) << c.text;
        EXPECT_EQ(list.nCount, c.count) << c.text;
        EXPECT_EQ(list.names, c.names) << c.text;
    }
}

TEST(FrgmArtList, NameOfAChoice) {
    ArtList list;
    ASSERT_TRUE(Read("3\nA.BMP\nB.BMP\n", &list));
    EXPECT_EQ(ArtName(list, 1), "A.BMP");
    EXPECT_EQ(ArtName(list, 2), "B.BMP");
    EXPECT_EQ(ArtName(list, 3), "B.BMP");  // the last line read
    EXPECT_EQ(ArtPath(ArtName(list, 1)), ".\\art\\A.BMP");
    ArtList empty;
    ASSERT_TRUE(Read("2\n", &empty));
    EXPECT_EQ(ArtName(empty, 1), "");
}

TEST(FrgmArtList, NamesThatLeaveThePictureFolderAreRefused) {
    for (const char* bad : {"", "..\\TKF.INI", "..", "SUB\\A.BMP", "C:A.BMP", "/etc/passwd"})
        EXPECT_FALSE(IsSafeArtName(bad)) << bad;
    for (const char* good : {"A.BMP", "LAKE01.BMP", "A.B.BMP"}) EXPECT_TRUE(IsSafeArtName(good)) << good;
}

namespace {
int g_next;
const int* g_draws;
int Draw() { return g_draws[g_next++]; }
}  // namespace

TEST(FrgmArtList, ChoiceNeverRepeatsThePreviousPicture) {
    const int draws[] = {2, 2, 2, 5};  // mod 4: 3, 3, 3, 2
    g_draws = draws;
    g_next = 0;
    EXPECT_EQ(ChooseArt(4, 3, Draw), 2);
    EXPECT_EQ(g_next, 4);
    // With one picture it is shown every time.
    g_next = 0;
    EXPECT_EQ(ChooseArt(1, 1, Draw), 1);
    EXPECT_EQ(g_next, 1);
    // Over many games no picture follows itself.
    int previous = 0;
    std::srand(1);
    for (int i = 0; i < 200; ++i) {
        const int k = ChooseArt(8, previous, [] { return std::rand(); });
        EXPECT_NE(k, previous);
        EXPECT_TRUE(k >= 1 && k <= 8);
        previous = k;
    }
}

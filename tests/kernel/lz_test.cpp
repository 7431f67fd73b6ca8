// LZEXPAND: plain and "SZDD" files, the compressor's round trip, bad data.
#include <gtest/gtest.h>

#include "kernel/lz_decode.h"
#include "lz_encode.h"
#include "test_util.h"
#include "win16.h"

namespace {

std::string pack(const std::string& s) {
    auto v = tkf::lzcomp::compress(reinterpret_cast<const uint8_t*>(s.data()), s.size(), 'z');
    return std::string(v.begin(), v.end());
}

class LzTest : public ::testing::Test {
protected:
    kt::TempDir c;
    void SetUp() override { kt::map_drives("C=" + c.str()); }

    // Everything LZRead gives for the file, or the error code it answered.
    std::string read_all(const std::string& name, int* error = nullptr) {
        OFSTRUCT of;
        HFILE h = LZOpenFile(name.c_str(), &of, OF_READ);
        if (h < 0) {
            if (error) *error = h;
            return "";
        }
        std::string out;
        char buf[1000];
        int n;
        while ((n = LZRead(h, buf, sizeof buf)) > 0) out.append(buf, n);
        if (error) *error = n;
        LZClose(h);
        return out;
    }
};

TEST_F(LzTest, RoundTripThroughTheCompressor) {
    std::string text;
    const char* words[] = {"the ", "quick ", "brown ", "fox ", "jumps ", "over ", "lazy ", "dogs\r\n"};
    for (unsigned i = 0; text.size() < 100 * 1024; ++i) text += words[(i * 7 + i / 5) % 8];
    for (const std::string& original : {std::string(), std::string("Q"), text}) {
        std::string packed = pack(original);
        kt::write(c.file("crypt.lz"), packed);
        int err = 1;
        EXPECT_EQ(read_all("C:\\CRYPT.LZ", &err), original) << original.size();
        EXPECT_EQ(err, 0);
    }
    EXPECT_LT(pack(text).size(), text.size() / 3);  // it does compress
}

TEST_F(LzTest, DecodesAHandBuiltFile) {
    // "ab" + a match of 4 bytes at window offset 4080 (the first byte
    // written) = "ababab", then the window's initial spaces: a match at 0.
    const unsigned char file[] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 't', 9, 0, 0, 0,
                                  0x03, 'a', 'b', 0xF0, 0xF1, 0x00, 0x00};
    auto e = tkf::lz::expand(file, sizeof file);
    EXPECT_EQ(e.result, tkf::lz::Result::Ok);
    EXPECT_EQ(std::string(e.out.begin(), e.out.end()), "ababab   ");
    kt::write(c.file("hand.lz"), std::string(reinterpret_cast<const char*>(file), sizeof file));
    EXPECT_EQ(read_all("hand.lz"), "ababab   ");
}

TEST_F(LzTest, PlainFilesReadAsTheyAreAndSeek) {
    kt::write(c.file("Phrases.Txt"), "0123456789");
    OFSTRUCT of;
    HFILE h = LZOpenFile("PHRASES.TXT", &of, OF_READ);
    ASSERT_GE(h, 0);
    EXPECT_STREQ(of.szPathName, "C:\\PHRASES.TXT");
    EXPECT_EQ(LZSeek(h, 4, 0), 4);
    char buf[4];
    EXPECT_EQ(LZRead(h, buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "456");
    EXPECT_EQ(LZSeek(h, -2, 2), 8);
    EXPECT_EQ(LZRead(h, buf, 4), 2);
    EXPECT_EQ(LZSeek(h, 11, 0), LZERROR_BADVALUE);
    EXPECT_EQ(LZRead(h, buf, -1), LZERROR_BADVALUE);
    LZClose(h);
    EXPECT_EQ(LZRead(h, buf, 1), LZERROR_BADINHANDLE);
    EXPECT_LT(LZOpenFile("MISSING.TXT", &of, OF_READ), 0);
    EXPECT_EQ(of.nErrCode, 2);
    // A compressed copy named with "_" is found in the name's place.
    kt::write(c.file("WORDS.TX_"), pack("words"));
    EXPECT_EQ(read_all("WORDS.TXT"), "words");
}

TEST_F(LzTest, CorruptAndTruncatedDataGiveErrorCodes) {
    std::string good = pack(std::string(5000, 'x') + "tail of the file");
    struct Case {
        std::string name, data;
        int open_error;  // 0 when the open succeeds
        int read_error;  // what LZRead ends with
    } cases[] = {
        {"short.lz", good.substr(0, 10), LZERROR_READ, 0},                          // header cut
        {"method.lz", good.substr(0, 8) + "B" + good.substr(9), LZERROR_UNKNOWNALG, 0},
        {"cut.lz", good.substr(0, good.size() - 5), 0, LZERROR_READ},               // data cut
        {"empty.lz", good.substr(0, 14), 0, LZERROR_READ},                          // no data at all
    };
    for (const Case& k : cases) {
        kt::write(c.file(k.name), k.data);
        int err = 0;
        read_all(k.name, &err);
        EXPECT_EQ(err, k.open_error ? k.open_error : k.read_error) << k.name;
    }
    // A header that claims 4 GB of data from a few bytes does not allocate it.
    std::string big = good.substr(0, 10) + std::string("\xff\xff\xff\xff", 4) + good.substr(14, 20);
    auto e = tkf::lz::expand(reinterpret_cast<const uint8_t*>(big.data()), big.size());
    EXPECT_EQ(e.result, tkf::lz::Result::Truncated);
    EXPECT_LE(e.out.size(), 20u * 18);
}

}  // namespace

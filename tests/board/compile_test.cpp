// The map description compiler: tokens, statements and options, limits, and
// every error with its box text, caption and code report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "board/gtldata.h"

namespace fs = std::filesystem;

namespace {

// The initializer runs before main, so TKF_TRACE is set before the first test can write a message
// box to the trace. The process id keeps test processes that run at the same time out of each
// other's file.
const std::string g_trace_path = [] {
    std::string p = (fs::temp_directory_path() / ("board_trace_" + std::to_string(::getpid()))).string();
    ::setenv("TKF_TRACE", p.c_str(), 1);
    return p;
}();

// One reported error as the user would see it. Tests compare whole lists of these, so an extra
// box, a missing one or a different order fails as well.
struct Box {
    std::string text, caption;
    bool operator==(const Box&) const = default;
};
// Lets gtest print the text and caption of a box when a comparison fails.
std::ostream& operator<<(std::ostream& o, const Box& b) { return o << "{" << b.text << " | " << b.caption << "}"; }

// The compiled tables together with the boxes raised on the way. The accessors do not check the
// index, so a test should assert the counts before it reads an entry that may be missing.
struct Compiled {
    std::unique_ptr<CGtlData> data = std::make_unique<CGtlData>();
    std::vector<Box> boxes;
    const CGtlNode& node(int i) const { return data->m_pNodes[i]; }
    const CGtlBitmap& bitmap(int i) const { return data->m_pBitmaps[i]; }
};

// Collects the errors through m_fnReport instead of showing them, and stops after CompileText: no
// layout and no node set-up is done, so the tests see the values just as the statements left them.
Compiled compile(const std::string& text) {
    Compiled c;
    c.data->m_fnReport = [&boxes = c.boxes](const char* t, const char* cap) { boxes.push_back({t, cap}); };
    c.data->CompileText(text.data(), text.size());
    return c;
}

std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

Box at(int line, int column, const std::string& message) {
    return {"Error: " + message + ".", "Error in line " + std::to_string(line) + ", column " + std::to_string(column) + "."};
}
// The box that follows when a statement is given up. Its message ends in a full stop before at()
// adds another, so the text ends in two.
Box code(int line, int column, int n) {
    return at(line, column, "CGtlData::ParseLine -- Error code " + std::to_string(n) + ".");
}
// For an error reported without a place in the source, which has the plain caption.
Box untied(const std::string& message) { return {"Error: " + message + ".", "Error message"}; }

// ---- tokens ------------------------------------------------------------------------------------

TEST(GtlTokens, EveryTypeWithLineColumnAndValue) {
    // ReadLine is driven directly here, without CompileText: the source pointer and length are all
    // it is given. The text stays in src, which must not change while d reads from it.
    CGtlData d;
    std::string src = "\n  12abc \"q\\\\x\" , = ( ) + - ; : Node 70000\n";
    d.m_pSource = src.data();
    d.m_nSourceLength = src.size();
    ASSERT_EQ(d.ReadLine(), GTL_READ_OK);
    struct Want {
        int16_t type, value, column;
        const char* text;
    };
    const std::vector<Want> want = {
        {TOK_NUMBER, 12, 2, nullptr}, {TOK_IDENT, 0, 4, "abc"},   {TOK_STRING, 0, 8, "q\\x"},
        {TOK_COMMA, ',', 15, nullptr}, {TOK_EQUALS, '=', 17, nullptr}, {TOK_LPAREN, '(', 19, nullptr},
        {TOK_RPAREN, ')', 21, nullptr}, {TOK_PLUS, '+', 23, nullptr}, {TOK_MINUS, '-', 25, nullptr},
        {TOK_SEMICOLON, ';', 27, nullptr}, {TOK_COLON, ':', 29, nullptr}, {TOK_IDENT, KW_NODE, 31, "Node"},
        {TOK_NUMBER, int16_t(70000 - 65536), 36, nullptr},  // computed in 16 bits
    };
    ASSERT_EQ(d.m_nTokens, int(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        const CGtlToken& t = d.m_aTokens[i];
        EXPECT_EQ(t.nType, want[i].type) << i;
        EXPECT_EQ(t.nLine, 2) << i;
        EXPECT_EQ(t.nColumn, want[i].column) << i;
        // Names and strings are found by their offset into the shared string buffer; tokens
        // without a text are checked by their value.
        if (want[i].text) EXPECT_STREQ(d.m_szStrings + t.nString, want[i].text) << i;
        else EXPECT_EQ(t.nValue, want[i].value) << i;
    }
    // The end mark stands behind the last token and is not included in m_nTokens.
    EXPECT_EQ(d.m_aTokens[want.size()].nType, TOK_END);
    EXPECT_EQ(d.ReadLine(), GTL_READ_EOF);
    EXPECT_TRUE(d.m_bEndOfFile);
}

TEST(GtlTokens, KeywordsInTableOrderWithoutRegardToCase) {
    // The codes have gaps at 219 and 229, so a code cannot be worked out from its place in the
    // table.
    const std::vector<std::pair<int, const char*>> want = {
        {201, "BITMAP"},   {202, "NODE"},       {203, "LINK"},        {204, "ABOVE"},      {205, "BELOW"},
        {206, "LEFT"},     {207, "RIGHT"},      {208, "PALETTE"},     {209, "SPRITE"},     {210, "PASSTHRU"},
        {211, "PREVIOUS"}, {212, "LINKPREV"},   {213, "POSITION"},    {214, "DIRECTORY"},  {215, "OVERLAY"},
        {216, "MASKED"},   {217, "METAGAME"},   {218, "WEIGHT"},      {220, "BORDER"},     {221, "SECTOR"},
        {222, "SENSITIVITY"}, {223, "FOREGROUND"}, {224, "BACKGROUND"}, {225, "ANIMATED"}, {226, "SIZE"},
        {227, "MIDDLE"},   {228, "FREQ"},       {230, "END"},
    };
    size_t i = 0;
    // The table ends at an entry with code 0. The assertion inside the loop stops a longer table
    // from running past the expected list, and the check after the loop catches a shorter one.
    for (; GtlKeywords[i].nCode; ++i) {
        ASSERT_LT(i, want.size());
        EXPECT_EQ(GtlKeywords[i].nCode, want[i].first);
        EXPECT_STREQ(GtlKeywords[i].pszText, want[i].second);
    }
    EXPECT_EQ(i, want.size());
    CGtlData d;
    // Only a whole word counts as a keyword: "bitmaps" begins with one but gets the value 0.
    std::string src = "bItMaP sensitivity bitmaps";
    d.m_pSource = src.data();
    d.m_nSourceLength = src.size();
    ASSERT_EQ(d.ReadLine(), GTL_READ_OK);
    EXPECT_EQ(d.m_aTokens[0].nValue, KW_BITMAP);
    EXPECT_EQ(d.m_aTokens[1].nValue, KW_SENSITIVITY);
    EXPECT_EQ(d.m_aTokens[2].nValue, 0);
}

// ---- statements that compile -------------------------------------------------------------------

TEST(GtlCompile, StatementsAndOptions) {
    // The entries are checked by index, so the order of the statements matters: bitmaps are Tosk
    // 0, tile 1, top 2, under 3, and nodes are Castle 0, n2 1, n3 2, n4 3. Castle's statement runs
    // on after its trailing comma, past the comment and the empty line. LINK Castle applies to n3,
    // the latest node at that point.
    Compiled c = compile(
        "DIRECTORY \".\\\\ART\"\n"
        "Tosk: BITMAP \"T0HERO.BMP\" SPRITE MASKED ANIMATED(4) FOREGROUND SIZE(28, 40)\n"
        "tile: bitmap tile.bmp POSITION(-10, +20, 275, 283) BACKGROUND PALETTE\n"
        "top: BITMAP top.bmp BORDER MIDDLE METAGAME OVERLAY FREQ(10, 2) POSITION(1,2,3,4\n"
        "under: BITMAP u.bmp BELOW tile\n"
        "Castle: NODE POSITION (10,\n"
        "   // a comment line inside the statement\n"
        "\n"
        "   20) SECTOR northwood\n"
        "n2: NODE BITMAP tile (5, 6) WEIGHT 300 SENSITIVITY -1 SECTOR \"Atlantis\" LINKPREV\n"
        "n3: NODE PASSTHRU BORDER\n"
        "LINK Castle\n"
        "n4: NODE WEIGHT -1\n"
        "END\n"
        "NODE POSITION(1, 1)\n");
    EXPECT_EQ(c.boxes, std::vector<Box>{});
    const CGtlData& d = *c.data;
    // The doubled backslash in the source becomes one, and another is appended so that a file name
    // can follow directly.
    EXPECT_STREQ(d.m_szMapDir, ".\\ART\\");
    ASSERT_EQ(d.m_nBitmaps, 4);
    ASSERT_EQ(d.m_nNodes, 4);  // END: the last NODE is never read

    const CGtlBitmap& hero = c.bitmap(0);
    EXPECT_STREQ(hero.szLabel, "Tosk");
    EXPECT_STREQ(hero.szFileName, "T0HERO.BMP");
    // The statement has no OVERLAY word; the flag comes with its other options.
    EXPECT_EQ(hero.wFlags, BMF_ONMAP | BMF_SPRITE | BMF_OVERLAY | BMF_MASKED);
    EXPECT_EQ(hero.pBlock->bFlags, QJF_MASKED);
    EXPECT_EQ(hero.pBlock->bAnimFlags, QJA_ANIMATED);
    EXPECT_EQ(hero.pBlock->nCels, 4);
    EXPECT_EQ(hero.pBlock->nLayer, LAYER_FOREGROUND);
    EXPECT_EQ(hero.pBlock->nWidth, 28);
    EXPECT_EQ(hero.pBlock->nHeight, 40);

    const CGtlBitmap& tile = c.bitmap(1);
    EXPECT_STREQ(tile.szFileName, "tile.bmp");
    // POSITION alone sets two flags, BMF_POSITION and BMF_PLACED. BACKGROUND shows in the layer,
    // not in these flags.
    EXPECT_EQ(tile.wFlags, BMF_ONMAP | BMF_POSITION | BMF_PLACED | BMF_PALETTE);
    EXPECT_EQ(tile.pBlock->bAnimFlags, QJA_POSITIONED);
    EXPECT_EQ(tile.pBlock->nX, -10);
    EXPECT_EQ(tile.pBlock->nY, 20);
    EXPECT_EQ(tile.pBlock->nWidth, 275);
    EXPECT_EQ(tile.pBlock->nHeight, 283);
    EXPECT_EQ(tile.pBlock->nLayer, LAYER_BACKGROUND);

    const CGtlBitmap& top = c.bitmap(2);
    // This bitmap, with BORDER and METAGAME, lacks the BMF_ONMAP flag that the two before it
    // carry.
    EXPECT_EQ(top.wFlags, BMF_METAGAME | BMF_OVERLAY | BMF_POSITION | BMF_PLACED);
    EXPECT_EQ(top.pBlock->nOnMap, 0);
    EXPECT_EQ(top.pBlock->nLayer, LAYER_MIDDLE);
    EXPECT_EQ(top.pBlock->nPause, 10);
    EXPECT_EQ(top.pBlock->nRepeats, 2);
    EXPECT_EQ(top.pBlock->nHeight, 4);  // the closing ")" may be left out

    EXPECT_EQ(c.bitmap(3).nRelKind, REL_BELOW);
    // The label is stored as an index into the bitmap table: tile is entry 1.
    EXPECT_EQ(c.bitmap(3).nRef, 1);

    const CGtlNode& castle = c.node(0);
    EXPECT_STREQ(castle.szLabel, "Castle");
    EXPECT_EQ(castle.nX, 10);
    EXPECT_EQ(castle.nY, 20);
    // The unquoted name is found among the sectors; a name that is not found gives 360, as n2
    // shows.
    EXPECT_EQ(castle.nSector, 361);
    EXPECT_EQ(castle.bFlags, NDF_BOARD);
    EXPECT_EQ(castle.bWeight, 1);  // neither WEIGHT nor PASSTHRU

    const CGtlNode& n2 = c.node(1);
    EXPECT_EQ(n2.bFlags, NDF_BOARD | NDF_RELATIVE | NDF_WEIGHTED | NDF_SENSITIVE);
    // The position of n2 is written after BITMAP tile, so 5 and 6 are kept as given, next to the
    // index of the bitmap they are relative to.
    EXPECT_EQ(n2.nBitmap, 1);
    EXPECT_EQ(n2.nX, 5);
    EXPECT_EQ(n2.nY, 6);
    EXPECT_EQ(n2.bWeight, 44);         // 300 in 8 bits
    EXPECT_EQ(n2.bSensitivity, 255);   // -1 unsigned
    EXPECT_EQ(n2.nSector, 360);        // a name of no sector
    EXPECT_EQ(c.node(3).bWeight, 255); // a negative weight blocks the node

    const CGtlNode& n3 = c.node(2);
    EXPECT_EQ(n3.bFlags, NDF_WEIGHTED);  // BORDER: no board position
    // PASSTHRU is a weight of 0 and sets the weighted flag, which tells it from a node that simply
    // has no weight given and gets 1.
    EXPECT_EQ(n3.bWeight, 0);
    EXPECT_EQ(n3.nSector, 0);

    // Links both ways, in the order made: LINKPREV of n2, LINK of n3.
    ASSERT_EQ(castle.nLinks, 2);
    EXPECT_EQ(castle.anLinks[0], 1);
    EXPECT_EQ(castle.anLinks[1], 2);
    ASSERT_EQ(n2.nLinks, 1);
    EXPECT_EQ(n2.anLinks[0], 0);
    ASSERT_EQ(n3.nLinks, 1);
    EXPECT_EQ(n3.anLinks[0], 0);
}

TEST(GtlCompile, LabelsAndFileNames) {
    Compiled c = compile(
        "X: bitmap x.bmp\n"
        "a: BITMAP \"ART\\\\MAP.BMP\"\n"
        "b: BITMAP \"ART\\MAP.BMP\"\n"
        "Abcdefghijklmnop: NODE\n"
        "NODE BITMAP x (1, 2)\n"
        "NODE BITMAP X (1, 2)\n"
        "LINK AbcdefghijkXYZ\n"
        "castle: NODE\n");
    const CGtlData& d = *c.data;
    EXPECT_STREQ(c.bitmap(0).szLabel, "X");
    EXPECT_STREQ(c.bitmap(0).szFileName, "x.bmp");
    EXPECT_STREQ(c.bitmap(1).szFileName, "ART\\MAP.BMP");
    // A single backslash inside quotes is taken as an escape and disappears, so \M leaves just M.
    // A path in a map description needs its backslashes doubled.
    EXPECT_STREQ(c.bitmap(2).szFileName, "ARTMAP.BMP");
    EXPECT_STREQ(c.node(0).szLabel, "Abcdefghijk");  // cut to 11 characters
    // Labels are compared with regard to case, unlike keywords. The failed lookup raises one box
    // without a code, and the node still takes its place in the table, so the next one is index 2.
    EXPECT_EQ(c.node(1).bFlags & NDF_RELATIVE, 0);   // x does not find X
    EXPECT_NE(c.node(2).bFlags & NDF_RELATIVE, 0);
    EXPECT_EQ(c.node(2).nLinks, 1);  // the cut label is found by its first 11 characters
    EXPECT_EQ(c.boxes, (std::vector<Box>{at(5, 12, "Can't find bitmap label.")}));
    EXPECT_EQ(d.FindNodeLabel("castle"), 3);
    EXPECT_EQ(d.FindNodeLabel("Castle"), -1);
}

TEST(GtlCompile, TrailingCommaAtTheEndDropsTheStatementSilently) {
    // The comma asks for another line, but the source ends there. The unfinished second node is
    // neither counted nor reported.
    Compiled c = compile("NODE POSITION(1, 2)\nNODE POSITION(3,");
    EXPECT_EQ(c.boxes, std::vector<Box>{});
    EXPECT_EQ(c.data->m_nNodes, 1);
}

TEST(GtlCompile, TheTablesHoldOneEntryLessThanTheirSize) {
    // The refused statement raises two boxes: the reason at its start, then the code at the next
    // unread token, here the file name at column 7. In the second box the first 130 is the line
    // and the last is the error code; the two are unrelated.
    Compiled b = compile(repeat("BITMAP a.bmp\n", 130));
    EXPECT_EQ(b.data->m_nBitmaps, 129);
    EXPECT_EQ(b.boxes, (std::vector<Box>{at(130, 0, "Too many bitmaps -- increase MAX_BITMAPS"), code(130, 7, 130)}));
    Compiled n = compile(repeat("NODE\n", 550));
    // With nothing after NODE, the code is reported at the end of the line, column 4.
    EXPECT_EQ(n.data->m_nNodes, 549);
    EXPECT_EQ(n.boxes, (std::vector<Box>{at(550, 0, "Too many nodes -- increase MAX_NODES"), code(550, 4, 700)}));
}

TEST(GtlCompile, ASeventhLinkIsRefusedOnTheFullSideOnly) {
    // Each round adds a node linked to the one before and to hub. In the first round both are hub,
    // which counts once, so nodes 1 to 6 fill its six places and node 7 is the one refused.
    Compiled c = compile("hub: NODE\n" + repeat("NODE LINKPREV\nLINK hub\n", 7));
    const CGtlNode& hub = c.node(0);
    EXPECT_EQ(hub.nLinks, 6);
    // Node 1 is linked to hub; ...; node 7 asked for a seventh link of hub.
    EXPECT_EQ(c.node(7).nLinks, 2);  // its LINKPREV, and hub as its own link
    EXPECT_EQ(c.boxes, (std::vector<Box>{untied("Too many links for node.")}));
    // Linking twice changes nothing.
    Compiled twice = compile("a: NODE\nNODE LINKPREV\nLINK a\n");
    EXPECT_EQ(twice.node(0).nLinks, 1);
    EXPECT_EQ(twice.node(1).nLinks, 1);
}

// ---- errors --------------------------------------------------------------------------------------

struct ErrorCase {
    const char* name;
    std::string source;
    // The full list in the order raised. Errors that end a statement in the parser have a second
    // box with the code; a label that is not found has only the first.
    std::vector<Box> boxes;
    int bitmaps = -1, nodes = -1;  // -1: not checked
};

TEST(GtlCompile, Errors) {
    const std::string long_id = repeat("a", 120);
    const std::vector<ErrorCase> cases = {
        {"not a keyword", "FOO x\n", {at(1, 0, "Unrecognized statement type."), code(1, 0, 101)}},
        {"keyword that is no statement", "SPRITE\n", {at(1, 0, "Unrecognized statement type."), code(1, 0, 102)}},
        {"label without statement", "a: 5\n", {at(1, 3, "Unrecognized statement type."), code(1, 3, 101)}},
        {"end of line expected", "NODE POSITION(1,2) 5\n", {at(1, 19, "Error - end of line expected."), code(1, 19, 110)}, -1, 1},
        {"unrecognized node option", "NODE junk\n", {at(1, 5, "Unrecognized identifier."), code(1, 9, 703)}, -1, 1},
        {"unrecognized bitmap option", "BITMAP a.bmp WEIGHT 2\n", {at(1, 13, "Unrecognized keyword."), code(1, 20, 102)}, 1},
        {"duplicate bitmap place", "a: BITMAP a.bmp\nBITMAP b.bmp ABOVE a BELOW PREVIOUS\n",
         {at(2, 21, "Duplicate relative position"), code(2, 27, 100)}, 2},
        {"duplicate node place", "n: NODE\nBITMAP b.bmp NODE n NODE n\n", {at(2, 20, "Duplicate relative position"), code(2, 25, 101)}},
        {"duplicate node bitmap", "b: BITMAP\nNODE BITMAP b (1,2) BITMAP b\n",
         {at(2, 20, "Duplicate relative position"), code(2, 27, 701)}, -1, 1},
        {"LINK without a node", "LINK a\n", {at(1, 5, "No previous node."), code(1, 5, 101)}},
        {"LINKPREV without a node", "NODE LINKPREV\n", {at(1, 5, "No previous node."), code(1, 13, 702)}, -1, 1},
        {"missing node label", "NODE\nLINK nowhere\n", {at(2, 5, "Can't find node label.")}},
        {"missing bitmap label", "BITMAP b.bmp LEFT nothing\n", {at(1, 18, "Can't find bitmap label.")}, 1},
        {"PREVIOUS of the first bitmap", "BITMAP b.bmp RIGHT PREVIOUS\n", {at(1, 19, "Can't find bitmap label.")}, 1},
        {"invalid label", "BITMAP b.bmp ABOVE 5\n",
         {at(1, 19, "Invalid label."), at(1, 19, "Error - end of line expected."), code(1, 19, 110)}, 1},
        {"label ignored", "a: DIRECTORY art\nNODE\nb: LINK a\n", {at(1, 0, "Label ignored."), at(3, 0, "Label ignored."),
                                                                 at(3, 8, "Can't find node label.")}},
        {"invalid char", "NODE @ POSITION\nNODE\n", {at(1, 5, "Invalid char in input")}, -1, 1},
        {"single slash", "NODE / x\n", {at(1, 5, "Invalid char in input")}, -1, 0},
        {"unterminated string", "BITMAP \"abc\nNODE\n", {at(1, 7, "ReadLine - Unterminated quoted string")}, 0, 1},
        {"identifier overflow", "NODE " + repeat(long_id + " ,\n", 5), {at(5, 0, "ReadLine - String List overflow")}, -1, 0},
        // The whole string is checked, not just five bytes of it.
        {"string overflow", "x: BITMAP \"" + repeat("a", 300) + "\",\n\"" + repeat("b", 300) + "\"\n",
         {at(2, 0, "ReadLine - String List overflow")}, 0},
        {"too many tokens", "NODE" + repeat(" WEIGHT 1 ,\n", 40), {at(33, 10, "ReadLine - Too many tokens")}, -1, 0},
        {"line too long", "NODE POSITION(1, 2) // " + repeat("x", 600) + "\nNODE\n", {at(1, 511, "ReadLine - Line too long")}, -1, 1},
        {"file name too long", "BITMAP " + repeat("n", 61) + "\n", {at(1, 7, "File name too long"), code(1, 0, 132)}, 0},
        {"art path too long", "DIRECTORY " + repeat("d", 20) + "\nBITMAP " + repeat("n", 12) + "\n",
         {at(2, 7, "Art path too long"), code(2, 0, 133)}, 0},
        {"directory too long", "DIRECTORY " + repeat("d", 59) + "\n", {at(1, 10, "Directory name too long"), code(1, 0, 120)}},
        {"sector name too long", "NODE SECTOR " + repeat("s", 12) + "\n", {at(1, 12, "Sector name too long"), code(1, 0, 704)}, -1, 0},
    };
    // The checks do not stop the loop, so one run shows each failing case by its name.
    for (const ErrorCase& e : cases) {
        Compiled c = compile(e.source);
        EXPECT_EQ(c.boxes, e.boxes) << e.name;
        if (e.bitmaps >= 0) {
            EXPECT_EQ(c.data->m_nBitmaps, e.bitmaps) << e.name;
        }
        if (e.nodes >= 0) {
            EXPECT_EQ(c.data->m_nNodes, e.nodes) << e.name;
        }
    }
}

TEST(GtlCompile, AFailedNodeStaysCountedButIsNotThePreviousNode) {
    // Node b fails at junk, after its POSITION has been stored. LINKPREV of the third node
    // therefore reaches back to a, index 0, instead of b, index 1.
    Compiled c = compile("a: NODE\nb: NODE POSITION(4, 5) junk\nNODE LINKPREV\n");
    ASSERT_EQ(c.data->m_nNodes, 3);
    EXPECT_EQ(c.node(1).nX, 4);  // what it wrote stays
    EXPECT_EQ(c.node(2).anLinks[0], 0);
}

// ---- the file and its boxes ----------------------------------------------------------------------

std::string read_trace() {
    // Reads the whole trace from the start each time; a file that does not exist yet gives an
    // empty string.
    std::ifstream f(g_trace_path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(GtlCompile, FileErrorsAreShownInMessageBoxes) {
    fs::path dir = fs::temp_directory_path() / ("board_gtl_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "META.GTL";
    std::ofstream(file) << "NODE\r\nNODE junk\r\n";
    // Remembers how long the trace already is, so that only the boxes written from here on are
    // searched.
    size_t mark = read_trace().size();
    {
        CGtlData d;
        // No m_fnReport is set, so the errors go to real message boxes. Errors inside the map
        // description do not make Compile fail, and the faulty second node is counted; the file
        // that cannot be found is what gives false.
        EXPECT_TRUE(d.Compile(file.c_str()));
        EXPECT_EQ(d.m_nNodes, 2);
        EXPECT_FALSE(d.Compile((dir / "none.gtl").c_str()));
    }
    std::string t = read_trace().substr(mark);
    size_t a = t.find("msgbox caption=\"Error in line 2, column 5.\" text=\"Error: Unrecognized identifier..\"");
    size_t b = t.find("msgbox caption=\"Error in line 2, column 9.\" text=\"Error: CGtlData::ParseLine -- Error code 703..\"");
    size_t e = t.find("msgbox caption=\"Error message\" text=\"Error: CGtlData::Compile -- Error code 100.\"");
    EXPECT_NE(a, std::string::npos) << t;
    EXPECT_NE(b, std::string::npos) << t;
    EXPECT_NE(e, std::string::npos) << t;
    // The reason comes before the code of the same statement, and both before the box for the
    // absent file, which is compiled second.
    EXPECT_LT(a, b);
    EXPECT_LT(b, e);
    fs::remove_all(dir);
}

}  // namespace

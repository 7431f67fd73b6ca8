// The saved games file: a record's slot at the file's offsets, the file's
// creation and completion, the checks that refuse a damaged slot, and a
// slot taken back into the record.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gamelib/gameutil.h"
#include "records/gamerecord.h"
#include "saveslot_file.h"
#include "saveslot_record.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Stream iterators over the buffer take the bytes raw, whitespace included. A file that cannot be
// opened gives an empty vector, so the size checks after a read fail instead of passing on stale
// data.
Bytes read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
// Opening for output truncates first, so the file ends up exactly as long as b; the short-file
// test depends on that.
void write_all(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write((const char*)b.data(), (std::streamsize)b.size());
}

// Gives a test its own empty directory and makes it the current one for the object's lifetime.
// Declare it before any relative path is used, since the log is opened by bare name.
class Scratch {
public:
    Scratch() {
        // Process id plus test name keeps tests running at the same time apart. It must be built
        // inside a running test, because gtest has no current test info outside one.
        dir_ = fs::temp_directory_path() / ("saveslot_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // "ERROR.LOG" is written into the current directory.
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    ~Scratch() {
        // Step out before deleting: the process would otherwise stand in a removed directory, and
        // the next Scratch could not read its current path.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    std::string file(const char* name) const { return (dir_ / name).string(); }

private:
    fs::path dir_, old_;
};

// A game in progress with a value in every field group.
struct FixedGame {
    CGameRecord record{};
    // Starts from a new game and overwrites chosen fields with distinctive values, so a field
    // written to the wrong place shows up. Where h is added, the two heroes differ as well, which
    // catches a mix-up of their blocks.
    FixedGame() {
        NewGameSettings s;
        BuildNewGame(&record, s);
        record.nGameLength = 2;
        record.nGoalLocation = 321;
        record.abEventDone[0] = 1;
        // First and last entries pin both ends of the array: entry 239 lies at 2356 + 2 * 239 =
        // 2834, directly before the game length at 2836.
        record.abEventDone[239] = 1;
        record.gameInfo.bEffectsOn = 0;
        record.gameInfo.bMusicOn = 1;
        record.nMapScrolling = 1;
        for (int h = 0; h < 2; ++h) {
            CHeroBlock& hero = record.heroes[h];
            hero.nSector = (int16_t)(4 + h);
            hero.nNode = (int16_t)(120 + h);
            hero.nSkill = 2;
            hero.nClueCount = 3, hero.nCluesGiven = 1, hero.anClues[0] = 17;
            // Given equals count here, 2 of 2, which the checks must still accept; the clues above
            // have 1 given of 3.
            hero.nGiverClueCount = 2, hero.nGiverCluesGiven = 2, hero.anGiverClues[1] = 23;
            hero.nItemCount = 4, hero.anItems[3] = 209;
            hero.anPendingGivers[0] = 30;
            hero.anRecentGames[19] = 117;
            hero.nTravel = 413, hero.nFerryTries = 2, hero.nMovesLeft = 7, hero.nTurns = 9;
            // Cut to 16 bits, 70000 would come back as 4464, so this proves the crowns keep their
            // full width.
            hero.pBackpack->FindItem(206)->SetQuantity(70000 + h);  // more than 16 bits
            // Three are added on purpose: a slot lists only the ids of such items, so the restore
            // test expects one back.
            hero.pBackpack->AddItemQuantity(203, 3);
            hero.notes[5].pNote->m_nClue = 4;
            hero.notes[5].pNote->m_nPlace = 30;
            hero.notes[5].pNote->m_nPerson = 12;
            // Each hero has a log of his own, 216 for the first and 224 for the second. The note
            // hangs on that log and its bLinked is set too; a restore has to bring back both.
            hero.pBackpack->FindItem(h == 0 ? 216 : 224)->AddNote(hero.notes[5].pNote);
            hero.notes[5].bLinked = 1;
        }
        // Tosk holds the goal items.
        record.heroes[0].pBackpack->AddItem(record.pUlvo);
        record.heroes[0].pBackpack->AddItem(record.pZeth);
        // The goal items now sit in the backpack, so the record's own pointers are cleared to keep
        // them from being held in two places. With the log, 206 and 203 they make the five
        // backpack ids the offsets test expects.
        record.pUlvo = record.pZeth = nullptr;
        record.heroes[0].bHasGoalItems = 1;
    }
    ~FixedGame() { record.ReleaseObjects(); }
};

// Low byte first, so bytes 56 41 hex read as 0x4156. The cast restores the sign: FF FF reads as
// -1, the value expected for an unset note clue.
int i16_at(const uint8_t* b, int at) { return (int16_t)(b[at] | (b[at + 1] << 8)); }
// Assembled byte by byte because the crowns lie at 48 + 170 = 218, which is not a multiple of
// four. Widening to unsigned before the shifts keeps a high top byte from overflowing a signed
// int.
int32_t i32_at(const uint8_t* b, int at) {
    return (int32_t)((uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24);
}

TEST(SaveSlotFormat, FieldsLieAtTheFilesOffsets) {
    FixedGame game;
    uint8_t b[SAVE_SLOT_SIZE];
    // A non-zero fill makes skipped bytes visible: the gaps pass only if RecordToSlot itself
    // writes zeros there.
    std::memset(b, 0xEE, sizeof b);
    RecordToSlot(&game.record, b);
    // Starts of the two hero blocks, each 1154 bytes long: 48 + 1154 = 1202, and 1202 + 1154 =
    // 2356, where the events begin. Offsets inside a block are the same for both heroes.
    const int tosk = 48, fenk = 1202;
    // The wide flag selects a four-byte read; the other rows are two-byte words. Notes take 8
    // bytes each from 174 on, so note 5 begins 5 * 8 = 40 bytes further.
    struct Row {
        const char* what;
        int at;
        int32_t value;
        bool wide;
    } rows[] = {
        {"magic", 0, 0x4156, false},          {"version", 2, 326, false},
        {"size", 4, 2928, false},             {"in use", 6, 1, false},
        {"first event", 2356, 1, false},      {"last event", 2356 + 2 * 239, 1, false},
        {"game length", 2836, 2, false},      {"goal location", 2838, 321, false},
        {"zero gap", 2840, 0, false},         {"effects", 2920, 0, false},
        {"music", 2922, 1, false},            {"scrolling", 2924, 1, false},
        {"goal items free", 2926, 0, false},  {"Tosk's turn", tosk + 0, 1, false},
        {"Fenk computer", fenk + 2, 1, false}, {"Tosk has goal", tosk + 4, 1, false},
        {"sector", fenk + 6, 5, false},       {"node", tosk + 8, 120, false},
        {"skill", tosk + 10, 2, false},       {"clues given", tosk + 12, 1, false},
        {"clue count", tosk + 14, 3, false},  {"first clue", tosk + 16, 17, false},
        {"giver given", tosk + 40, 2, false}, {"giver count", tosk + 42, 2, false},
        {"giver clue", tosk + 46, 23, false}, {"item count", tosk + 68, 4, false},
        {"fourth item", tosk + 76, 209, false}, {"crowns needed", tosk + 94, 0, false},
        {"pending giver", tosk + 96, 30, false}, {"last recent game", tosk + 158, 117, false},
        {"travel", tosk + 162, 413, false},   {"ferry tries", tosk + 164, 2, false},
        {"moves left", tosk + 166, 7, false}, {"turns", tosk + 168, 9, false},
        {"crowns (unaligned)", tosk + 170, 70000, true}, {"Fenk's crowns", fenk + 170, 70001, true},
        {"note 5 linked", tosk + 174 + 40, 1, false}, {"note 5 clue", tosk + 174 + 42, 4, false},
        {"note 5 place", tosk + 174 + 44, 30, false}, {"note 5 person", tosk + 174 + 46, 12, false},
        {"note 0 clue", tosk + 174 + 2, -1, false},
        {"backpack first id", tosk + 694 + 40, 216, false}, {"backpack second id", tosk + 694 + 42, 206, false},
        {"backpack ids", tosk + 694 + 108, 5, false}, {"store ids", tosk + 804 + 108, 16, false},
        {"black market ids", tosk + 914 + 108, 12, false}, {"no spare", tosk + 1024 + 108, 0, false},
        {"hero block tail", tosk + 1134, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.wide ? i32_at(b, r.at) : i16_at(b, r.at), r.value);
    }
    // The four item lists follow each other at 694, 804, 914 and 1024, 110 bytes apart: a 40-byte
    // name, room for 34 two-byte ids, then the count at 108.
    EXPECT_STREQ((const char*)b + tosk + 694, "Tosk's Stuff");
    EXPECT_STREQ((const char*)b + fenk + 804, "General Store");
    EXPECT_STREQ((const char*)b + fenk + 914, "Black Market");
    // Single bytes at the edges: the description starts empty, the gap runs from 2840 to 2919, the
    // unused spare list has no name, and tosk + 1153 is the last byte before Fenk's block.
    for (int at : {8, 2840, 2919, tosk + 1024, tosk + 1153}) EXPECT_EQ(b[at], 0) << at;
}

TEST(SaveSlotFormat, DecodingGivesBackTheSameSlot) {
    FixedGame game;
    // Neither buffer is cleared, so the comparison also needs both writers to fill all 2928 bytes.
    // Encoded bytes are compared rather than structs, whose padding would be indeterminate.
    uint8_t b[SAVE_SLOT_SIZE], again[SAVE_SLOT_SIZE];
    RecordToSlot(&game.record, b);
    SaveSlot slot;
    DecodeSlot(b, &slot);
    EncodeSlot(slot, again);
    EXPECT_EQ(std::memcmp(b, again, sizeof b), 0);
    EXPECT_EQ(CheckSlot(slot), SLOT_ERR_NONE);
}

TEST(SaveSlotFile, ANewFileIsSixEmptySlotsAndAShortOneIsCompleted) {
    Scratch dir;
    std::string path = dir.file("TOSKFENK.SAV");
    ASSERT_EQ(PrepareSaveFile(path.c_str()), 0);
    Bytes fresh = read_all(path);
    ASSERT_EQ(fresh.size(), 17568u);
    char desc[SAVE_SLOT_COUNT][SLOT_TEXT_SIZE];
    int inUse[SAVE_SLOT_COUNT];
    EXPECT_EQ(ReadSlotDescriptions(path.c_str(), desc, inUse), 0);
    for (int n = 0; n < SAVE_SLOT_COUNT; ++n) EXPECT_EQ(inUse[n], 0);
    // Each slot is scrambled: its first bytes are the header's XORed bytes.
    uint8_t plain[SAVE_SLOT_SIZE];
    // Slot 1 is copied out and unscrambled by itself, starting at its own first byte: the
    // scrambling restarts with each slot and does not run on through the file.
    std::memcpy(plain, fresh.data() + 2928, sizeof plain);
    UnscrambleBuffer(plain, sizeof plain);
    EXPECT_EQ(i16_at(plain, 0), 0x4156);
    EXPECT_EQ(i16_at(plain, 6), 0);

    // A file of 5,000 bytes: the whole first slot stays, the rest is made empty.
    fresh.resize(5000);
    // 5000 - 2928 = 2072, so slot 1 is cut partway and slots 2 to 5 are gone altogether.
    write_all(path, fresh);
    ASSERT_EQ(PrepareSaveFile(path.c_str()), 0);
    Bytes grown = read_all(path);
    ASSERT_EQ(grown.size(), 17568u);
    EXPECT_TRUE(std::equal(grown.begin(), grown.begin() + 2928, fresh.begin()));
    FixedGame game;
    uint8_t b[SAVE_SLOT_SIZE];
    RecordToSlot(&game.record, b);
    // The description goes into the plain slot at offset 8, after RecordToSlot, which leaves it
    // empty and would wipe it if called later.
    std::strcpy((char*)b + 8, "by the mill");
    ASSERT_EQ(StoreSlot(path.c_str(), 5, b), 0);
    ASSERT_EQ(ReadSlotDescriptions(path.c_str(), desc, inUse), 0);
    EXPECT_EQ(inUse[5], 1);
    EXPECT_STREQ(desc[5], "by the mill");
    SaveSlot back;
    EXPECT_EQ(LoadSlot(path.c_str(), 5, &back), 0);
}

TEST(SaveSlotFile, ErrorsOfTheFileCalls) {
    Scratch dir;
    char desc[SAVE_SLOT_COUNT][SLOT_TEXT_SIZE];
    int inUse[SAVE_SLOT_COUNT];
    std::string missing = dir.file("NONE.SAV");
    EXPECT_EQ(ReadSlotDescriptions(missing.c_str(), desc, inUse), 8);
    std::ifstream log("ERROR.LOG");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find(missing + " not found.  Can't restore game."), std::string::npos) << text;
    // The null slot is harmless only because opening the absent file fails first. StoreSlot does
    // not create a file, so one must be made or prepared beforehand.
    EXPECT_EQ(StoreSlot(missing.c_str(), 0, nullptr), 2);
    EXPECT_EQ(CreateSaveFile(dir.file("NO/DIR.SAV").c_str()), 2);
    // A file cut inside slot 2 that nobody completed: reading stops there.
    std::string cut = dir.file("CUT.SAV");
    ASSERT_EQ(CreateSaveFile(cut.c_str()), 0);
    // 5956 bytes: slots 0 and 1 are whole and slot 2 has 100 bytes. Slot 3 would start at 8784,
    // past the end, so loading it gives the same read error, 4.
    fs::resize_file(cut, 2928 * 2 + 100);
    EXPECT_EQ(ReadSlotDescriptions(cut.c_str(), desc, inUse), 4);
    SaveSlot slot;
    EXPECT_EQ(LoadSlot(cut.c_str(), 3, &slot), 4);
}

TEST(SaveSlotFile, TheDescriptionReaderKeepsAtMost39BytesAndSkipsABadHeader) {
    Scratch dir;
    std::string path = dir.file("TOSKFENK.SAV");
    ASSERT_EQ(CreateSaveFile(path.c_str()), 0);
    FixedGame game;
    uint8_t b[SAVE_SLOT_SIZE];
    RecordToSlot(&game.record, b);
    // Fills offsets 8 to 47, right up to Tosk's block at 48. The reader has to cut the text to 39
    // characters and add the terminator itself.
    std::memset(b + 8, 'x', 40);  // no terminator
    ASSERT_EQ(StoreSlot(path.c_str(), 0, b), 0);
    RecordToSlot(&game.record, b);
    // Only the low byte changes: 326 is 0x0146 and becomes 0x0147, or 327. The reader then reports
    // the slot as empty and still returns 0, so one bad header does not hide the other slots.
    b[2] = 0x47;  // another version
    ASSERT_EQ(StoreSlot(path.c_str(), 1, b), 0);
    char desc[SAVE_SLOT_COUNT][SLOT_TEXT_SIZE];
    int inUse[SAVE_SLOT_COUNT];
    ASSERT_EQ(ReadSlotDescriptions(path.c_str(), desc, inUse), 0);
    EXPECT_EQ(inUse[0], 1);
    EXPECT_EQ(std::string(desc[0]), std::string(39, 'x'));
    EXPECT_EQ(inUse[1], 0);
    EXPECT_STREQ(desc[1], "");
}

// One damaged field a row: the slot is refused and the file left as it was.
TEST(SaveSlotChecks, EachDamagedFieldIsRefused) {
    const int tosk = 48, fenk = 1202;
    const int pack = tosk + 694;
    // Some rows are wrong only in relation to other fields: 4 clues given against a count of 3, or
    // 205 written over the crowns' 206, a valid id that leaves the backpack without crowns.
    // Likewise 216 is a log, but not Fenk's.
    struct Row {
        const char* what;
        int at;
        int16_t value;
    } rows[] = {
        {"magic", 0, 0x4157},
        {"version", 2, 325},
        {"size", 4, 2927},
        {"game length", 2836, 3},
        {"goal location low", 2838, 299},
        {"goal location high", 2838, 400},
        {"skill", tosk + 10, 3},
        {"clue count", tosk + 14, 13},
        {"clues given past the count", tosk + 12, 4},
        {"giver clue count", fenk + 42, -1},
        {"item count", fenk + 68, 13},
        {"travel", tosk + 162, 420},
        {"note clue", tosk + 174 + 2, 11},
        {"note place", tosk + 174 + 4, 37},
        {"note person", fenk + 174 + 6, 7},
        {"ids in a list", tosk + 804 + 108, 35},
        {"an id", tosk + 914 + 40, 234},
        {"backpack without crowns", pack + 42, 205},
        {"backpack without the log", pack + 40, 207},
        {"Fenk's backpack without his log", fenk + 694 + 40, 216},
    };
    Scratch dir;
    std::string path = dir.file("TOSKFENK.SAV");
    FixedGame game;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Every row starts from a fresh file and a fresh slot, so damage from one row cannot cause
        // the refusal in the next.
        ASSERT_EQ(CreateSaveFile(path.c_str()), 0);
        uint8_t b[SAVE_SLOT_SIZE];
        RecordToSlot(&game.record, b);
        // Stored low byte first like the rest of the slot; -1 becomes FF FF.
        b[r.at] = (uint8_t)(r.value & 0xFF);
        b[r.at + 1] = (uint8_t)((uint16_t)r.value >> 8);
        ASSERT_EQ(StoreSlot(path.c_str(), 2, b), 0);
        Bytes before = read_all(path);
        SaveSlot slot;
        // 9 means the slot was read in full but refused, as opposed to 4 for a file that ends too
        // soon.
        EXPECT_EQ(LoadSlot(path.c_str(), 2, &slot), 9);
        EXPECT_EQ(read_all(path), before);
    }
    // Texts must end within their 40 bytes.
    for (int at : {8, tosk + 694, fenk + 1024}) {
        SCOPED_TRACE(at);
        uint8_t b[SAVE_SLOT_SIZE];
        RecordToSlot(&game.record, b);
        // All 40 bytes are filled, leaving no terminator. The last offset is Fenk's spare list,
        // whose name is checked even though the list holds no ids.
        std::memset(b + at, 'n', 40);
        SaveSlot slot;
        DecodeSlot(b, &slot);
        EXPECT_EQ(CheckSlot(slot), 9);
    }
}

// What a restore takes back: nodes, clues, notes, crowns and the kinds of
// items; quantities other than the crowns come back as one.
TEST(SaveSlotRestore, TheRecordComesBackAsSaved) {
    FixedGame game;
    uint8_t b[SAVE_SLOT_SIZE];
    RecordToSlot(&game.record, b);
    SaveSlot slot;
    DecodeSlot(b, &slot);
    ASSERT_EQ(CheckSlot(slot), 0);
    CGameRecord restored{};
    NewGameSettings s;
    BuildNewGame(&restored, s);  // a game to be replaced
    // The slot must have passed CheckSlot first, and the target already holds a complete new game
    // whose contents are to be replaced.
    ASSERT_EQ(SlotToRecord(slot, &restored), 0);
    EXPECT_EQ(restored.bReturning, 1);
    EXPECT_EQ(restored.bTakeUp, 1);
    EXPECT_EQ(restored.nGameLength, 2);
    EXPECT_EQ(restored.nGoalLocation, 321);
    EXPECT_EQ(restored.abEventDone[239], 1);
    EXPECT_EQ(restored.pUlvo, nullptr);  // Tosk holds them
    for (int h = 0; h < 2; ++h) {
        SCOPED_TRACE(h);
        const CHeroBlock& a = game.record.heroes[h];
        const CHeroBlock& r = restored.heroes[h];
        EXPECT_EQ(r.nNode, a.nNode);
        EXPECT_EQ(r.nTravel, a.nTravel);
        EXPECT_EQ(std::memcmp(r.anClues, a.anClues, sizeof r.anClues), 0);
        EXPECT_EQ(r.pBackpack->FindItem(206)->GetQuantity(), 70000 + h);
        EXPECT_EQ(r.pBackpack->FindItem(203)->GetQuantity(), 1);
        EXPECT_EQ(r.pBackpack->GetItemCount(), a.pBackpack->GetItemCount());
        EXPECT_STREQ(r.pStore->GetName(), "General Store");
        EXPECT_EQ(r.pStore->GetItemCount(), a.pStore->GetItemCount());
        // An empty spare list still comes back as an object, not as a null pointer.
        ASSERT_NE(r.pSpare, nullptr);
        EXPECT_EQ(r.pSpare->GetItemCount(), 0);
        CItem* log = r.pBackpack->FindItem(h == 0 ? 216 : 224);
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->GetFlag(), ITEMFLAG_LOG);
        // Compares pointers: the log must carry the record's own note object, not a copy with
        // equal values.
        ASSERT_EQ(log->GetFirstNote(), r.notes[5].pNote);
        EXPECT_EQ(r.notes[5].bLinked, 1);
        EXPECT_EQ(r.notes[5].pNote->m_nPerson, 12);
        // The set is not among the four words a slot keeps for a note, so it has to come from
        // rebuilding the record.
        EXPECT_EQ(r.notes[5].pNote->m_nSet, a.notes[5].pNote->m_nSet);
        EXPECT_EQ(r.notes[6].bLinked, 0);
    }
    // 220 is none of 216, 206 and 203, so it is one of the goal items moved into Tosk's backpack,
    // brought back through the id list.
    EXPECT_NE(restored.heroes[0].pBackpack->FindItem(220), nullptr);
    restored.ReleaseObjects();
}

}  // namespace

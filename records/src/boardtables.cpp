/*
 * Holds the board game's fixed data and the lookups that turn a code or row number into a pointer
 * to its row or text. Tables whose codes run without gaps are indexed by subtraction, the others
 * are searched, and a key with no row gives null, which callers have to test. The rows are
 * constants with static storage, so nobody frees a result and lookups change no state. The header
 * must come first: a namespace-scope const has internal linkage in C++ unless an earlier extern
 * declaration says otherwise, and the other modules could then not link to the tables.
 */
#include "records/boardtables.h"

// Locations in table order; the map description binds a node to a row when
// its label equals the short name.
const LocationEntry LocationTable[LOCATION_COUNT + 1] = {
    {300, 401, 0, "Aerie", "Aerie"},
    {301, 120, 0, "Amphi", "Amphitheatre"},
    {302, 128, 0, "AncientRuin", "Ancient Ruin"},
    {303, 112, 0, "ArtistCott", "Artist's Cottage"},
    {304, 406, 0, "BanditHide", "Bandit's Hideout"},
    {305, 113, 0, "Clippery", "Barber Shop"},
    {306, 135, 0, "Barn", "Barn"},
    {307, 401, 0, "BearCave", "Bear Cave"},
    {308, 117, 0, "Beaver", "Beaver Dam"},
    {309, 124, 0, "Boarding", "Boarding House"},
    {310, 402, 0, "Castle", "Castle"},
    {311, 132, 0, "Corral", "Corral"},
    {312, 116, 0, "Crypt", "Crypt"},
    {313, 403, 23, "Farmhouse", "Farmhouse"},
    {314, 119, 0, "FerrisWheel", "Ferris Wheel"},
    {315, 114, 0, "FishMarket", "Fish Market"},
    {316, 404, 0, "GeneralStr", "General Store"},
    {317, 125, 0, "HedgeMaze", "Hedge Maze"},
    {318, 401, 0, "HermitTent", "Hermit's Tent"},
    {319, 122, 0, "Inn", "Inn"},
    {320, 115, 0, "Lighthouse", "Lighthouse"},
    {321, 403, 33, "CountryMans", "Country Mansion"},
    {322, 401, 0, "MermaidRock", "Mermaid Rock"},
    {323, 123, 0, "Mine", "Mine"},
    {324, 400, 0, "MtKrak", "Mount Krakanukkul"},
    {325, 417, 0, "Oasis", "Oasis"},
    {327, 401, 0, "PirateCove", "Pirate's Cove"},
    {326, 407, 0, "PawnShop", "Pawn Shop"},
    {328, 403, 27, "PostOffice", "Post Office"},
    {329, 134, 0, "Sheriff", "Sheriff's Office"},
    {330, 110, 0, "Silo", "Silo"},
    {331, 126, 0, "Tavern", "Tavern"},
    {332, 121, 0, "Temple", "Temple"},
    {333, 111, 0, "Tournament", "Tournament Field"},
    {334, 405, 0, "TradePost", "Trading Post"},
    {335, 401, 0, "WarlockLair", "Warlock's Lair"},
    {336, 131, 0, "Windmill", "Windmill"},
    {337, 401, 0, "WitchHovel", "Witch's Hovel"},
    {338, 403, 18, "Woodcut", "Woodcutter's Cottage"},
    {339, 410, 0, "Boat1", "Boat Dock 1"},
    {340, 411, 0, "Boat2", "Boat Dock 2"},
    {341, 412, 0, "Boat3", "Boat Dock 3"},
    {342, 414, 5, "Sky1", "Sky Port 1"},
    {343, 415, 5, "Sky2", "Sky Port 2"},
    {344, 416, 0, "st22", "Mining Car"},
    {345, 418, 0, "Secret1", "Secret Passage 1"},
    {346, 419, 0, "Secret2", "Secret Passage 2"},
    {0, 0, 0, nullptr, nullptr},
};

// The row's position is the record's nGameLength and its code is 620 plus that position, so the
// order matters: nGameLength 1 reads row 1, code 621, with 2 items to bring and 5 clues. Position
// 3 is the end row; used as a length it would ask for no items and no clues.
const GameLengthEntry GameLengthTable[4] = {
    {GAMELENGTH_SHORT, 1, 2, 0},
    {GAMELENGTH_MEDIUM, 2, 5, 0},
    {GAMELENGTH_LONG, 3, 8, 0},
    {0, 0, 0, 0},
};

// Each hero's objective rows, eight steps to a set; the sets 447 and 446
// stand in that order. Both tables agree in their set and step columns.
const ObjectiveEntry ToskObjectiveTable[OBJECTIVE_ROWS + 1] = {
    // rows 0..7
    {440, 1, OBJ_ITEM, 222},
    {440, 2, OBJ_ITEM, 232},
    {440, 3, OBJ_RED_HERRING, 215},
    {440, 4, OBJ_LOCATION, 307},
    {440, 5, OBJ_ITEM, 215},
    {440, 6, OBJ_LOCATION, 348},
    {440, 7, OBJ_ITEM, 215},
    {440, 8, OBJ_ITEM, 208},
    // rows 8..15
    {441, 1, OBJ_ITEM, 228},
    {441, 2, OBJ_CLUE_GIVER, 313},
    {441, 3, OBJ_LOCATION, 348},
    {441, 4, OBJ_ITEM, 201},
    {441, 5, OBJ_ITEM, 217},
    {441, 6, OBJ_ITEM, 215},
    {441, 7, OBJ_RED_HERRING, 215},
    {441, 8, OBJ_LOCATION, 335},
    // rows 16..23
    {442, 1, OBJ_LOCATION, 348},
    {442, 2, OBJ_ITEM, 229},
    {442, 3, OBJ_ITEM, 215},
    {442, 4, OBJ_RED_HERRING, 215},
    {442, 5, OBJ_LOCATION, 348},
    {442, 6, OBJ_ITEM, 215},
    {442, 7, OBJ_ITEM, 203},
    {442, 8, OBJ_ITEM, 231},
    // rows 24..31
    {443, 1, OBJ_ITEM, 227},
    {443, 2, OBJ_ITEM, 226},
    {443, 3, OBJ_ITEM, 209},
    {443, 4, OBJ_ITEM, 205},
    {443, 5, OBJ_LOCATION, 322},
    {443, 6, OBJ_LOCATION, 348},
    {443, 7, OBJ_ITEM, 215},
    {443, 8, OBJ_CLUE_GIVER, 338},
    // rows 32..39
    {444, 1, OBJ_ITEM, 215},
    {444, 2, OBJ_ITEM, 212},
    {444, 3, OBJ_RED_HERRING, 215},
    {444, 4, OBJ_LOCATION, 327},
    {444, 5, OBJ_ITEM, 215},
    {444, 6, OBJ_ITEM, 213},
    {444, 7, OBJ_LOCATION, 348},
    {444, 8, OBJ_CLUE_GIVER, 328},
    // rows 40..47
    {445, 1, OBJ_ITEM, 210},
    {445, 2, OBJ_LOCATION, 348},
    {445, 3, OBJ_ITEM, 219},
    {445, 4, OBJ_ITEM, 225},
    {445, 5, OBJ_RED_HERRING, 215},
    {445, 6, OBJ_ITEM, 215},
    {445, 7, OBJ_ITEM, 223},
    {445, 8, OBJ_LOCATION, 348},
    // rows 48..55
    {447, 1, OBJ_LOCATION, 337},
    {447, 2, OBJ_ITEM, 218},
    {447, 3, OBJ_ITEM, 202},
    {447, 4, OBJ_ITEM, 200},
    {447, 5, OBJ_CLUE_GIVER, 321},
    {447, 6, OBJ_ITEM, 215},
    {447, 7, OBJ_ITEM, 233},
    {447, 8, OBJ_ITEM, 215},
    // rows 56..63
    {446, 1, OBJ_ITEM, 214},
    {446, 2, OBJ_ITEM, 204},
    {446, 3, OBJ_LOCATION, 318},
    {446, 4, OBJ_ITEM, 207},
    {446, 5, OBJ_RED_HERRING, 215},
    {446, 6, OBJ_ITEM, 230},
    {446, 7, OBJ_ITEM, 211},
    {446, 8, OBJ_LOCATION, 348},
    {0, 0, 0, 0},
};

// Row r has step r % 8 + 1 and, up to row 47, set 440 + r / 8; rows 48..55 are set 447 and rows
// 56..63 set 446. Type and value are the hero's own: row 25 is set 443 step 2 in both tables, but
// item 226 for Tosk and location 307 for Fenk. The clue givers 313, 321, 328 and 338 have one row
// each per table, in a different set for each hero. Notes and the heroes' clue lists refer to rows
// by number, so moving a row would attach them to another objective.
const ObjectiveEntry FenkObjectiveTable[OBJECTIVE_ROWS + 1] = {
    // rows 0..7
    {440, 1, OBJ_ITEM, 217},
    {440, 2, OBJ_LOCATION, 348},
    {440, 3, OBJ_ITEM, 208},
    {440, 4, OBJ_ITEM, 225},
    {440, 5, OBJ_ITEM, 215},
    {440, 6, OBJ_LOCATION, 348},
    {440, 7, OBJ_RED_HERRING, 215},
    {440, 8, OBJ_ITEM, 223},
    // rows 8..15
    {441, 1, OBJ_ITEM, 215},
    {441, 2, OBJ_ITEM, 214},
    {441, 3, OBJ_RED_HERRING, 215},
    {441, 4, OBJ_ITEM, 203},
    {441, 5, OBJ_ITEM, 200},
    {441, 6, OBJ_CLUE_GIVER, 328},
    {441, 7, OBJ_LOCATION, 322},
    {441, 8, OBJ_LOCATION, 348},
    // rows 16..23
    {442, 1, OBJ_ITEM, 222},
    {442, 2, OBJ_LOCATION, 348},
    {442, 3, OBJ_ITEM, 207},
    {442, 4, OBJ_ITEM, 211},
    {442, 5, OBJ_LOCATION, 337},
    {442, 6, OBJ_RED_HERRING, 215},
    {442, 7, OBJ_ITEM, 215},
    {442, 8, OBJ_ITEM, 205},
    // rows 24..31
    {443, 1, OBJ_ITEM, 233},
    {443, 2, OBJ_LOCATION, 307},
    {443, 3, OBJ_ITEM, 215},
    {443, 4, OBJ_ITEM, 202},
    {443, 5, OBJ_CLUE_GIVER, 321},
    {443, 6, OBJ_LOCATION, 348},
    {443, 7, OBJ_ITEM, 204},
    {443, 8, OBJ_ITEM, 201},
    // rows 32..39
    {444, 1, OBJ_LOCATION, 348},
    {444, 2, OBJ_ITEM, 228},
    {444, 3, OBJ_ITEM, 212},
    {444, 4, OBJ_ITEM, 218},
    {444, 5, OBJ_ITEM, 215},
    {444, 6, OBJ_RED_HERRING, 215},
    {444, 7, OBJ_LOCATION, 327},
    {444, 8, OBJ_CLUE_GIVER, 338},
    // rows 40..47
    {445, 1, OBJ_ITEM, 226},
    {445, 2, OBJ_RED_HERRING, 215},
    {445, 3, OBJ_ITEM, 232},
    {445, 4, OBJ_ITEM, 215},
    {445, 5, OBJ_LOCATION, 348},
    {445, 6, OBJ_LOCATION, 348},
    {445, 7, OBJ_ITEM, 215},
    {445, 8, OBJ_ITEM, 227},
    // rows 48..55
    {447, 1, OBJ_ITEM, 215},
    {447, 2, OBJ_LOCATION, 335},
    {447, 3, OBJ_CLUE_GIVER, 313},
    {447, 4, OBJ_ITEM, 215},
    {447, 5, OBJ_ITEM, 209},
    {447, 6, OBJ_ITEM, 231},
    {447, 7, OBJ_ITEM, 215},
    {447, 8, OBJ_ITEM, 213},
    // rows 56..63
    {446, 1, OBJ_ITEM, 229},
    {446, 2, OBJ_RED_HERRING, 215},
    {446, 3, OBJ_LOCATION, 348},
    {446, 4, OBJ_ITEM, 215},
    {446, 5, OBJ_ITEM, 210},
    {446, 6, OBJ_LOCATION, 318},
    {446, 7, OBJ_ITEM, 230},
    {446, 8, OBJ_ITEM, 219},
    {0, 0, 0, 0},
};

// Item 206 is the money, 215 the red herring, 216 and 224 the heroes' logs,
// 220 (Ulvo) and 221 (Zeth) the goal items. The names keep their spelling.
const ItemInfo ItemTable[ITEM_COUNT] = {
    {200, "a Radio-Controlled Flying Anvil", "Radio-Controlled Flying Anvils", ".\\art\\anvil.bmp", ".\\sound\\obj25.wav", 49},
    {201, "a Beret of Invisibilty", "Berets of Invisibilty", ".\\art\\beret.bmp", ".\\sound\\obj21.wav", 50},
    {202, "a Broomstick", "Broomsticks", ".\\art\\broom.bmp", ".\\sound\\obj15.wav", 32},
    {203, "Scented Candles", "Scented Candles", ".\\art\\candle.bmp", ".\\sound\\obj06.wav", 45},
    {204, "a Magic Chestnut", "Magic Chestnuts", ".\\art\\chestnut.bmp", ".\\sound\\obj03.wav", 46},
    {205, "a Chisel of Ennui", "Chisels of Ennui", ".\\art\\chisel.bmp", ".\\sound\\obj27.wav", 39},
    {206, "a Gold Crown", "Gold Crowns", ".\\art\\crown.bmp", ".\\sound\\obj01.wav", 0},
    {207, "a Copy of \"Robinson Crusoe\"", "Copies of \"Robinson Crusoe\"", ".\\art\\crusoe.bmp", ".\\sound\\obj17.wav", 39},
    {208, "Exploding Eggs", "Exploding Eggs", ".\\art\\egg.bmp", ".\\sound\\obj24.wav", 42},
    {209, "an Eggbeater", "Eggbeaters", ".\\art\\beater.bmp", ".\\sound\\obj20.wav", 35},
    {210, "an Eyepatch", "Eyepatches", ".\\art\\eyepatch.bmp", ".\\sound\\obj12.wav", 27},
    {211, "a Fishhook", "Fishhooks", ".\\art\\fishhook.bmp", ".\\sound\\obj22.wav", 29},
    {212, "a Heavy-Duty Flashlight", "Heavy-Duty Flashlights", ".\\art\\flash.bmp", ".\\sound\\obj26.wav", 33},
    {213, "a Grappling Hook", "Grappling Hooks", ".\\art\\grapnel.bmp", ".\\sound\\obj08.wav", 31},
    {214, "a Killer Hacksaw", "Killer Hacksaws", ".\\art\\hacksaw.bmp", ".\\sound\\obj18.wav", 48},
    {215, "a Red Herring", "Red Herrings", ".\\art\\herring.bmp", nullptr, 0},
    {216, "Tosk's Log", "Tosk's Logs", ".\\art\\tnotes.bmp", ".\\sound\\obj30.wav", 0},
    {217, "a Pot of Honey", "Pots of Honey", ".\\art\\honey.bmp", ".\\sound\\obj13.wav", 28},
    {218, "an Enchanted Kumquat", "Enchanted Kumquats", ".\\art\\kumquat.bmp", ".\\sound\\obj05.wav", 38},
    {219, "a Mirror of Deflection", "Mirrors of Deflection", ".\\art\\mirror.bmp", ".\\sound\\obj04.wav", 45},
    {220, "Ulvo", "Ulvo", ".\\art\\ulvo.bmp", ".\\sound\\obj32.wav", 0},
    {221, "Zeth", "Zeth", ".\\art\\zeth.bmp", ".\\sound\\obj33.wav", 0},
    {222, "a Kayak Paddle", "Kayak Paddles", ".\\art\\paddle.bmp", ".\\sound\\obj10.wav", 34},
    {223, "a Bundt Pan", "Bundt Pans", ".\\art\\bundt.bmp", ".\\sound\\obj19.wav", 30},
    {224, "Fenk's Log", "Fenk's Logs", ".\\art\\fnotes.bmp", ".\\sound\\obj31.wav", 0},
    {225, "an Extra-Long Jump Rope", "Extra-Long Jump Ropes", ".\\art\\jumprope.bmp", ".\\sound\\obj29.wav", 33},
    {226, "a Poison Scarab", "Poison Scarabs", ".\\art\\scarab.bmp", ".\\sound\\obj11.wav", 52},
    {227, "an Enchanted Pencil Sharpener", "Enchanted Pencil Sharpeners", ".\\art\\sharpner.bmp", ".\\sound\\obj02.wav", 48},
    {228, "a Scallop Shell", "Scallop Shells", ".\\art\\scallop.bmp", ".\\sound\\obj14.wav", 26},
    {229, "a Giant Shoelace", "Giant Shoelaces", ".\\art\\shoelace.bmp", ".\\sound\\obj23.wav", 36},
    {230, "a Magic Staff", "Magic Staves", ".\\art\\staff.bmp", ".\\sound\\obj16.wav", 44},
    {231, "a Killer Cotton Swab", "Killer Cotton Swabs", ".\\art\\swab.bmp", ".\\sound\\obj28.wav", 26},
    {232, "a Flyswatter of Death", "Flyswatters of Death", ".\\art\\swatter.bmp", ".\\sound\\obj09.wav", 40},
    {233, "a General Admission Ticket", "General Admission Tickets", ".\\art\\ticket.bmp", ".\\sound\\obj07.wav", 30},
};

// Clue, person and place rise together: row n holds clue n, person 8 + n and place 26 + n, so the
// Farmhouse in row 6 gives 6, 14 and 32. These values stay inside the ranges the CNote constructor
// accepts; a number beyond them would become -1 there. The locations are in no numeric order, and
// there is no end row, so a walk has to stop at CLUE_PLACE_COUNT.
const CluePlaceEntry CluePlaceTable[CLUE_PLACE_COUNT] = {
    {319, 0, 8, 26},   // Inn
    {333, 1, 9, 27},   // Tournament Field
    {309, 2, 10, 28},  // Boarding House
    {303, 3, 11, 29},  // Artist's Cottage
    {332, 4, 12, 30},  // Temple
    {304, 5, 13, 31},  // Bandit's Hideout
    {313, 6, 14, 32},  // Farmhouse
    {321, 7, 15, 33},  // Country Mansion
    {338, 8, 16, 34},  // Woodcutter's Cottage
    {328, 9, 17, 35},  // Post Office
    {301, 10, 18, 36}, // Amphitheatre
};

// A file's number is only its position plus 700; the number at the end of each line is that of the
// line's first file. Inserting or removing an entry therefore renumbers everything after it. One
// entry too many fails to compile, but one too few compiles and leaves a null pointer at the end,
// so the last line, starting at 838 with two files, is a quick check that the count still comes to
// 839.
const char* const NarrationTable[NARRATION_COUNT] = {
    ".\\SOUND\\PK1.WAV", ".\\SOUND\\PK2.WAV",  // 700
    ".\\SOUND\\GL1.WAV", ".\\SOUND\\GL2.WAV", ".\\SOUND\\GL3.WAV", ".\\SOUND\\GL4.WAV", ".\\SOUND\\GL5.WAV", ".\\SOUND\\GL6.WAV",  // 702
    ".\\SOUND\\VR1.WAV", ".\\SOUND\\VR2.WAV", ".\\SOUND\\VR3.WAV", ".\\SOUND\\VR4.WAV", ".\\SOUND\\VR5.WAV",  // 708
    ".\\SOUND\\WX1.WAV", ".\\SOUND\\WX2.WAV", ".\\SOUND\\WX3.WAV", ".\\SOUND\\WX4.WAV", ".\\SOUND\\WX5.WAV", ".\\SOUND\\WX6.WAV",  // 713
    ".\\SOUND\\TW1.WAV", ".\\SOUND\\TW2.WAV", ".\\SOUND\\TW3.WAV", ".\\SOUND\\TW4.WAV", ".\\SOUND\\TW5.WAV",  // 719
    ".\\SOUND\\TB1B.WAV", ".\\SOUND\\TB2B.WAV", ".\\SOUND\\TB3B.WAV",  // 724
    ".\\SOUND\\CR1.WAV", ".\\SOUND\\CR2.WAV", ".\\SOUND\\CR3.WAV", ".\\SOUND\\CR4.WAV", ".\\SOUND\\CR5.WAV",  // 727
    ".\\SOUND\\SW1.WAV", ".\\SOUND\\SW2.WAV", ".\\SOUND\\SW3.WAV", ".\\SOUND\\SW4.WAV", ".\\SOUND\\SW5.WAV",  // 732
    ".\\SOUND\\RR1.WAV", ".\\SOUND\\RR2.WAV", ".\\SOUND\\RR3.WAV", ".\\SOUND\\RR4.WAV",  // 737
    ".\\SOUND\\SH1.WAV", ".\\SOUND\\SH2.WAV", ".\\SOUND\\SH3.WAV",  // 741
    ".\\SOUND\\SC1B.WAV", ".\\SOUND\\SC2B.WAV", ".\\SOUND\\SC3B.WAV", ".\\SOUND\\SC4B.WAV",  // 744
    ".\\SOUND\\GW1.WAV", ".\\SOUND\\GW2.WAV", ".\\SOUND\\GW3.WAV", ".\\SOUND\\GW4.WAV",  // 748
    ".\\SOUND\\WS1.WAV", ".\\SOUND\\WS2.WAV", ".\\SOUND\\WS3.WAV", ".\\SOUND\\WS4.WAV",  // 752
    ".\\SOUND\\KM1.WAV", ".\\SOUND\\KM2.WAV",  // 756
    ".\\SOUND\\MK1.WAV",  // 758
    ".\\SOUND\\MK6.WAV",  // 759
    ".\\SOUND\\FL1.WAV", ".\\SOUND\\FL2.WAV",  // 760
    ".\\SOUND\\VM1.WAV", ".\\SOUND\\VM2.WAV", ".\\SOUND\\VM3.WAV",  // 762
    ".\\SOUND\\FR1.WAV", ".\\SOUND\\FR2.WAV",  // 765
    ".\\SOUND\\LF1.WAV", ".\\SOUND\\LF2.WAV",  // 767
    ".\\SOUND\\QB1.WAV", ".\\SOUND\\QB2.WAV",  // 769
    ".\\SOUND\\OLN1.WAV", ".\\SOUND\\OLN2.WAV", ".\\SOUND\\OLN3.WAV", ".\\SOUND\\OLN4.WAV", ".\\SOUND\\OLN5.WAV", ".\\SOUND\\OLN6.WAV", ".\\SOUND\\OLN7.WAV", ".\\SOUND\\OLN8.WAV", ".\\SOUND\\OLN9.WAV",  // 771
    ".\\SOUND\\GSPS1.WAV", ".\\SOUND\\GSPS2.WAV", ".\\SOUND\\GSPS3.WAV", ".\\SOUND\\GSPS4.WAV", ".\\SOUND\\GSPS5.WAV", ".\\SOUND\\GSPS6.WAV", ".\\SOUND\\GSPS7.WAV", ".\\SOUND\\GSPS8.WAV",  // 780
    ".\\SOUND\\UTP1.WAV", ".\\SOUND\\UTP2.WAV", ".\\SOUND\\UTP3.WAV", ".\\SOUND\\UTP4.WAV", ".\\SOUND\\UTP5.WAV", ".\\SOUND\\UTP6.WAV", ".\\SOUND\\UTP7.WAV", ".\\SOUND\\UTP8.WAV",  // 788
    ".\\SOUND\\TRN1.WAV", ".\\SOUND\\TRN2.WAV", ".\\SOUND\\TRN3.WAV", ".\\SOUND\\TRN4.WAV", ".\\SOUND\\TRN5.WAV", ".\\SOUND\\TRN6.WAV", ".\\SOUND\\TRN7.WAV", ".\\SOUND\\TRN8.WAV", ".\\SOUND\\TRN9.WAV", ".\\SOUND\\TRN10.WAV", ".\\SOUND\\TRN11.WAV", ".\\SOUND\\TRN12.WAV",  // 796
    ".\\SOUND\\BB61.WAV", ".\\SOUND\\BB62.WAV", ".\\SOUND\\BB63.WAV", ".\\SOUND\\BB64.WAV", ".\\SOUND\\BB65.WAV", ".\\SOUND\\BB66.WAV", ".\\SOUND\\BB67.WAV", ".\\SOUND\\BB68.WAV", ".\\SOUND\\BB69.WAV", ".\\SOUND\\BB70.WAV", ".\\SOUND\\BB71.WAV",  // 808
    ".\\SOUND\\FM1.WAV", ".\\SOUND\\FM2.WAV",  // 819
    ".\\SOUND\\PM1.WAV", ".\\SOUND\\PM2.WAV",  // 821
    ".\\SOUND\\WC1.WAV", ".\\SOUND\\WC2.WAV",  // 823
    ".\\SOUND\\AC1.WAV", ".\\SOUND\\AC2.WAV",  // 825
    ".\\SOUND\\WT1.WAV", ".\\SOUND\\WT2.WAV",  // 827
    ".\\SOUND\\WR1.WAV", ".\\SOUND\\WR2.WAV",  // 829
    ".\\SOUND\\BR1.WAV", ".\\SOUND\\BR2.WAV",  // 831
    ".\\SOUND\\MM1.WAV", ".\\SOUND\\MM2.WAV",  // 833
    ".\\SOUND\\PI1.WAV", ".\\SOUND\\PI2.WAV", ".\\SOUND\\PI3.WAV",  // 835
    ".\\SOUND\\HM1.WAV", ".\\SOUND\\HM2.WAV",  // 838
};

// Searches instead of indexing by nCode - 300, because the table is not strictly in code order:
// index 26 holds 327 and index 27 holds 326, so subtraction would swap Pirate's Cove and the Pawn
// Shop.
const LocationEntry* FindLocation(int nCode) {
    // The end row's code 0 stops the walk before it is compared, so asking for code 0 gives null
    // and not the end row with its null names. Without that row the loop would run past the array.
    for (const LocationEntry* p = LocationTable; p->nCode != 0; ++p) {
        // The 16-bit code is widened to int for the comparison, so an argument too large for 16
        // bits matches nothing: 65836, which is 65536 + 300, does not find the Aerie.
        if (p->nCode == nCode)
            return p;
    }
    return nullptr;
}

// Checks the arguments, picks the hero's table, then confirms that no end row lies at or before
// the wanted row. With the present tables rows 0..63 give a pointer and row 64 gives null, so a
// loop over a hero's 65 notes may pass its index directly but must expect null for the last one.
const ObjectiveEntry* GetObjective(int nHero, int nRow) {
    // Row 64 is let through on purpose of the bound: it is the end row, still inside the array of
    // 65, and the loop below turns it into null. Anything larger would read beyond the table.
    if (nHero < 0 || nHero > 1 || nRow < 0 || nRow > OBJECTIVE_ROWS)
        return nullptr;
    // Hero 0 is Tosk, as in the record's heroes array. GameInfo's bFirstHero runs the other way,
    // with 1 for Tosk, so passing that flag here would select the wrong table.
    const ObjectiveEntry* table = nHero == 0 ? ToskObjectiveTable : FenkObjectiveTable;
    // Looks at every row up to and including nRow, not just nRow itself, so a table that ended
    // early would also give null for the rows after its end row.
    for (int i = 0; i <= nRow; ++i) {
        if (table[i].nSet == 0)
            return nullptr;
    }
    return &table[nRow];
}

// Indexes directly, which holds only while ItemTable has one row for each id in ascending order
// without gaps. A found row can still have a null pszSound, as the Red Herring (215) does, so
// callers must test that field separately.
const ItemInfo* GetItemInfo(int nId) {
    // Also catches the id -1 of a default-constructed CItem, which would otherwise index before
    // the table.
    if (nId < ITEM_FIRST || nId > ITEM_LAST)
        return nullptr;
    // Id 215 gives index 15 and the last id, 233, gives index 33.
    return &ItemTable[nId - ITEM_FIRST];
}

// Compares the location column, since neither the clue number nor the row position can be derived
// from a location code: 319 is in row 0 and 301 in row 10.
const CluePlaceEntry* FindCluePlace(int nLocation) {
    // The reference matters: the address returned below must be that of the table's row, not of a
    // loop copy that ends with the iteration.
    for (const CluePlaceEntry& e : CluePlaceTable) {
        if (e.nLocation == nLocation)
            return &e;
    }
    return nullptr;
}

// The text returned is a path relative to the META directory, so the caller has to combine it with
// the data path or work from that directory before opening the file.
const char* GetNarration(int nNumber) {
    if (nNumber < NARRATION_FIRST || nNumber > NARRATION_LAST)
        return nullptr;
    // Number 702 gives index 2, the GL1 file, and 839 gives index 139, the last one.
    return NarrationTable[nNumber - NARRATION_FIRST];
}

/*
 * Keeps the table of mini-games, looks rows up by game code, and sets up the record a grand tour
 * starts from. GetMiniGame turns a code straight into a row index, so the rows must stay in code
 * order with no gaps. The shell's challenge code also reads the table directly and skips rows
 * without a library when the computer picks a game.
 */
#include "records/gameinfo.h"

#include <cstring>

// A null library keeps a game out of the challenge: the shell ends the challenge when such a code
// is chosen. The computer's pick covers rows 0 to 25, which leaves out the Challenge row and the
// closing row of zeros.
MiniGameEntry MiniGameTable[MINIGAME_TABLE_ROWS] = {
    {110, REWARD_NONE, "Anagrams", nullptr, nullptr, nullptr, 0},
    {111, REWARD_CLUE, "Fletchmoor", "..\\flmr", "tkfflmr.dll", "RunFlmr", 0},
    {112, REWARD_CLUE, "Fragmory", "..\\fragmory", "tkffrgm.dll", "RunFrgm", 0},
    {113, REWARD_ITEM, "Combrelle", "..\\cmbr", "tkfcmbr.dll", "RunCmbr", 0},
    {114, REWARD_ITEM, "Shoalwar", "..\\shoal", "tkfshoal.dll", "RunShoal", 0},
    {115, REWARD_CROWNS, "Sweepling", "..\\sweepl", "tkfswpl.dll", "RunSwpl", 0},
    {116, REWARD_CROWNS, "Cryptograms", "..\\crypt", "tkfcrypt.dll", "RunCrypt", 0},
    {117, REWARD_CROWNS, "Thwackaroo", "..\\twk", "tkftwk.dll", "RunTWK", 0},
    {118, REWARD_CLUE, "Quibberly", nullptr, nullptr, nullptr, 0},
    {119, REWARD_CROWNS, "Vrim", "..\\vrim", "tkfvrim.dll", "RunVrim", 0},
    {120, REWARD_CLUE, "Tambrel", "..\\tamb", "tkftamb.dll", "RunTamb", 0},
    {121, REWARD_CLUE, "Life", "..\\life", "tkflife.dll", "RunLife", 0},
    {122, REWARD_CLUE, "Mankala", "..\\mankala", "tkfmank.dll", "RunMank", 0},
    {123, REWARD_ITEM, "Grimbleward", "..\\mazekruv", "tkfmaze.dll", "RunMaze", 0},
    {124, REWARD_CLUE, "Vlomarin", "..\\vloma", "tkfvlom.dll", "RunVlom", 0},
    {125, REWARD_ITEM, "Scur-Vel", "..\\scurvel", "tkfscrv.dll", "RunScurvel", 0},
    {126, REWARD_CROWNS, "Glemmick", "..\\glemmi", "tkfglmk.dll", "RunGlemmi", 0},
    {127, REWARD_NONE, "Pinball", nullptr, nullptr, nullptr, 0},
    {128, REWARD_ITEM, "Riddles", "..\\riddles", "tkfridl.dll", "RunRidl", 0},
    {129, REWARD_NONE, "Roulette", nullptr, nullptr, nullptr, 0},
    {130, REWARD_NONE, "Jangleport", nullptr, nullptr, nullptr, 0},
    {131, REWARD_NONE, "Plinketta", nullptr, nullptr, nullptr, 0},
    {132, REWARD_CROWNS, "WEXOMBLE", "..\\qzv", "tkfwxq.dll", "RunWXQ", 0},
    {133, REWARD_NONE, "Trivia", nullptr, nullptr, nullptr, 0},
    {134, REWARD_CROWNS, "Video Poker", "..\\poker", "tkfpkr.dll", "RunPoker", 0},
    {135, REWARD_ITEM, "Word Search", "..\\wordsrch", "tkfws.dll", "RunWordSearch", 0},
    // The challenge is never launched through its library columns.
    {136, REWARD_CHALLENGE, "Challenge", ".", "tkfzm.dll", "RunZoom", 0},
    {0, 0, nullptr, nullptr, nullptr, nullptr, 0},
};

MiniGameEntry* GetMiniGame(int nCode) {
    if (nCode < GAME_CODE_FIRST || nCode > GAME_CODE_LAST)
        return nullptr;
    // Row 0 holds code 110, so with that as the first code 113 gives index 3, Combrelle. The
    // pointer is into the shared table and must not be deleted.
    return &MiniGameTable[nCode - GAME_CODE_FIRST];
}

void InitGrandTourRecord(GrandTourRecord* pRecord, BOOL bMusic, BOOL bSoundEffects) {
    if (pRecord == nullptr)
        return;
    // Clears the fields not named below too, so a reused record carries nothing over.
    std::memset(pRecord, 0, sizeof(*pRecord));
    pRecord->nToskSkillLevel = 0;
    pRecord->nFenkSkillLevel = -1;
    pRecord->bPlayingTosk = 1;
    // Any nonzero BOOL becomes exactly 1, and gameInfo copies these two fields so the settings
    // agree.
    pRecord->bPlayMusic = bMusic ? 1 : 0;
    pRecord->bPlayFX = bSoundEffects ? 1 : 0;
    pRecord->gameInfo.lMoney = 0;
    pRecord->gameInfo.lResult = 0;
    pRecord->gameInfo.nSkill = 0;
    pRecord->gameInfo.bEffectsOn = pRecord->bPlayFX;
    pRecord->gameInfo.bMusicOn = pRecord->bPlayMusic;
    pRecord->gameInfo.bInSeries = 1;
    pRecord->gameInfo.bFirstHero = 1;
}

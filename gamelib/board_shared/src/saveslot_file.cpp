// The saved games file: whole slots in and out, descriptions, creation.
#include "saveslot_file.h"

#include <cstring>

#include "gamelib/gameutil.h"

namespace {

// Closes the file on every return path; a failed fopen leaves null, which is skipped.
struct FileCloser {
    FILE* f;
    ~FileCloser() {
        if (f) std::fclose(f);
    }
};

// Overwrites every slot from nFirst to the last. The first failure ends the loop, leaving the
// slots already written in place.
int write_empty_slots(FILE* f, int nFirst) {
    SaveSlot empty;
    EmptySlot(&empty);
    uint8_t bytes[SAVE_SLOT_SIZE];
    for (int n = nFirst; n < SAVE_SLOT_COUNT; ++n) {
        EncodeSlot(empty, bytes);
        if (int err = WriteSlot(f, n, bytes)) return err;
    }
    return ERR_NONE;
}

}  // namespace

// Scrambles the caller's buffer in place and restores it even after a failed write, so the caller
// can go on using its plain bytes. The flush brings a full disk to light here, since FileCloser
// ignores the result of fclose.
int WriteSlot(FILE* pFile, int nSlot, uint8_t* pBytes) {
    ScrambleBuffer(pBytes, SAVE_SLOT_SIZE);
    int err = ERR_NONE;
    if (std::fseek(pFile, (long)nSlot * SAVE_SLOT_SIZE, SEEK_SET) != 0)
        err = ERR_FSEEK;
    else if (std::fwrite(pBytes, 1, SAVE_SLOT_SIZE, pFile) != (size_t)SAVE_SLOT_SIZE || std::fflush(pFile) != 0)
        err = ERR_FWRITE;
    UnscrambleBuffer(pBytes, SAVE_SLOT_SIZE);
    return err;
}

// On an error the buffer is not unscrambled and must not be decoded.
int ReadSlot(FILE* pFile, int nSlot, uint8_t* pBytes) {
    if (std::fseek(pFile, (long)nSlot * SAVE_SLOT_SIZE, SEEK_SET) != 0) return ERR_FSEEK;
    if (std::fread(pBytes, 1, SAVE_SLOT_SIZE, pFile) != (size_t)SAVE_SLOT_SIZE) return ERR_FREAD;
    UnscrambleBuffer(pBytes, SAVE_SLOT_SIZE);
    return ERR_NONE;
}

int ReadSlotDescriptions(const char* pszPath, char aszDescriptions[SAVE_SLOT_COUNT][SLOT_TEXT_SIZE],
                         int abInUse[SAVE_SLOT_COUNT]) {
    // Cleared before anything can fail, so the caller has a valid list after any error; slots read
    // before a failure stay listed.
    for (int n = 0; n < SAVE_SLOT_COUNT; ++n) {
        aszDescriptions[n][0] = 0;
        abInUse[n] = 0;
    }
    if (!FileExists(pszPath)) {
        AppendToLog("ERROR.LOG", "%s not found.  Can't restore game.", pszPath);
        return ERR_FFIND;
    }
    FileCloser file{std::fopen(pszPath, "rb")};
    if (!file.f) return ERR_FOPEN;
    uint8_t bytes[SAVE_SLOT_SIZE];
    for (int n = 0; n < SAVE_SLOT_COUNT; ++n) {
        if (int err = ReadSlot(file.f, n, bytes)) return err;
        SaveSlot slot;
        DecodeSlot(bytes, &slot);
        // Only the header is checked, so a slot with a damaged body still appears here and is
        // refused by LoadSlot.
        if (!slot.bInUse || CheckSlotHeader(slot) != SLOT_ERR_NONE) continue;
        abInUse[n] = 1;
        // The stored text may lack a terminator, so the last byte is set rather than copied.
        std::memcpy(aszDescriptions[n], slot.szDescription, SLOT_TEXT_SIZE - 1);
        aszDescriptions[n][SLOT_TEXT_SIZE - 1] = 0;
    }
    return ERR_NONE;
}

int CreateSaveFile(const char* pszPath) {
    FileCloser file{std::fopen(pszPath, "wb")};
    if (!file.f) return ERR_FOPEN;
    return write_empty_slots(file.f, 0);
}

// Leaves a full-sized file alone and fills up a short one.
int PrepareSaveFile(const char* pszPath) {
    if (!FileExists(pszPath)) return CreateSaveFile(pszPath);
    long size = -1;
    if (FILE* f = std::fopen(pszPath, "rb")) {
        if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
        std::fclose(f);
    }
    if (size < 0) return ERR_FSEEK;
    if (size >= SAVE_FILE_SIZE) return ERR_NONE;
    // This mode keeps the existing contents, where "wb" would empty the file. The division rounds
    // down: a file of two and a half slots keeps slots 0 and 1, and slot 2 is rewritten as empty.
    FileCloser file{std::fopen(pszPath, "r+b")};
    if (!file.f) return ERR_FOPEN;
    return write_empty_slots(file.f, (int)(size / SAVE_SLOT_SIZE));
}

// pSlot is overwritten before CheckSlot judges it, so its contents count only on success.
int LoadSlot(const char* pszPath, int nSlot, SaveSlot* pSlot) {
    if (nSlot < 0 || nSlot >= SAVE_SLOT_COUNT) return ERR_FSEEK;
    FileCloser file{std::fopen(pszPath, "rb")};
    if (!file.f) return ERR_FOPEN;
    uint8_t bytes[SAVE_SLOT_SIZE];
    if (int err = ReadSlot(file.f, nSlot, bytes)) return err;
    DecodeSlot(bytes, pSlot);
    return CheckSlot(*pSlot);
}

// The file must already exist, which PrepareSaveFile sees to.
int StoreSlot(const char* pszPath, int nSlot, uint8_t* pBytes) {
    if (nSlot < 0 || nSlot >= SAVE_SLOT_COUNT) return ERR_FSEEK;
    FileCloser file{std::fopen(pszPath, "r+b")};
    if (!file.f) return ERR_FOPEN;
    return WriteSlot(file.f, nSlot, pBytes);
}

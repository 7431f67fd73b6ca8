// The pictures of the mankala board: which file shows a hole for its count
// (or the crab's sign for its frame), with random variants. Header-only, so
// that the data recipe draws exactly the files the game asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Picture ids of the screen objects.
enum : int16_t {
    MNK_PIC_BACKGROUND = 200,
    MNK_PIC_SHELL = 201,
    MNK_PIC_PIT = 202,
    MNK_PIC_CRABSTORE = 203,
    MNK_PIC_PLAYERSTORE = 204,
    MNK_PIC_CRAB = 205,  // frame 1 the crab, 2..6 its signs
    MNK_PIC_HAND = 206,
    MNK_PIC_SCROLL = 207,
};
// Counts above a hole's limit show its many-shells picture.
constexpr int kMnkPitLimit = 8;
constexpr int kMnkStoreLimit = 22;
constexpr int kMnkHandLimit = 32767;
// The crab's sign frames.
enum : int16_t {
    MNK_SIGN_NONE = 0,
    MNK_SIGN_CRAB = 1,
    MNK_SIGN_CRAB_MOVES = 2,
    MNK_SIGN_PLAYER_MOVES = 3,
    MNK_SIGN_TIE = 4,
    MNK_SIGN_CRAB_WINS = 5,
    MNK_SIGN_PLAYER_WINS = 6,
};

struct MnkPictureRow {
    int16_t nId;
    int16_t nLimit;     // -1: any count
    int16_t nVariants;  // 0: no picture
    const char* pszFormat;  // null: as the row before
    bool bCountFirst;   // the format takes (count, variant), else (variant, variant)
    bool bTransparent;
};

// In lookup order.
inline constexpr MnkPictureRow kMnkPictures[] = {
    {MNK_PIC_BACKGROUND, -1, 1, "mankala.bmp", false, false},
    {MNK_PIC_SCROLL, -1, 1, "scrollup.bmp", false, true},
    {MNK_PIC_SHELL, -1, 4, "mans%d.bmp", false, true},
    {MNK_PIC_PIT, 0, 1, "manp%d%d.bmp", true, true},
    {MNK_PIC_PIT, 1, 4, nullptr, true, true},
    {MNK_PIC_PIT, 2, 6, nullptr, true, true},
    {MNK_PIC_PIT, 3, 8, nullptr, true, true},
    {MNK_PIC_PIT, 4, 8, nullptr, true, true},
    {MNK_PIC_PIT, 5, 5, nullptr, true, true},
    {MNK_PIC_PIT, 6, 4, nullptr, true, true},
    {MNK_PIC_PIT, 7, 4, nullptr, true, true},
    {MNK_PIC_PIT, 8, 4, nullptr, true, true},
    {MNK_PIC_PIT, -1, 2, "manpm%d.bmp", false, true},
    {MNK_PIC_CRABSTORE, 22, 1, "manl%02d.bmp", true, true},
    {MNK_PIC_CRABSTORE, -1, 1, "manlm.bmp", false, true},
    {MNK_PIC_PLAYERSTORE, 22, 1, "manr%02d.bmp", true, true},
    {MNK_PIC_PLAYERSTORE, -1, 1, "manrm.bmp", false, true},
    {MNK_PIC_HAND, -1, 0, nullptr, false, true},
    {MNK_PIC_CRAB, 1, 1, "mancrab.bmp", false, false},
    {MNK_PIC_CRAB, 2, 1, "mancm.bmp", false, true},
    {MNK_PIC_CRAB, 3, 1, "mancy.bmp", false, true},
    {MNK_PIC_CRAB, 4, 1, "manctie.bmp", false, true},
    {MNK_PIC_CRAB, 5, 1, "manciwin.bmp", false, true},
    {MNK_PIC_CRAB, 6, 1, "mancuwin.bmp", false, true},
};
inline constexpr size_t kMnkPictureRows = sizeof kMnkPictures / sizeof kMnkPictures[0];

// The row a picture takes for a count (or a sign's frame): the first of its
// id whose limit is -1 or not below the count. Null for an unknown id.
inline const MnkPictureRow* FindMnkPicture(int nId, int nCount) {
    for (const MnkPictureRow& row : kMnkPictures)
        if (row.nId == nId && (row.nLimit == -1 || row.nLimit >= nCount)) return &row;
    return nullptr;
}

// The count a hole's picture shows: the count, or limit + 1 above the limit.
inline int MnkShownCount(int nCount, int nLimit) { return nCount > nLimit ? nLimit + 1 : nCount; }

// The file name in the art folder for the count and the variant 1..n, e.g.
// "manp34.bmp"; FALSE (and an empty name) when the row gives no picture.
inline bool MnkPictureFile(int nId, int nCount, int nVariant, char* buffer, size_t size) {
    if (size) buffer[0] = '\0';
    const MnkPictureRow* row = FindMnkPicture(nId, nCount);
    if (!row || row->nVariants == 0) return false;
    const char* format = row->pszFormat;
    for (const MnkPictureRow* r = row; !format && r > kMnkPictures; --r) format = r[-1].pszFormat;
    if (!format) return false;
    if (row->bCountFirst)
        std::snprintf(buffer, size, format, nCount, nVariant);
    else
        std::snprintf(buffer, size, format, nVariant, nVariant);
    return true;
}

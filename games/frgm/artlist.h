// The list of pictures "artfiles.dat" and the choice of the next picture.
// The list is a text file beside the game: its first line is the number of
// pictures n, each further line the file name of one picture in ".\art\".
// The reader works on the file's bytes alone, so it is fuzzed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace frgm {

constexpr const char kArtListFile[] = "artfiles.dat";
constexpr int kCountChars = 4;  // the first line is read as at most 4 characters
constexpr int kNameChars = 19;  // a name is read as at most 19 characters

struct ArtList {
    int nCount = 0;                  // the first line's number, 1..9999
    std::vector<std::string> names;  // the names that follow, at most nCount
};

// Reads the list from its bytes. Answers false when the first line is not a
// positive number (a list that cannot be used, like one that cannot be
// opened). Names lose their line ends (CR LF or LF) and anything past their
// 19th character; at most nCount names are kept. Reads nothing outside
// data[0, size).
bool ReadArtList(const uint8_t* data, size_t size, ArtList* out);

// A name that stays inside the picture folder: not empty, no folder
// separator, no drive and no "..". Any other name is treated as a picture
// that cannot be read.
bool IsSafeArtName(const std::string& name);

// The picture for the next game, 1..n: rnd() mod n + 1, drawn again while it
// equals the previous game's (0 for none) when n > 1.
int ChooseArt(int nCount, int nPrevious, int (*rnd)());

// The name of picture k (1-based) as the game reads it: the k-th name, or the
// last one when the file ends sooner; empty when the list holds no name.
std::string ArtName(const ArtList& list, int k);

// The path of a picture: ".\art\" + name.
std::string ArtPath(const std::string& name);

}  // namespace frgm

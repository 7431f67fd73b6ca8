// LZEXPAND: reading files that may be compressed ("SZDD" files of the
// classic compressor) as if they were plain. A plain file reads as it is.
#pragma once

#include "win16/kernel.h"

#define LZERROR_BADINHANDLE (-1)
#define LZERROR_BADOUTHANDLE (-2)
#define LZERROR_READ (-3)
#define LZERROR_WRITE (-4)
#define LZERROR_GLOBALLOC (-5)
#define LZERROR_GLOBLOCK (-6)
#define LZERROR_BADVALUE (-7)
#define LZERROR_UNKNOWNALG (-8)

// Opens `name` (DOS path) with OF_READ; OF_EXIST only tests; answers a
// handle >= 0 or an LZERROR_ code / -1. `of` may be NULL.
HFILE LZOpenFile(LPCSTR name, OFSTRUCT* of, UINT mode);
// Takes over a handle from OpenFile/_lopen: answers an LZ handle (the file
// is decoded when it is compressed), or an LZERROR_ code.
HFILE LZInit(HFILE file);
// Position in the expanded data; origin 0 start, 1 current, 2 end.
LONG LZSeek(HFILE file, LONG offset, int origin);
// Bytes of expanded data read, or an LZERROR_ code (corrupt or truncated
// data gives LZERROR_READ).
int LZRead(HFILE file, LPSTR buffer, int count);
void LZClose(HFILE file);
// Expands the whole of `source` into `dest` (handles from OpenFile/_lopen
// and _lcreat); answers the bytes written or an LZERROR_ code.
LONG LZCopy(HFILE source, HFILE dest);

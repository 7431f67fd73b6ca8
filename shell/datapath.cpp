// Where things are: the program directory (and whether it can be written),
// the data tree \TOSKFENK\META on some drive, and the game directories
// beside META. Every load of a library, picture, sound or video is relative
// to the current directory, so these make the right one current first.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "shell.h"
#include "win16/dos.h"

namespace {

const char kMeta[] = "Meta";

void copy_path(char* dst, const char* src) {
    std::snprintf(dst, 256, "%s", src);
}

void build_data_path() {
    std::snprintf(g_shell.szDataPath, sizeof g_shell.szDataPath, "%c:\\TOSKFENK\\META", g_shell.cDataLetter);
}

// The drive letter stored in [Meta] CDROMDrive, 0 when there is none. Only
// the first character counts, and only when it is a drive letter.
char stored_drive_letter() {
    CString s = AfxGetApp()->GetProfileString(kMeta, "CDROMDrive", "");
    const char* p = s;
    if (!p || !std::isalpha((unsigned char)p[0])) return 0;
    return (char)std::toupper((unsigned char)p[0]);
}

}  // namespace

int ReadInstallCode() { return (int)(int16_t)AfxGetApp()->GetProfileInt(kMeta, "InstallCode", 0); }

// stat the path, change to its drive, chdir to it.
BOOL MakeDirectoryCurrent(const char* pszPath) {
    struct stat st;
    if (!pszPath || !pszPath[0] || stat(pszPath, &st) != 0) return FALSE;
    if (_chdrive((int)st.st_dev + 1) != 0) return FALSE;
    return chdir(pszPath) == 0;
}

BOOL MakeProgramDirectoryCurrent() { return MakeDirectoryCurrent(g_shell.szProgramDir); }

BOOL FindProgramDirectory() {
    char buf[256] = {};
    if (GetModuleFileName(g_shell.hInstance, buf, sizeof buf) > 0) {
        for (int i = (int)std::strlen(buf) - 1; i >= 2; --i) {
            if (buf[i] != '\\') continue;
            if (i == 2)
                buf[3] = '\0';  // a drive's root keeps its backslash
            else
                buf[i] = '\0';
            break;
        }
    } else if (!_getdcwd(0, buf, sizeof buf)) {
        std::strcpy(buf, "c:\\");
        buf[0] = (char)('A' + _getdrive() - 1);
    }
    copy_path(g_shell.szProgramDir, buf);
    MakeProgramDirectoryCurrent();

    g_shell.bProgramDirReadOnly = 0;
    FILE* f = std::fopen("TOSKFENK.TST", "w");
    if (!f) {
        g_shell.bProgramDirReadOnly = 1;
    } else {
        std::fclose(f);
        std::remove("TOSKFENK.TST");
    }
    return g_shell.bProgramDirReadOnly;
}

BOOL MakeDataPathCurrent() {
    g_shell.bDataDiscFound = 0;
    if (!MakeDirectoryCurrent(g_shell.szDataPath)) return FALSE;
    g_shell.bDataDiscFound = 1;
    return TRUE;
}

BOOL ScanForDataDisc() {
    BOOL found = FALSE;
    unsigned long mapped = _getdrives();
    for (int n = 0; n < 26 && !found; ++n) {
        if (!(mapped & (1UL << n))) continue;  // an absent drive
        char path[32];
        std::snprintf(path, sizeof path, "%c:\\TOSKFENK\\META", 'A' + n);
        if (access(path, 0) != 0) continue;
        if (_chdrive(n + 1) != 0) continue;
        if (chdir(path) != 0) continue;
        if (chdir("..\\VIDEO") != 0) continue;
        g_shell.cDataLetter = (char)('A' + n);
        char letter[2] = {g_shell.cDataLetter, '\0'};
        AfxGetApp()->WriteProfileString(kMeta, "CDROMDrive", letter);
        found = TRUE;
    }
    MakeProgramDirectoryCurrent();
    return found;
}

BOOL FindDataDisc() {
    g_shell.cDataLetter = stored_drive_letter();
    if (!g_shell.cDataLetter) {
        if (g_shell.bProgramDirReadOnly)
            g_shell.cDataLetter = (char)std::toupper((unsigned char)g_shell.szProgramDir[0]);
        else if (!ScanForDataDisc())
            return FALSE;
    }
    build_data_path();
    if (!MakeDataPathCurrent()) {
        g_shell.cDataLetter = 0;
        if (!ScanForDataDisc()) return FALSE;
        build_data_path();
        if (!MakeDataPathCurrent()) {
            g_shell.cDataLetter = 0;
            return FALSE;
        }
    }
    g_shell.bDataOnOtherDrive =
        std::toupper((unsigned char)g_shell.szProgramDir[0]) != std::toupper((unsigned char)g_shell.cDataLetter);
    return TRUE;
}

BOOL MakeGameDirectoryCurrent(int nRow) {
    if (nRow < 0 || nRow >= MINIGAME_TABLE_ROWS) return FALSE;
    const char* dir = MiniGameTable[nRow].pszDirectory;
    int code = ReadInstallCode();
    bool from_program_dir = code == 4 && nRow != 2 && nRow != 5 && nRow != 18;
    if (from_program_dir) {
        if (!MakeProgramDirectoryCurrent()) return FALSE;
    } else {
        // Every other install code takes the game from the data tree: a
        // library is never loaded from whatever directory happens to be
        // current.
        if (!g_shell.bDataDiscFound && !FindDataDisc()) return FALSE;
        if (!MakeDataPathCurrent()) return FALSE;
    }
    return dir && MakeDirectoryCurrent(dir);
}

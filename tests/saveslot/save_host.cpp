// save_host: runs the board game's save (the save dialog and the write) on
// a new game's record, as the board's options menu would, and writes the
// outcome to the trace. Words: progdir=<DOS path> (the record's program
// directory), dir=<DOS path> (current while it runs: the dialog's art and
// ERROR.LOG). Trace note: "save_host saved=<0|1> changed=<bChanged>".
#include <cctype>
#include <cstdio>
#include <string>

#include "board/savegame.h"
#include "records/gamerecord.h"
#include "shell.h"
#include "win16.h"

namespace {

std::string Word(const std::string& line, const std::string& key) {
    size_t at = (" " + line).find(" " + key + "=");
    if (at == std::string::npos) return "";
    size_t from = at + key.size() + 1, end = line.find(' ', from);
    return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
    std::string line = lpCmdLine ? lpCmdLine : "";
    static CGameRecord record{};
    NewGameSettings settings;
    std::string progdir = Word(line, "progdir");
    settings.pszProgramDir = progdir.c_str();
    BuildNewGame(&record, settings);
    record.nGoalLocation = 310;
    record.bChanged = 1;

    std::string dir = Word(line, "dir");
    if (!dir.empty()) {
        if (dir.size() > 1 && dir[1] == ':') _chdrive(std::toupper((unsigned char)dir[0]) - 'A' + 1);
        if (chdir(dir.c_str()) != 0) return 12;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "SaveHost";
    RegisterClass(&wc);
    HWND hWnd = CreateWindow("SaveHost", "Save host", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, hInstance, nullptr);
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);
    BOOL saved = SaveGame("TOSKFENK.SAV", &record, nullptr, CWnd::FromHandle(hWnd));
    char note[64];
    std::snprintf(note, sizeof note, "save_host saved=%d changed=%d", saved ? 1 : 0, record.bChanged);
    OutputDebugString(note);
    DestroyWindow(hWnd);
    record.ReleaseObjects();
    return 0;
}

// A small program for the end-to-end tests of the library's dialogs: a
// striped game window in its own palette that runs one dialog, named on the
// command line, and writes what came back to "result.txt".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "classlib.h"
#include "dialoghost.h"
#include "gamelib/gamemenu.h"
#include "gamelib/notice.h"
#include "records/gameinfo.h"
#include "gamelib/rules.h"
#include "gamelib/sound.h"
#include "gamelib/soundsettings.h"
#include "widenotice.h"

namespace {

// Runs one dialog per process and records how it came out. WinMain keeps the command line, builds
// the palette and hands RunDialogHost two functions: paint_stripes for the background and
// run_command for the dialog itself. Neither is passed the palette, the main window or the
// command, so these are shared as globals. run_command picks a branch by the start of the command
// and appends one or two lines to the result file.
CWnd g_main;
CPalette g_palette;
std::string g_command;
int g_optionsCalls = 0;

// Stripe colours of the game window, then the scroll art's colours.
const PALETTEENTRY kColours[] = {
    {200, 30, 30, 0},  {30, 160, 40, 0},  {40, 60, 200, 0},  {230, 210, 40, 0},
    {255, 255, 255, 0}, {199, 167, 139, 0}, {223, 199, 175, 0}, {155, 123, 95, 0},
    {51, 31, 19, 0},   {155, 139, 123, 0}, {83, 59, 51, 0},   {99, 15, 7, 0},
    {0, 0, 0, 0},      {128, 128, 128, 0}, {64, 64, 64, 0},   {120, 80, 40, 0},
};

// The order of kColours fixes the palette indexes: entries 0 to 3 are the stripe colours that
// paint_stripes asks for. The buffer holds the header plus room for n entries, zeroed first.
void make_palette() {
    const int n = (int)(sizeof kColours / sizeof kColours[0]);
    std::string buf(sizeof(LOGPALETTE) + n * sizeof(PALETTEENTRY), '\0');
    LOGPALETTE* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = (WORD)n;
    for (int i = 0; i < n; ++i) lp->palPalEntry[i] = kColours[i];
    g_palette.CreatePalette(lp);
}

// Appends, so the two lines of the menu command both stay in the file. The format may use up to
// three %d; fprintf ignores arguments left over. If the file cannot be opened, nothing is written.
void write_result(const char* fmt, int a, int b = 0, int c = 0) {
    if (FILE* f = std::fopen("result.txt", "a")) {
        std::fprintf(f, fmt, a, b, c);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

void options_callback(CWnd*) { ++g_optionsCalls; }

// Commands match by prefix, so a longer word must be tested before its shorter start: "notice1"
// before "notice", "rulesnone" and "rulesbig" before "rules". An unknown command writes no line.
void run_command() {
    const char* cmd = g_command.c_str();
    if (std::strncmp(cmd, "notice1", 7) == 0) {
        CNoticeDialog box(&g_main, &g_palette, "Only one line", nullptr);
        write_result("notice done=%d", 1);
    } else if (std::strncmp(cmd, "notice", 6) == 0) {
        CNoticeDialog box(&g_main, &g_palette, "Well done!", "You found them all.");
        write_result("notice done=%d", 1);
    } else if (std::strncmp(cmd, "wide", 4) == 0) {
        CWideNoticeDialog box(&g_main, &g_palette, "&OK", "The first line", nullptr, nullptr);
        write_result("wide result=%d", box.DoModal());
    } else if (std::strncmp(cmd, "menu", 4) == 0) {
        // Base 0 takes decimal, hex or octal after the word: "menu 0x13" gives 19, and "menu"
        // alone gives 0.
        UINT flags = (UINT)std::strtoul(cmd + 4, nullptr, 0);
        GameInfo info{};
        info.bMusicOn = 5;
        info.bEffectsOn = 5;
        CGameMenu menu(&g_main, &g_palette, flags, options_callback, "RULES.TXT", nullptr, &info);
        int r = menu.DoModal();
        write_result("menu result=%d music=%d effects=%d", r, info.bMusicOn, info.bEffectsOn);
        write_result("options calls=%d", g_optionsCalls);
    } else if (std::strncmp(cmd, "audio", 5) == 0) {
        CSoundSettingsDialog dlg(&g_main, &g_palette);
        write_result("audio done=%d", 1);
    } else if (std::strncmp(cmd, "rulesnone", 9) == 0) {
        CRulesScroll rules(&g_main, "NOFILE.TXT", &g_palette, nullptr);
        write_result("rules result=%d", rules.DoModal());
    } else if (std::strncmp(cmd, "rulesbig", 8) == 0) {
        CRulesScroll rules(&g_main, "BIG.TXT", &g_palette, nullptr);
        int r = rules.DoModal();
        write_result("rules result=%d page=%d last=%d", r, rules.GetPage(), rules.IsLastPage());
    } else if (std::strncmp(cmd, "rules", 5) == 0) {
        CRulesScroll rules(&g_main, "RULES.TXT", &g_palette, "NARRATE.WAV");
        int r = rules.DoModal();
        write_result("rules result=%d page=%d simple=%d", r, rules.GetPage(), rules.IsSimple());
    } else if (std::strncmp(cmd, "units", 5) == 0) {
        LONG u = GetDialogBaseUnits();
        write_result("units x=%d y=%d", LOWORD(u), HIWORD(u));
    }
}

// Diagonal stripes of four colours: any pixel left wrong shows.
void paint_stripes(HDC dc) {
    // Cells of 8 by 8 pixels; the one at x=8, y=16 gets colour (24 / 8) % 4 = 3. A brush lives for
    // one cell, so the 4800 cells do not pile up GDI objects.
    for (int y = 0; y < 480; y += 8)
        for (int x = 0; x < 640; x += 8) {
            HBRUSH b = CreateSolidBrush(PALETTEINDEX(((x + y) / 8) % 4));
            RECT r{x, y, x + 8, y + 8};
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
}

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
    g_command = lpCmdLine ? lpCmdLine : "";
    make_palette();
    tkftest::DialogHost host;
    host.palette = &g_palette;
    host.paint = paint_stripes;
    host.command = run_command;
    return tkftest::RunDialogHost(hInstance, nCmdShow, "G2Main", "Game", g_main, host);
}

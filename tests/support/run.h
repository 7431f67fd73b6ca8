// Running a program headless in a fresh folder: the script, the drive map
// and the platform's settings, then its exit status and trace.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "trace.h"

namespace tkftest {

namespace fs = std::filesystem;

std::string Env(const char* name);
// Where the build put the programs and libraries (TKF_TEST_BIN), the
// generated data disc (TKF_TEST_DISC) and the test programs (this test's
// own folder).
fs::path ProgramDir();
fs::path DiscDir();
fs::path TestBinDir();
std::string ReadFile(const fs::path& file);
// A DOS-style relative path (".\ART\X.BMP", "..\VIDEO\Y.AVI") from a host
// folder, each part matched without regard to case as the DOS layer does;
// an empty path when a part is missing.
fs::path ResolveDos(const fs::path& dir, const std::string& dos);
void WriteFile(const fs::path& file, const std::string& text);

// A folder of its own for one test (under the system's temporary folder,
// named after the test), emptied at the start and removed at the end unless
// the test failed or TKF_KEEP_RUNS=1 is set.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& Path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

struct Run {
    fs::path program;               // the program to start
    std::vector<std::string> args;  // its command line, word by word
    std::string script;             // the headless script (may be empty)
    std::map<char, fs::path> drives;  // the drive map; none: the platform's default
    int seed = 7;
    int safetyStop = 20;            // virtual seconds after the script is used up
    std::map<std::string, std::string> env;  // more settings
};

struct RunResult {
    int status = -1;  // the exit status (-1: killed)
    fs::path dir;
    Trace trace;
    // A file the run wrote, by name in its folder.
    std::string File(const std::string& name) const { return ReadFile(dir / name); }
};

// Runs the program in `dir` (created when missing) with the script in
// script.txt, the trace in trace.txt and the settings folder `dir`.
RunResult RunHeadless(const fs::path& dir, const Run& run);

// game_host running a library of the program directory (C:\BIN) with its
// entry in a DOS folder (D:\TOSKFENK\<game>); `args` are more of
// game_host's words separated by blanks ("series=1 music=0"), a later word
// taking the place of an earlier one. The folder `dir` is emptied first;
// a non-empty `ini` is the settings folder's TOSKFENK.INI then; `drives`,
// when given, is the run's drive map (a test's own copy of the disc on D).
RunResult RunGameHost(const fs::path& dir, const std::string& lib, const std::string& entry,
                      const std::string& gameDir, const std::string& args, const std::string& script,
                      const std::string& ini = "", const std::map<char, fs::path>& drives = {});

// TOSKFENK itself in `dir` with install code 2 (the pickers from the
// program directory), headless.
RunResult RunFrontEnd(const fs::path& dir, const std::string& script,
                      const std::map<std::string, std::string>& env = {});

// What a player does to reach a game from TOSKFENK's main menu: after the
// opening videos, "Play Mini-Games Stand-Alone", a click on the zoom map's
// spot at (x, y), then `inGame` (which must end the game), and from the map
// that comes back Escape to the main menu and Quit.
std::string ZoomMapRoundTrip(int x, int y, const std::string& inGame);

// The game of that code, module and entry came from the zoom map, made its
// window with that title, met each of `during` in order, ended with result
// 0, was freed, and the zoom map came back. Empty when all of it is in the
// trace; else the first step missing.
struct Step {
    std::string name;
    std::vector<std::pair<std::string, std::string>> fields;
};
std::string CheckZoomMapRoundTrip(const Trace& trace, int code, const std::string& module, const std::string& entry,
                                  const std::string& title, const std::vector<Step>& during = {});

// The words of a text, split at its spaces ("series=1 music=0").
std::vector<std::string> Words(const std::string& text);

// game_host running one library, for runs that need more than RunGameHost
// (other drives, no folder, a longer safety stop): its module name (a DOS
// path), its entry, the game's folder (none when empty) and more of
// game_host's words. The caller adds the script, drives and the rest.
Run GameHostRun(const std::string& lib, const std::string& entry, const std::string& dir,
                const std::string& words = "");

// A close that comes while one of a game's modal loops runs (its menu, its
// rules scroll, a box) must wait until that loop is over: the game then
// ends once, after it. One case of the test: game_host's words (with
// "close=MS" for a posted close), the loop's dialog template, and the script
// of the first showing to its end; the game is shown twice, so the front end
// is seen to go on.
struct CloseDuringModal {
    std::string name;
    std::string args;
    std::string dialog;
    std::string first;
    std::string second = "wait 1500\n";  // the second showing, to its end
};
// The case's game_host words and script.
std::string CloseDuringModalArgs(const CloseDuringModal& c);
std::string CloseDuringModalScript(const CloseDuringModal& c);
// The trace of such a run: the loop showed and ended, then the game told its
// parent (result 0) and was freed, loaded again and told its end again;
// two ends and two results in all, two windows of that title made and
// destroyed, no window left. Empty when so; else what is wrong.
std::string CheckClosedOnceAfterModal(const Trace& trace, const CloseDuringModal& c, const std::string& module,
                                      const std::string& title);
// One showing whose posted close ("close=MS") came while the dialog was up:
// the close was posted after the dialog showed and before it ended, the
// game told its parent after that, once, with one result, and left no
// window. Empty when so; else what is wrong.
std::string CheckCloseWaitedForDialog(const Trace& trace, const std::string& dialog);

}  // namespace tkftest

/*
 * Runs a program through the shell in a folder of its own, with its script and settings passed as
 * files and environment variables, then judges the trace it leaves. The callers fill a Run;
 * RunHeadless turns it into one command line, waits for it to end and gathers exit status and
 * trace. The checks take that trace, look for a list of steps in order through FirstMissing, and
 * in two cases count events as well. The run folder is what the steps share, so it must be emptied
 * before the settings file is written, and both before RunHeadless.
 */
#include "run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tkftest {

namespace {

// Inside single quotes the shell takes all but the quote itself literally, so a quote closes the
// string, adds an escaped one and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable reads as an empty string, the same as one set to nothing; a std::string
    // must not be built from null.
    return v ? v : "";
}

fs::path ProgramDir() { return Env("TKF_TEST_BIN"); }
fs::path DiscDir() { return Env("TKF_TEST_DISC"); }

fs::path TestBinDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink writes no terminator, hence the byte kept back above. On failure n is -1 and the
    // result is an empty path.
    buf[n > 0 ? n : 0] = '\0';
    return fs::path(buf).parent_path();
}

// A file that cannot be opened reads as an empty string, so callers cannot tell it from an empty
// one.
std::string ReadFile(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

fs::path ResolveDos(const fs::path& dir, const std::string& dos) {
    fs::path at = dir;
    std::string part;
    // Moves `at` by one part, false when the folder has no such entry. Empty parts count as ".",
    // so doubled or leading separators change nothing.
    auto step = [&at](const std::string& p) {
        if (p.empty() || p == ".") return true;
        if (p == "..") {
            at = at.parent_path();
            return true;
        }
        // With the error code, opening a folder that is missing or is a file gives an empty
        // listing instead of throwing, and the part counts as not found.
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(at, ec)) {
            std::string n = e.path().filename().string();
            if (n.size() == p.size() && std::equal(n.begin(), n.end(), p.begin(), [](char a, char b) {
                    return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
                })) {
                at = e.path();
                return true;
            }
        }
        return false;
    };
    // The added separator pushes the last part through step too: ".\ART\X.BMP" takes the steps
    // ".", "ART" and "X.BMP", then an empty rest.
    for (char c : dos + "\\") {
        if (c == '\\' || c == '/') {
            if (!step(part)) return {};
            part.clear();
        } else {
            part += c;
        }
    }
    return at;
}

void WriteFile(const fs::path& file, const std::string& text) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a program started next reads it.
    std::ofstream(file, std::ios::binary) << text;
}

ScratchDir::ScratchDir() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "run";
    // Parameterized tests have slashes in their names, which would otherwise make nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test processes running at the same time out of each other's folders.
    path_ = fs::temp_directory_path() / ("tkf_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    bool failed = ::testing::Test::HasFailure();
    if (!failed && Env("TKF_KEEP_RUNS") != "1") {
        // The error code form is used because a destructor must not throw.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
}

RunResult RunHeadless(const fs::path& dir, const Run& run) {
    fs::create_directories(dir);
    WriteFile(dir / "script.txt", run.script);
    // A trace left by an earlier run in this folder would otherwise be read as this one's if the
    // program wrote none.
    fs::remove(dir / "trace.txt");
    // The file names are relative, so the cd must come first; a relative program path would also
    // be looked up from `dir`.
    std::string cmd = "cd " + Quote(dir.string()) + " && env TKF_BACKEND=headless TKF_SCRIPT=script.txt" +
                      " TKF_TRACE=trace.txt TKF_WINDIR=. TKF_SEED=" + std::to_string(run.seed) +
                      " TKF_SAFETY_STOP=" + std::to_string(run.safetyStop);
    if (!run.drives.empty()) {
        std::string map;
        for (const auto& [letter, path] : run.drives) {
            if (!map.empty()) map += ";";
            map += std::string(1, letter) + "=" + path.string();
        }
        // Drives C and D give a value such as C=/a;D=/b, quoted because a bare semicolon would end
        // the shell command.
        cmd += " " + Quote("TKF_DRIVES=" + map);
    }
    // env takes the last assignment of a name, so these can override the settings above, the seed
    // for example. They must stand before the program, since env runs the first word without an
    // equals sign.
    for (const auto& [key, value] : run.env) cmd += " " + Quote(key + "=" + value);
    cmd += " " + Quote(run.program.string());
    for (const std::string& a : run.args) cmd += " " + Quote(a);
    cmd += " > /dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.dir = dir;
    r.trace = Trace(ReadFile(dir / "trace.txt"));
    return r;
}

RunResult RunGameHost(const fs::path& dir, const std::string& lib, const std::string& entry,
                      const std::string& gameDir, const std::string& args, const std::string& script,
                      const std::string& ini, const std::map<char, fs::path>& drives) {
    // Must come before the settings file is written, or it would be deleted with the rest.
    fs::remove_all(dir);
    if (!ini.empty()) WriteFile(dir / "TOSKFENK.INI", ini);
    Run run;
    run.program = TestBinDir() / "game_host";
    run.args = {"lib=C:\\BIN\\" + lib, "entry=" + entry, "dir=" + gameDir};
    for (size_t p = 0; p < args.size();) {
        size_t end = args.find(' ', p);
        if (end == std::string::npos) end = args.size();
        if (end > p) run.args.push_back(args.substr(p, end - p));
        p = end + 1;
    }
    run.script = script;
    run.drives = drives;
    return RunHeadless(dir, run);
}

// The folder is not emptied here: apart from the settings file, script and trace, what an earlier
// run left stays for this one.
RunResult RunFrontEnd(const fs::path& dir, const std::string& script, const std::map<std::string, std::string>& env) {
    WriteFile(dir / "TOSKFENK.INI", "[Meta]\nInstallCode=2\n");
    Run run;
    run.program = ProgramDir() / "toskfenk";
    run.script = script;
    run.env = env;
    return RunHeadless(dir, run);
}

// `inGame` is pasted between whole lines, so unless empty it must end with a newline or the next
// wait would run into its last line.
std::string ZoomMapRoundTrip(int x, int y, const std::string& inGame) {
    return "wait 15000\n"
           "click 320 240\n"  // Play Mini-Games Stand-Alone
           "wait 2000\n"
           "click " + std::to_string(x) + " " + std::to_string(y) + "\n"
           "wait 2000\n" + inGame +
           "wait 2000\n"
           "key Escape\n"  // the map's way back to the main menu
           "wait 2000\n"
           "click 320 360\n"  // Quit
           "wait 2000\n";
}

namespace {

std::string Describe(const Step& step) {
    std::string what = step.name;
    for (const auto& [key, value] : step.fields) what += " " + key + "=" + value;
    return what;
}

// Each step after the one before: empty when all are there, else the first
// one missing.
std::string FirstMissing(const Trace& trace, const std::vector<Step>& steps) {
    // Other events may lie between the steps, and fields a step does not name are ignored. Taking
    // the earliest match leaves the most trace for the later steps.
    size_t from = 0;
    for (const Step& step : steps) {
        size_t at = Trace::npos;
        for (size_t i = from; i < trace.Size() && at == Trace::npos; ++i) {
            const Event& e = trace[i];
            if (e.name != step.name) continue;
            bool all = true;
            for (const auto& [key, value] : step.fields) all = all && e.Has(key) && e.Get(key) == value;
            if (all) at = i;
        }
        if (at == Trace::npos) return Describe(step);
        // One event cannot serve two steps: two equal parentnotify steps need two such events.
        from = at + 1;
    }
    return "";
}

size_t CountWithTitle(const Trace& trace, const char* name, const std::string& title) {
    return trace.Count(name, {{"title", title}});
}

}  // namespace

// The map's second entry and window are sought only after the module was freed, so those from the
// start of the run cannot stand in for them.
std::string CheckZoomMapRoundTrip(const Trace& trace, int code, const std::string& module, const std::string& entry,
                                  const std::string& title, const std::vector<Step>& during) {
    std::vector<Step> steps = {
        {"module.entry", {{"name", "TKFZM"}, {"proc", "RunZoomMap"}}},
        {"parentnotify", {{"result", std::to_string(code)}}},
        {"module.entry", {{"name", module}, {"proc", entry}}},
        {"window.create", {{"title", title}}},
    };
    steps.insert(steps.end(), during.begin(), during.end());
    steps.push_back({"parentnotify", {{"result", "0"}}});
    steps.push_back({"module.free", {{"name", module}}});
    steps.push_back({"module.entry", {{"name", "TKFZM"}, {"proc", "RunZoomMap"}}});
    steps.push_back({"window.create", {{"title", "Varnex Games - ZOOM MAP"}}});
    return FirstMissing(trace, steps);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    for (size_t p = 0; p < text.size();) {
        size_t end = text.find(' ', p);
        if (end == std::string::npos) end = text.size();
        if (end > p) words.push_back(text.substr(p, end - p));
        p = end + 1;
    }
    return words;
}

// Unlike RunGameHost, this passes `lib` on as given, without the C:\BIN prefix, and touches no
// folder.
Run GameHostRun(const std::string& lib, const std::string& entry, const std::string& dir, const std::string& words) {
    Run run;
    run.program = TestBinDir() / "game_host";
    run.args = {"lib=" + lib, "entry=" + entry};
    if (!dir.empty()) run.args.push_back("dir=" + dir);
    for (const std::string& w : Words(words)) run.args.push_back(w);
    return run;
}

// Placed last, so it wins over a showings word in the case's own args.
std::string CloseDuringModalArgs(const CloseDuringModal& c) { return c.args + " showings=2"; }

std::string CloseDuringModalScript(const CloseDuringModal& c) { return c.first + c.second; }

std::string CheckClosedOnceAfterModal(const Trace& trace, const CloseDuringModal& c, const std::string& module,
                                      const std::string& title) {
    // Order alone would let extra events pass, so the counts below complete it: a notice sent
    // before the dialog ended either leaves a later step missing or makes a third notice.
    std::string missing = FirstMissing(trace, {{"dialog.show", {{"id", c.dialog}}},
                                               {"dialog.end", {{"id", c.dialog}}},
                                               {"parentnotify", {{"result", "0"}}},
                                               {"module.free", {{"name", module}}},
                                               {"module.entry", {{"name", module}}},
                                               {"parentnotify", {{"result", "0"}}}});
    if (!missing.empty()) return "no " + missing + " in its place";
    if (trace.Count("parentnotify") != 2) return std::to_string(trace.Count("parentnotify")) + " parent notices";
    if (trace.Results().size() != 2) return std::to_string(trace.Results().size()) + " results";
    if (CountWithTitle(trace, "window.create", title) != 2) return "not two windows titled " + title;
    if (CountWithTitle(trace, "window.destroy", title) != 2) return "not two windows titled " + title + " destroyed";
    if (trace.Count("window.create") != trace.Count("window.destroy")) return "a window left behind";
    return "";
}

std::string CheckCloseWaitedForDialog(const Trace& trace, const std::string& dialog) {
    std::string missing = FirstMissing(trace, {{"dialog.show", {{"id", dialog}}},
                                               {"trace.note", {{"note", "game_host"}, {"text", "game_host close posted"}}},
                                               {"dialog.end", {{"id", dialog}}},
                                               {"parentnotify", {{"result", "0"}}}});
    if (!missing.empty()) return "no " + missing + " in its place";
    if (trace.Count("parentnotify") != 1) return std::to_string(trace.Count("parentnotify")) + " parent notices";
    if (trace.Results().size() != 1) return std::to_string(trace.Results().size()) + " results";
    if (trace.Count("window.create") != trace.Count("window.destroy")) return "a window left behind";
    return "";
}

}  // namespace tkftest

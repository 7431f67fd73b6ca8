// Every file name in a module's string table exists in that module's folder
// of the generated disc, so no game ships without a picture or a sound it
// opens. A module is one row: its resource script and its folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run.h"

namespace fs = std::filesystem;

namespace {

struct Module {
    const char* rc;      // below the source tree
    const char* folder;  // below the disc's root
};

// One row per module with a string table.
const Module kModules[] = {
    {"games/cmbr/cmbr.rc", "TOSKFENK/cmbr"},
    {"games/shoal/shoal.rc", "TOSKFENK/shoal"},
    {"games/vlom/vlom.rc", "TOSKFENK/vloma"},
    {"games/pkr/pkr.rc", "TOSKFENK/poker"},
    {"games/tamb/tamb.rc", "TOSKFENK/tamb"},
    {"games/mank/mank.rc", "TOSKFENK/mankala"},
    {"games/wxq/wxq.rc", "TOSKFENK/qzv"},
    {"games/ridl/ridl.rc", "TOSKFENK/riddles"},
    {"games/glmk/glmk.rc", "TOSKFENK/glemmi"},
    {"games/life/life.rc", "TOSKFENK/life"},
    {"board/tkfmeta.rc", "TOSKFENK/META"},
    {"games/twk/twk.rc", "TOSKFENK/twk"},
    {"games/maze/maze.rc", "TOSKFENK/mazekruv"},
    {"games/ws/ws.rc", "TOSKFENK/wordsrch"},
    {"games/frgm/frgm.rc", "TOSKFENK/fragmory"},
    {"games/vrim/vrim.rc", "TOSKFENK/vrim"},
    {"games/crypt/crypt.rc", "TOSKFENK/crypt"},
    {"games/swpl/swpl.rc", "TOSKFENK/sweepl"},
    {"games/flmr/flmr.rc", "TOSKFENK/flmr"},
    {"games/scrv/scrv.rc", "TOSKFENK/scurvel"},
};

fs::path FromEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? fs::path(v) : fs::path();
}

// The texts of the script's STRINGTABLE entries (its own, not those of the
// scripts it includes).
std::vector<std::string> StringTable(const fs::path& rc) {
    std::ifstream in(rc);
    std::vector<std::string> texts;
    bool inTable = false, begun = false;
    const std::regex entry(R"re(^\s*[A-Za-z0-9_]+\s*,\s*"((?:[^"\\]|\\.)*)")re");
    for (std::string line; std::getline(in, line);) {
        std::string word;
        std::istringstream(line) >> word;
        if (word == "STRINGTABLE") {
            inTable = true;
            begun = false;
            continue;
        }
        if (!inTable) continue;
        if (word == "BEGIN" || word == "{") {
            begun = true;
            continue;
        }
        if (word == "END" || word == "}") {
            inTable = false;
            continue;
        }
        std::smatch m;
        if (begun && std::regex_search(line, m, entry)) {
            std::string text;
            const std::string raw = m[1];
            for (size_t i = 0; i < raw.size(); ++i) text += raw[i] == '\\' && i + 1 < raw.size() ? raw[++i] : raw[i];
            texts.push_back(text);
        }
    }
    return texts;
}

// A text that names a file: a path from the module's folder (".\\ART\\x.BMP",
// "..\\META\\x.WAV") or a bare DOS name ("riddles.txt", "RIDDLES.DAT").
bool IsFileName(const std::string& t) {
    if (t.rfind(".\\", 0) == 0 || t.rfind("..\\", 0) == 0) return true;
    static const std::regex bare(R"re(^[A-Za-z0-9_~$-]{1,8}\.[A-Za-z0-9]{1,3}$)re");
    return std::regex_match(t, bare);
}

TEST(ModuleFiles, EveryFileInAStringTableIsOnTheDisc) {
    fs::path src = FromEnv("TKF_SOURCE_DIR"), disc = FromEnv("TKF_TEST_DISC");
    ASSERT_FALSE(src.empty());
    ASSERT_FALSE(disc.empty());
    for (const Module& m : kModules) {
        SCOPED_TRACE(m.rc);
        std::vector<std::string> texts = StringTable(src / m.rc);
        EXPECT_FALSE(texts.empty());
        for (const std::string& t : texts) {
            if (!IsFileName(t)) continue;
            EXPECT_FALSE(tkftest::ResolveDos(disc / m.folder, t).empty()) << t << " is missing from " << m.folder;
        }
    }
}

// A new module's script cannot be left out of the table.
TEST(ModuleFiles, EveryModuleScriptHasARow) {
    fs::path src = FromEnv("TKF_SOURCE_DIR");
    std::set<std::string> rows;
    for (const Module& m : kModules) rows.insert(m.rc);
    for (const char* top : {"games", "pickers", "board"}) {
        if (!fs::is_directory(src / top)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(src / top)) {
            if (e.path().extension() != ".rc" || StringTable(e.path()).empty()) continue;
            std::string rel = fs::relative(e.path(), src).generic_string();
            EXPECT_TRUE(rows.count(rel)) << rel << " has a string table but no row in kModules";
        }
    }
}

}  // namespace

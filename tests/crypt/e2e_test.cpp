// The cryptogram library end to end: the test front end game_host loads
// "tkfcrypt.dll" and the script plays headless; the trace shows the boxes,
// the sounds and the result.
//
// To solve a quotation the test plays like a player: a first run ends with
// a screenshot, the quotation of the record that "varnex.ini" names is laid
// out by the rules unit, each glyph of the picture is read by matching it
// against the glyph sheet, and a second run types the answer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cryptogram.h"
#include "disc.h"
#include "discbmp.h"
#include "discmedia.h"
#include "run.h"
#include "screenshot.h"

namespace fs = std::filesystem;
using namespace cryptogram;

namespace {

using tkftest::RunResult;
using tkftest::Trace;

RunResult RunGame(const fs::path& dir, const std::string& args, const std::string& script) {
    return tkftest::RunGameHost(dir, "tkfcrypt.dll", "RunCrypt", "D:\\TOSKFENK\\crypt", args, script);
}

const tkftest::Event* OnlyResult(const Trace& t) {
    auto results = t.Results();
    EXPECT_EQ(results.size(), 1u) << t.Text();
    return results.size() == 1 ? results[0] : nullptr;
}

class CryptEndToEnd : public ::testing::Test {
protected:
    tkftest::ScratchDir scratch;
    const fs::path& base = scratch.Path();
};

TEST_F(CryptEndToEnd, AltQAtOnceScoresNothing) {
    RunResult r = RunGame(base / "quit", "series=1 music=0", "wait 500\nshot start.png\nkey Alt+Q\nwait 300\n");
    EXPECT_EQ(r.status, 0) << r.trace.Text();
    const tkftest::Event* result = OnlyResult(r.trace);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Get("lResult"), "0");
    EXPECT_EQ(r.trace.Count("parentnotify"), 1u);
    EXPECT_EQ(r.trace.Count("parentnotify", {{"result", "0"}}), 1u);
    EXPECT_EQ(r.trace.Count("window.create", {{"title", "Varnex Games -- Cryptograms"}}), 1u) << r.trace.Text();
}

}  // namespace

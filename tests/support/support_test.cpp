// The trace reader: fields, quoting, notes and queries; a screenshot's
// rectangle of pixels.
#include <gtest/gtest.h>

#include "run.h"
#include "screenshot.h"
#include "trace.h"

namespace {

using tkftest::Trace;

const char kTrace[] =
    "100 window.create hwnd=5 class=\"Afx:1\" title=\"Varnex Games - ZOOM MAP\" rect=0,0,640,480\n"
    "120 sound.start file=\".\\\\sound\\\\nope.wav\" flags=0x12\n"
    "125 trace.note \"game_host started window=yes\"\n"
    "130 trace.note \"game_host result=0 lResult=45 lMoney=1000\"\n"
    "140 parentnotify hwnd=2 result=-1\n"
    "150 msgbox caption=\"Fatal Error!\" text=\"Could not \\\"find\\\" file\"\n";

// The close-during-a-box check passes the order a guarded close gives and
// names what is out of place otherwise.
TEST(TraceChecks, CloseWaitedForDialogWantsTheEndAfterTheBox) {
    const std::string show = "10 dialog.show id=201\n", posted = "20 trace.note \"game_host close posted\"\n",
                      end = "30 dialog.end id=201 result=1\n", notice = "40 parentnotify hwnd=2 result=0\n",
                      result = "41 trace.note \"game_host result=0 lResult=0 lMoney=1000\"\n";
    const struct {
        const char* name;
        std::string trace;
        bool ok;
    } cases[] = {
        {"guarded", show + posted + end + notice + result, true},
        {"closed_before_the_box", posted + show + end + notice + result, false},
        {"ended_inside_the_box", show + posted + notice + result + end, false},
        {"ended_twice", show + posted + end + notice + result + notice + result, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tkftest::CheckCloseWaitedForDialog(Trace(c.trace), "201").empty(), c.ok);
    }
}

TEST(TraceReader, ReadsFieldsQuotedValuesAndNotes) {
    Trace t(kTrace);
    ASSERT_EQ(t.Size(), 6u);
    EXPECT_EQ(t[0].time, 100);
    EXPECT_EQ(t[0].name, "window.create");
    EXPECT_EQ(t[0].Get("title"), "Varnex Games - ZOOM MAP");
    EXPECT_EQ(t[1].Get("file"), ".\\sound\\nope.wav");
    EXPECT_EQ(t[3].Get("note"), "game_host");
    EXPECT_EQ(t[3].Int("lResult"), 45);
    EXPECT_EQ(t[4].Int("result"), -1);
    EXPECT_EQ(t[5].Get("text"), "Could not \"find\" file");
}

TEST(TraceReader, QueriesMatchWholeFieldValuesOnly) {
    Trace t(kTrace);
    // "result=0" stands in the note's text, but no parentnotify has it.
    EXPECT_FALSE(t.Contains("parentnotify", {{"result", "0"}}));
    EXPECT_TRUE(t.Contains("parentnotify", {{"result", "-1"}}));
    EXPECT_EQ(t.Count("trace.note", {{"note", "game_host"}, {"result", "0"}}), 1u);
    EXPECT_EQ(t.Results().size(), 1u);
    EXPECT_EQ(t.Find("window.create", {{"title", "Varnex Games"}}), Trace::npos);
    auto at = t.Sequence({{"window.create", {}}, {"parentnotify", {}}, {"sound.start", {}}});
    EXPECT_EQ(at[0], 0u);
    EXPECT_EQ(at[1], 4u);
    EXPECT_EQ(at[2], Trace::npos);  // only before the notice
    EXPECT_EQ(t.SoundStarts("nope.wav"), 1);
    EXPECT_EQ(t.SoundStarts("ope.wav"), 0);  // the whole name, not its end
}

TEST(TraceReader, CountsSoundStartsByFileName) {
    Trace t(kTrace);
    EXPECT_EQ(t.SoundStarts("nope.wav"), 1u);
    EXPECT_EQ(t.SoundStarts("ope.wav"), 0u);  // the whole name only
    EXPECT_EQ(t.SoundStarts("nope.wav", 2), 0u);
}

// A rectangle's pixels come row by row, its right and bottom edges left out.
TEST(Screenshot, PixelsOfARectangleRowByRow) {
    tkftest::Image im;
    im.width = 3;
    im.height = 2;
    for (int i = 0; i < 6; ++i) im.rgb.insert(im.rgb.end(), {uint8_t(i), 0, uint8_t(10 * i)});
    EXPECT_EQ(im.Pixels({1, 0, 3, 2}), (std::vector<uint32_t>{0x01000A, 0x020014, 0x040028, 0x050032}));
    EXPECT_TRUE(im.Pixels({2, 1, 2, 2}).empty());
}

}  // namespace

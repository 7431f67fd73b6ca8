// The trace reader: fields, quoting, notes and queries.
#include <gtest/gtest.h>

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

}  // namespace

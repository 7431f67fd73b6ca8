// Texts that the modules put in fixed rectangles must fit whole in the face
// that serves their font request: each is drawn as its module places it
// (centred, or after a check box's mark) and no ink may fall outside the
// room it has. A module that writes text into a fixed place adds its rows
// to the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archery.h"
#include "colony.h"
#include "cryptogram.h"
#include "doors.h"
#include "frgmlayout.h"
#include "parts.h"
#include "band.h"
#include "beam.h"
#include "patience.h"
#include "gdi_fixture.h"
#include "gamelib/text.h"
#include "whack.h"
#include "breakout.h"
#include "mazegame.h"
#include "mazelayout.h"
#include "chase.h"
#include "wordgrid.h"
#include "pkrlayout.h"
#include "poker.h"

using namespace fixture;

namespace {

enum class Request { System, SansSerif };
enum class Place { Centred, AfterMark, Left };

struct Font {
    Request request;
    int size = 0, weight = 0;  // MS Sans Serif requests
};
const Font kSystem{Request::System};
Font sans(int size, int weight) { return Font{Request::SansSerif, size, weight}; }

struct Row {
    std::string where;  // module and place
    Font font;
    std::string text;
    int width, height;  // the room the text has
    Place place = Place::Centred;
};

// Check boxes and radio buttons: the text starts 22 pixels in; the
// outline's last column is not room.
constexpr int kAfterMark = 22;
// Text buttons: a 3-pixel border each side and a pixel for the focus frame.
int button_room(int size) { return size - 8; }

std::vector<Row> table() {
    std::vector<Row> rows;
    auto add = [&](const std::string& where, Font f, std::vector<std::string> texts, int w, int h,
                   Place p = Place::Centred) {
        for (auto& t : texts) rows.push_back({where, f, t, w, h, p});
    };

    // The shared library: the message box's two lines (186 x 20, size 21
    // bold), the options menu's buttons (120 x 28), the audio settings'
    // switches (165 x 20), buttons (70 x 24) and volume line, the rules
    // scroll's page mark (from 120 pixels before the scroll's right edge to
    // its roller's end).
    const Font notice = sans(21, 700);
    add("options menu", kSystem, {"Rules", "New Game", "Options", "Audio Settings", "Continue", "Quit"},
        button_room(120), button_room(28));
    add("audio settings", kSystem, {"Music", "Sound Effects"}, 165 - 1, 20, Place::AfterMark);
    add("audio settings", kSystem, {"OK", "Cancel"}, button_room(70), button_room(24));
    add("audio settings", sans(13, 400), {"Volume: 10"}, 114, 13);
    add("rules scroll", sans(16, 700), {"[ More ]"}, 96, 20);

    // The dice-and-doors game's boxes.
    std::vector<std::string> lines = {"Undoable throw!", "Game over.", "You have lost!", "You have won!",
                                      "Your score is"};
    char buf[64];
    for (int n = 1; n <= 2; ++n) {
        FormatThrowsLeft(buf, n);
        lines.push_back(buf);
    }
    for (int score = 0; score <= kAllDoorsSum; ++score) {
        FormatPoints(buf, score);
        lines.push_back(buf);
    }
    add("dice-and-doors box", notice, lines, 186, 20);

    // The life game: the status texts (size 21 bold) in their panels, the
    // options' lines (size 14 bold, 120 x 15) and its box's score line.
    const Font status = sans(21, 700);
    auto room = [&](const std::string& where, std::vector<std::string> texts, const LayoutRect& r) {
        add(where, status, texts, r.right - r.left, r.bottom - r.top);
    };
    room("life villages alive", {"Current Villages: 300"}, life::kVillagesAliveText);
    room("life score", {"Score: 300.0", "Score: 88.8"}, life::kScoreText);
    room("life years", {"200", "88"}, life::kYearsText);
    room("life years label", {"years"}, life::kYearsLabel1);
    room("life years label", {"past"}, life::kYearsLabel2);
    room("life villages left", {"200", "Unlim"}, life::kVillagesLeftText);
    room("life villages label", {"left"}, life::kVillagesLeftLabel);
    std::vector<std::string> options;
    for (int p = 0; p < life::kValuePositions; ++p) {
        options.push_back(life::VillagesLine(p));
        options.push_back(life::YearsLine(p));
    }
    for (int p = 0; p < life::kSpeedPositions; ++p) options.push_back(life::SpeedLine(p));
    const LayoutRect& line = life::kOptionSpeedLine;
    add("life options", sans(14, 700), options, line.right - line.left, line.bottom - line.top);
    add("life box", notice, {"No villages left.", "Score:  300"}, 186, 20);
    // The whack-the-animal game: the game-over box's lines (184 x 20, size 21
    // bold), the options dialog's values (131 x 12, size 14 bold) and its
    // buttons (70 x 24).
    std::vector<std::string> over = {"Game over."};
    for (int32_t score : {0, 9, 88, 777, 32767}) {
        FormatScore(buf, score);
        over.push_back(buf);
    }
    add("whack-the-animal game over", notice, over, 184, 20);
    std::vector<std::string> values;
    for (int i = 1; i <= kGameIndexMax; ++i) values.push_back(CWhackOptions(i * 15 % 75, 1).GameTimeText());
    for (int i = 1; i <= kBeaverIndexMax; ++i) values.push_back(CWhackOptions(30, i).BeaverTimeText());
    add("whack-the-animal options", sans(14, 700), values, 131, 12);
    add("whack-the-animal options", kSystem, {"OK", "Cancel"}, button_room(70), button_room(24));
    // The card patience game's boxes and the card back dialog's caption
    // (200 x 20, size 18 bold) and OK button (27 x 12 dialog units).
    std::vector<std::string> patience = {"Game over.", "Game Over."};
    for (int score = 0; score <= kCardCount; ++score) {
        FormatPatienceScore(buf, score);
        patience.push_back(buf);
    }
    FormatPatienceScore(buf, kCardCount, true);
    patience.push_back(buf);
    add("card patience box", notice, patience, 186, 20);
    add("card back dialog", sans(18, 700), {"Select a card back"}, 200, 20);
    add("card back dialog", kSystem, {"OK"}, button_room(27 * 5 / 2), button_room(12 * 2));
    // The maze game: its two end boxes, the clock over its plate (195 x
    // 15, size 16, weight 600) and the options dialog's lines (size 14
    // bold in their rectangles).
    add("maze box", notice, {"Game over.", "Time ran out!", "He's free!"}, 186, 20);
    add("maze clock", sans(16, 600), {"Time Left: 08:88", "Time Used: 88:88", "Time Left: 00:00"}, 195, 15);
    const LayoutRect* mo = mazelayout::kOptionsText;
    auto maze_room = [&](const std::string& where, int i, std::vector<std::string> texts) {
        add(where, sans(14, 700), texts, mo[i].right - mo[i].left, mo[i].bottom - mo[i].top);
    };
    maze_room("maze options clock", 0, {"Time: 08:88"});
    maze_room("maze options", 1, {"Level:"});
    maze_room("maze options level", 2, std::vector<std::string>(maze::kLevelName, maze::kLevelName + maze::kLevels));
    std::vector<std::string> limits;
    for (int v : maze::kTimeTable) limits.push_back(maze::TimeLimitText(v));
    maze_room("maze options limit", 3, limits);
    // The maze chase game: the message box's three lines (180 x 20, size 21
    // bold, smaller for a line that would not fit, as the box draws them)
    // with the largest numbers a game reaches, the options' values (131 x
    // 12, size 14 bold) and the buttons.
    {
        HDC mem = CreateCompatibleDC(nullptr);
        CDC measure;
        measure.Attach(mem);
        const LayoutRect& ml = scrv::kMessageLine[0];
        for (int kind = 1; kind <= 5; ++kind)
            for (int number : {1, 10, scrv::kLevels}) {
                std::string lines[3];
                scrv::MessageLines(kind, 99999999, number, lines);
                for (const std::string& line : lines) {
                    if (line.empty()) continue;
                    int size = FitTextSize(&measure, line.c_str(), scrv::kMessageSize, scrv::kMessageSmallest,
                                           ml.right - ml.left, 700);
                    add("maze chase box", sans(size, 700), {line}, ml.right - ml.left, ml.bottom - ml.top);
                }
            }
        measure.Detach();
        DeleteDC(mem);
    }
    const LayoutRect& lv = scrv::kLevelValue;
    add("maze chase options", sans(scrv::kValueSize, 700), {"36", "5"}, lv.right - lv.left, lv.bottom - lv.top);
    add("maze chase options", kSystem, {"OK", "Cancel"}, button_room(72), button_room(20));
    add("maze chase box", kSystem, {"OK"}, button_room(75), button_room(20));
    // The word search game: the result box's lines (184 x 20, size 18
    // bold), the options' time line (165 x 20, size 14 bold, from the left),
    // switch and buttons, the lines under the grid (420 x 25 and 420 x 20,
    // size 16 bold) and the word list's rows (175 x 20, size 12 bold).
    std::vector<std::string> results;
    for (int kind : {ws::RESULT_COMPLETED, ws::RESULT_TIMED_OUT})
        for (int left = 1; left <= ws::kWordsPerGrid; ++left)
            for (const std::string& line : ws::ResultText(kind, left).line)
                if (!line.empty()) results.push_back(line);
    add("word search result", sans(ws::kResultTextSize, 700), results, 184, 20);
    std::vector<std::string> times;
    for (int step = 1; step <= ws::kTimeSteps; ++step) times.push_back(ws::TimeLine(step));
    add("word search options", sans(14, 700), times, 165, 20, Place::Left);
    add("word search options", kSystem, {"Words Forward Only"}, 175 - 1, 20, Place::AfterMark);
    add("word search options", kSystem, {"OK", "Cancel"}, button_room(70), button_room(22));
    add("word search lines", sans(16, 700), {"Words Left: 25", "Words Left: 0"}, 420, 25);
    std::vector<std::string> categories, shown;
    for (int k = 0; k < ws::kCategories; ++k) {
        categories.push_back(std::string("Category: ") + ws::kCategoryNames[k]);
        for (int w = 0; w < ws::kWordsPerGrid; ++w)
            if (!ws::SlotText(ws::Slot(k, w)).empty()) shown.push_back(ws::SlotText(ws::Slot(k, w)));
    }
    add("word search lines", sans(16, 700), categories, 420, 20);
    add("word search word list", sans(12, 700), shown, 175, 20);
    // The picture-parts puzzle: the clock (centred in its panel), the
    // options dialog's four lines (size 14 bold) and its boxes' lines.
    std::vector<std::string> clock;
    for (int limit : {0, 59, 600}) {
        frgm::CPartsClock c;
        c.Reset(limit);
        c.Text(buf);
        clock.push_back(buf);
    }
    clock.push_back("Time Used: 59:59");
    const LayoutRect& panel = frgm::kClockRect;
    add("picture-parts clock", sans(frgm::kClockTextSize, frgm::kClockTextWeight), clock, panel.right - panel.left, panel.bottom - panel.top);
    std::vector<std::string> parts;
    for (int step = 0; step < frgm::kTimeSteps; ++step) {
        frgm::CPartsOptions o(frgm::PartsSettings{30, 24, frgm::kTimeChoice[step], true});
        o.TimeText(buf);
        parts.push_back(buf);
        o.PartsText(buf);
        parts.push_back(buf);
        o.ColumnsText(buf);
        parts.push_back(buf);
        o.RowsText(buf);
        parts.push_back(buf);
    }
    const LayoutRect& line14 = frgm::kOptionsTimeText;
    add("picture-parts options", sans(14, 700), parts, line14.right - line14.left, line14.bottom - line14.top);
    std::vector<std::string> ends = {"Game over.", "It's complete!"};
    for (float score : {0.0f, 50.0f, 93.75f, 100.0f}) {
        frgm::ScoreText(buf, score);
        ends.push_back(buf);
    }
    add("picture-parts box", notice, ends, 186, 20);

    // The video poker table's money windows (size 16 bold), its boxes: the
    // hand result's lines from their x to the scroll's text edge (size 14
    // bold), the starting amount's texts, the payoff table's heading, rows
    // and multipliers, and the losing box (size 21 bold).
    {
        char money[24];
        std::vector<std::string> sums;
        for (int64_t v : {int64_t(0), int64_t(10000), int64_t(pkr::kBankLimit)}) {
            pkr::FormatCrowns(money, v);
            sums.push_back(money);
        }
        const LayoutRect& m = pkr::kBankrollArea;
        add("poker money", sans(16, 700), sums, m.right - m.left, m.bottom - m.top);
        for (int k = 0; k < pkr::kHandKinds; ++k) {
            const pkr::HandText& t = pkr::HandResultText(k);
            add("poker hand result", sans(14, 700), {t.first}, 210 - t.xFirst, 18);
            if (t.second) add("poker hand result", sans(14, 700), {t.second}, 210 - t.xSecond, 18);
        }
        add("poker amount", sans(14, 700), {"How much would you", "like (0 - 10,000)?"}, 158, 15);
        add("poker amount", sans(16, 700), {"10000"}, 55, 15);
        add("poker amount", sans(14, 700), {"Current Amount: 2147483647"}, 202 - 16, 15);
        add("poker payoffs", sans(14, 700), {"Choose a set of payoffs."}, 250 - 65, 16);
        std::vector<std::string> names;
        for (int i = 0; i < 10; ++i) names.push_back(pkr::PayoffRowName(i));
        add("poker payoffs", sans(12, 700), names, pkr::kMScrollW - 10 - pkr::kPayoffNameX, 15);
        const LayoutRect n = pkr::PayoffNumberRect(0);
        add("poker payoffs", sans(12, 700), {"1000", "177"}, n.right - n.left, n.bottom - n.top);
        add("poker box", notice, {"You Lose.", "You have 0", "crowns left.", "Your 4 rounds", "are over."}, 186, 20);
    }

    // The archery game: its boxes' lines (186 x 20; the box draws a line at
    // size 21 bold or the largest smaller size that fits, down to 14, so a
    // line fits whole when it fits at 14), the options dialog's texts (size
    // 14 bold, from the left, in their rectangles) and its buttons (66 x 21).
    std::vector<std::string> archeryBox = {"That Hurts!", "Game over.", "You have defeated", "all of the archers."};
    for (int lives = 1; lives < flmr::kMaxLives; ++lives) {
        flmr::FormatLivesLeft(buf, lives);
        archeryBox.push_back(buf);
    }
    for (int32_t score : {0, 176, 8888, 88888}) {
        flmr::FormatFinalScore(buf, score);
        archeryBox.push_back(buf);
        flmr::FormatScoreAndLives(buf, score, flmr::kMaxLives);
        archeryBox.push_back(buf);
    }
    for (int wave : {1, 10, 88}) {
        flmr::FormatWaveCompleted(buf, wave);
        archeryBox.push_back(buf);
    }
    add("archery box", sans(14, 700), archeryBox, 186, 20);
    auto archery = [&](const std::string& where, std::vector<std::string> texts, const LayoutRect& r) {
        add(where, sans(14, 700), texts, r.right - r.left, r.bottom - r.top, Place::Left);
    };
    std::vector<std::string> speeds;
    for (int speed = 1; speed <= 10; ++speed) speeds.push_back(flmr::SpeedName(speed));
    archery("archery options speed", speeds, flmr::kOptionsSpeedName);
    archery("archery options", {"Speed:"}, flmr::kOptionsSpeedLabel);
    archery("archery options", {"Level:  8", "Level:  1"}, flmr::kOptionsLevel);
    archery("archery options", {"Lives:  5", "Lives:  1"}, flmr::kOptionsLives);
    add("archery options", kSystem, {"OK", "Cancel", "Defaults"}, button_room(66), button_room(21));

    // The circular breakout game: its boxes' lines (186 x 20, size 21 bold)
    // and the options' texts (size 14 bold, from the left, in their
    // rectangles).
    std::vector<std::string> vrimBox = {"Game over.", "Round complete."};
    for (int32_t score : {0, 88, 8888, 888888}) {
        vrim::FormatScoreLine(buf, score);
        vrimBox.push_back(buf);
    }
    for (int balls = 0; balls <= 9; ++balls) {
        vrim::FormatBallsLeft(buf, balls);
        vrimBox.push_back(buf);
    }
    add("circular breakout box", notice, vrimBox, 186, 20);
    for (int o = 0; o < vrim::kOptionBars; ++o) {
        std::vector<std::string> texts;
        vrim::OptionRange r = vrim::OptionRangeOf(o);
        for (int v = r.nMin; v <= r.nMax; ++v) {
            vrim::FormatOptionText(buf, o, v);
            texts.push_back(buf);
        }
        const LayoutRect& t = vrim::kOptionText[o];
        add("circular breakout options", sans(14, 700), texts, t.right - t.left, t.bottom - t.top, Place::Left);
    }
    // Its buttons (70 x 21 on the scroll) and the check box (91 x 18).
    add("circular breakout options", kSystem, {"OK", "Cancel", "Defaults"}, button_room(70), button_room(21));
    add("circular breakout options", kSystem, {"Breakout"}, 91 - 1, 18, Place::AfterMark);

    // The cryptogram game: the boxes of a win and a time-out (186 x 20, size
    // 21 bold), the options dialog's labels (192 x 20, size 18 bold) and its
    // buttons (24 x 12 dialog units).
    std::vector<std::string> crypt = {"You win!", "Time's up!"};
    for (int score : {0, 52, 100}) crypt.push_back("Score:  " + std::to_string(score));
    add("cryptogram box", notice, crypt, 186, 20);
    std::vector<std::string> cryptOptions;
    for (int n = 0; n <= cryptogram::kMaxLettersSolved; ++n) {
        cryptogram::CCryptOptions o({int16_t(n), 15});
        o.LettersText(buf);
        cryptOptions.push_back(buf);
    }
    for (const cryptogram::TimeStep& step : cryptogram::kTimeStep) {
        cryptogram::CCryptOptions o({0, step.nSeconds});
        for (bool after : {false, true}) {
            o.TimeText(buf, after);
            cryptOptions.push_back(buf);
        }
    }
    add("cryptogram options", sans(18, 700), cryptOptions, 192, 20);
    add("cryptogram options", kSystem, {"OK", "Cancel"}, button_room(24 * 5 / 2), button_room(12 * 2));

    // The lighthouse beam game: the score and sweeps texts (size 16 bold) in
    // the panel, its boxes' lines, the options' lines (size 14 bold), check
    // boxes (140 x 20, the wider 166 x 20) and buttons (53 x 23).
    {
        swpl::CBeamGame beam;
        std::vector<std::string> panel = {"Score: 99%", "Score: 100 %", "Score: 0 %"};
        for (int sweeps : {0, 15, 250, 300}) {
            beam.SetSettings({sweeps, 2, false, false});
            beam.NewGame(false, 0);
            panel.push_back(beam.SweepsText());
        }
        const LayoutRect& score = swpl::kScoreText;
        add("lighthouse beam panel", sans(16, 700), panel, score.right - score.left, score.bottom - score.top);
        // "You removed them all!" is wider than the notice's line at size 21:
        // the notice shrinks such a line to the largest size that fits, 18.
        add("lighthouse beam box", notice, {"Whooooopeeee!", "Game over.", "Out of sweeps."}, 186, 20);
        add("lighthouse beam box", sans(18, 700), {"You removed them all!"}, 186, 20);
        const LayoutRect& sweepsLine = swpl::kOptionsSweepsText;
        add("lighthouse beam options", sans(14, 700), {"Number of Sweeps: Unlimited", "Number of Sweeps: 250",
            "(Effective on New Game)"}, sweepsLine.right - sweepsLine.left, sweepsLine.bottom - sweepsLine.top);
        std::vector<std::string> speeds;
        for (const char* name : swpl::kSpeedNames) speeds.push_back(std::string("Speed:  ") + name);
        const LayoutRect& speedLine = swpl::kOptionsSpeedText;
        add("lighthouse beam options", sans(14, 700), speeds, speedLine.right - speedLine.left,
            speedLine.bottom - speedLine.top);
        add("lighthouse beam options", kSystem, {"Automatic"}, 140 - 1, 20, Place::AfterMark);
        add("lighthouse beam options", kSystem, {"Change At Midnight"}, 166 - 1, 20, Place::AfterMark);
        add("lighthouse beam options", kSystem, {"OK", "Cancel"}, button_room(53), button_room(23));
    }

    // The musical memory game: the series number on the sign (size 32), its
    // boxes, the options dialog's lines (size 14 bold, from the left), its
    // radio buttons (102 x 21) and buttons (53 x 23).
    {
        std::vector<std::string> numbers, box = {"Wrong musician!", "Time ran out!", "Game over", "You have won!"};
        for (int n = 0; n <= tamb::kSeriesNotes; ++n) {
            numbers.push_back(std::to_string(n));
            tamb::FormatLongest(buf, sizeof buf, n);
            box.push_back(buf);
        }
        const LayoutRect& sign = tamb::kSign;
        add("musical memory sign", sans(32, 400), numbers, sign.right - sign.left, sign.bottom - sign.top);
        add("musical memory box", notice, box, 186, 20);
        std::vector<std::string> musicians, speeds;
        for (int n = tamb::kMinMusicians; n <= tamb::kMusicians; ++n) {
            tamb::FormatMusiciansLine(buf, sizeof buf, n);
            musicians.push_back(buf);
        }
        for (int t = 0; t <= tamb::kMaxTempo; ++t) {
            tamb::FormatSpeedLine(buf, sizeof buf, t);
            speeds.push_back(buf);
        }
        const LayoutRect& m = tamb::kOptionsMusiciansText;
        add("musical memory options", sans(14, 700), musicians, m.right - m.left, m.bottom - m.top, Place::Left);
        const LayoutRect& sp = tamb::kOptionsSpeedText;
        add("musical memory options", sans(14, 700), speeds, sp.right - sp.left, sp.bottom - sp.top, Place::Left);
        add("musical memory options", kSystem, {"Play Game", "Play Music"}, 102 - 1, 21, Place::AfterMark);
        add("musical memory options", kSystem, {"OK", "Cancel"}, button_room(53), button_room(23));
    }

    // The zoom map's caption strip (640 x 22, size 16 bold, its shadow 2
    // pixels right and down).
    std::vector<std::string> captions;
    for (const char* game : {"Fletchmoor", "Fragmory", "Combrelle", "Shoalwar", "Sweepling", "Cryptograms",
                             "Thwackaroo", "Vrim", "Tambrel", "Life", "Mankala", "Grimbleward", "Vlomarin", "Scurv-El",
                             "Glemmick", "Riddles", "WEXOMBLE GAM", "Poker", "Word Search"})
        captions.push_back(std::string("Click Here To Play ") + game);
    captions.push_back("Click Here To Go To Main Menu");
    add("zoom map caption", sans(16, 700), captions, 640 - 2, 22 - 2);

    // TOSKFENK: the main menu's buttons (250 x 30), the new-game dialog's
    // radio buttons (180 x 20), headings (a column of 190 less a gap) and
    // buttons (110 x 28).
    add("main menu", kSystem,
        {"Start a New Board Game", "Restore an Old Board Game", "Play Mini-Games Stand-Alone", "Take the Grand Tour",
         "View the Fairy Tale", "Quit"},
        button_room(250), button_room(30));
    add("new game", kSystem,
        {"One Player", "Two Players", "Short Game", "Medium Game", "Long Game", "Hard", "Medium", "Easy",
         "Tough Opponent", "Average Opponent", "Unskilled Opponent"},
        180 - 1, 20, Place::AfterMark);
    add("new game", kSystem, {"Number of Players", "Game Duration", "Tosk's Skill Level", "Fenk's Skill Level"},
        182, 20);
    add("new game", kSystem, {"Play", "Main Menu"}, button_room(110), button_room(28));

    // The grand tour: the panel's buttons (110 x 20, which take a bold
    // 13-pixel face) and radio buttons (130 x 21), the final screen's buttons
    // (225 and 110 x 20), the top-ten
    // dialog's OK (80 x 24), a name of 29 characters with the caret in the
    // name field (280 x 20, size 16 bold), and the turn's lines from x 314
    // to the text area's end at 569.
    add("grand tour", sans(13, 700),
        {"Play", "Save", "Restore", "Audio Settings", "Top 10 List", "Main Menu", "Reset Scores"}, button_room(110),
        button_room(20));
    add("grand tour", sans(13, 700), {"Main Menu"}, button_room(225), button_room(20));
    add("grand tour", kSystem, {"Hard", "Medium", "Easy", "Count Me Out", "Alphabetically", "Geographically", "Randomly"},
        130 - 1, 21, Place::AfterMark);
    add("top-ten dialog", kSystem, {"OK"}, button_room(80), button_room(24));
    add("grand tour name", sans(16, 700), {"ROSAMUND OF THE LONG MEADOW 2|"}, 280, 20);
    add("grand tour turn", kSystem,
        {"Fletchmoor", "Cryptograms", "Thwackaroo", "Grimbleward", "WEXOMBLE GAM", "Word Search", "RANDOM", "NONE",
         "18 Out Of 18"},
        569 - 314, 18);
    return rows;
}

class TextsFit : public GamelibScreen {};

TEST_F(TextsFit, EveryTextInAFixedRectangleFitsWhole) {
    constexpr int kMargin = 40;
    for (const Row& row : table()) {
        SCOPED_TRACE(row.where + ": \"" + row.text + "\"");
        HDC mem = CreateCompatibleDC(dc()->m_hDC);
        const int w = row.width + 2 * kMargin, h = row.height + 2 * kMargin;
        HBITMAP bm = CreateCompatibleBitmap(dc()->m_hDC, w, h);
        HGDIOBJ oldBm = SelectObject(mem, bm);
        HFONT made = row.font.request == Request::SansSerif
                         ? CreateFont(row.font.size, 0, 0, 0, row.font.weight, 0, 0, 0, ANSI_CHARSET,
                                      OUT_RASTER_PRECIS, 0, PROOF_QUALITY, 0x10, "MS Sans Serif")
                         : nullptr;
        HGDIOBJ oldFont = SelectObject(mem, made ? (HGDIOBJ)made : GetStockObject(SYSTEM_FONT));
        PatBlt(mem, 0, 0, w, h, WHITENESS);
        SetBkMode(mem, TRANSPARENT);
        SetTextColor(mem, kBlack);
        SIZE size{};
        GetTextExtentPoint(mem, row.text.c_str(), (int)row.text.size(), &size);
        auto half = [](int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); };  // toward minus infinity
        int x = row.place == Place::AfterMark ? kAfterMark : row.place == Place::Left ? 0 : half(row.width - size.cx);
        int y = half(row.height - size.cy);
        TextOut(mem, kMargin + x, kMargin + y, row.text.c_str(), (int)row.text.size());
        int inside = 0, outside = 0;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                if ((GetPixel(mem, px, py) & 0xFFFFFF) != kBlack) continue;
                bool in = px >= kMargin && px < kMargin + row.width && py >= kMargin && py < kMargin + row.height;
                (in ? inside : outside) += 1;
            }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0) << "the text is " << size.cx << " x " << size.cy << " for " << row.width << " x "
                              << row.height;
        SelectObject(mem, oldFont);
        if (made) DeleteObject(made);
        SelectObject(mem, oldBm);
        DeleteObject(bm);
        DeleteDC(mem);
    }
}

}  // namespace

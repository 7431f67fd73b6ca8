// The board game's wait cursor (resource 2030), shown while a game is saved:
// an hourglass, its hot spot in the middle.
#include "pieces.h"

namespace {

using namespace dg;

std::vector<std::string> hourglass() {
    std::vector<std::string> rows(32, std::string(32, '.'));
    for (int x = 6; x <= 25; ++x) rows[2][x] = rows[3][x] = rows[28][x] = rows[29][x] = 'X';
    for (int y = 4; y <= 27; ++y) {
        // The glass narrows to the middle and widens again.
        int d = y < 16 ? y - 4 : 27 - y;
        int left = 8 + d * 7 / 11, right = 23 - d * 7 / 11;
        rows[y][left] = rows[y][right] = 'X';
        for (int x = left + 1; x < right; ++x) {
            bool sand = (y >= 10 && y < 16) || y >= 22;
            rows[y][x] = sand ? 'X' : 'o';
        }
    }
    return rows;
}

void run(Tree& t, const Context&) { t.put(Root::ResArt, "tkfmeta/2030.cur", cursor_file(hourglass(), 15, 15)); }

const RecipeAdder add({"board_wait_cursor", 31, {}, {"tkfmeta"}, run});

}  // namespace

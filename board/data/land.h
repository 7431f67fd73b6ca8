// The land of the board game: one table of its sectors, places, roads and
// ride routes. The map pictures and the text of META.GTL are both made from
// it, so the art and the nodes never disagree.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace land {

constexpr int kMapW = 1925, kMapH = 1415;  // the mini-map's scale assumes this size
constexpr int kTileW = 275, kTileH = 283;  // 7 x 5 ground tiles
constexpr int kTilesX = 7, kTilesY = 5;

enum class Ground {
    Lawn, Forest, Marsh, Moor, Fields, Meadow, Hills, DarkForest, Vale, Coast, RedRock, Desert,
    Orchard, Peaks, Lakeland, Heath, Flowers, Snow, Shore, Ash, Farm,
};

enum class Icon {
    Castle, House, Shop, Inn, Mansion, Barn, Tent, Cave, Hovel, Tower, Lighthouse, Rock, Cove, Mine, Peak,
    Nest, Oasis, Ruin, Temple, Crypt, Wheel, Maze, Amphi, Tourney, Corral, Dam, Dock, SkyPort, MineCar,
    Hatch, Rockfall, None,
};

struct Sector {
    int16_t code;  // 360..380
    int x, y;      // the middle of its ground
    Ground ground;
    int weight;    // the moves a road stop of its ground costs (1..3)
};

// A named node: a location (its label is the location's short name), a
// drop point of a ride, or the blocked trail.
struct Site {
    const char* label;
    int x, y;
    Icon icon;
    int weight = 0;  // 0: the default (1); 99 blocks the node
};

using Pt = std::pair<int, int>;

// A road between two sites: stops are laid along it, with pass-through
// nodes at its bends.
struct Road {
    const char* from;
    const char* to;
    std::vector<Pt> bends;
};

// Positions of the ride routes (nodes without links).
struct Waypoint {
    const char* label;
    int x, y;
};

// The nodes of the map in the order META.GTL defines them.
struct Node {
    std::string label;
    int x = 0, y = 0;
    int weight = 1;
    bool passthru = false;
    bool route = false;   // a ride way-point: no links, no sector
    int16_t sector = 0;
    int site = -1;        // index into sites(), or -1
    int road = -1;        // index into roads() for road nodes
    std::vector<int> links;
};

// An animated scenery sprite (smoke, flags, waves).
struct Scenery {
    const char* label;
    const char* file;
    int cels;
    int x, y, w, h;
    int pause, repeats;
};

const std::vector<Sector>& sectors();
const std::vector<Scenery>& scenery();
const std::vector<Site>& sites();
const std::vector<Road>& roads();
const std::vector<Waypoint>& river();  // st30 .. st40, upstream first
const std::vector<Waypoint>& sky();    // st01 .. st04
const std::vector<Waypoint>& rail();   // st22 .. st10, then Aerie
const std::vector<Node>& nodes();
int find_node(const std::string& label);
const Sector& sector(int16_t code);

// A hash of a point, for textures and noise that two runs draw alike.
inline uint32_t hash3(int x, int y, uint32_t s) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + s * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// The sector of a map point (its ground).
int16_t sector_at(int x, int y);
// The long name of a location short name, from the location table; the
// label itself for other sites.
std::string long_name(const char* label);

// The text of META.GTL.
std::string gtl_text();

}  // namespace land

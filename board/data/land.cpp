// The land's table and the node graph made from it; META.GTL's text.
#include "land.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <strings.h>

#include "../include/board/sectors.h"
#include "records/boardtables.h"

namespace land {

namespace {

// ---------------------------------------------------------------- the table
// Sectors: where each one's ground lies and what walking on it costs.
const std::vector<Sector> kSectors = {
    {360, 960, 720, Ground::Lawn, 1},         {361, 1000, 200, Ground::Forest, 2},
    {362, 1770, 230, Ground::Marsh, 2},       {363, 700, 480, Ground::Moor, 2},
    {364, 690, 1060, Ground::Fields, 1},      {365, 420, 830, Ground::Meadow, 1},
    {366, 230, 560, Ground::Hills, 2},        {367, 1280, 450, Ground::DarkForest, 2},
    {368, 1310, 1070, Ground::Vale, 1},       {369, 430, 1320, Ground::Coast, 1},
    {370, 1480, 1290, Ground::RedRock, 2},    {371, 1690, 930, Ground::Desert, 3},
    {372, 1290, 760, Ground::Orchard, 1},     {373, 560, 190, Ground::Peaks, 3},
    {374, 1420, 190, Ground::Lakeland, 2},    {375, 1640, 500, Ground::Heath, 2},
    {376, 1000, 1070, Ground::Flowers, 1},    {377, 170, 200, Ground::Snow, 3},
    {378, 1080, 1330, Ground::Shore, 1},      {379, 1780, 1240, Ground::Ash, 2},
    {380, 170, 1060, Ground::Farm, 1},
};

// Sites: every location of the location table but the Silo and the
// Windmill (their rows start no game), the ride drop points and one
// blocked trail. The Castle comes first.
const std::vector<Site> kSites = {
    {"Castle", 960, 690, Icon::Castle},
    {"Tournament", 1110, 640, Icon::Tourney},
    {"HedgeMaze", 820, 790, Icon::Maze},
    {"GeneralStr", 1070, 810, Icon::Shop},
    {"Woodcut", 880, 170, Icon::House},
    {"WitchHovel", 1110, 110, Icon::Hovel},
    {"Boarding", 1000, 320, Icon::Inn},
    {"Temple", 1420, 300, Icon::Temple},
    {"WarlockLair", 1830, 110, Icon::Tower},
    {"TradePost", 1700, 330, Icon::Shop},
    {"HermitTent", 120, 120, Icon::Tent},
    {"MtKrak", 430, 130, Icon::Peak},
    {"Aerie", 690, 62, Icon::Nest},
    {"Mine", 260, 500, Icon::Mine},
    {"st22", 360, 575, Icon::MineCar},
    {"BearCave", 850, 440, Icon::Cave},
    {"Boat3", 752, 405, Icon::Dock},
    {"BanditHide", 1340, 370, Icon::Cave},
    {"Secret1", 1200, 450, Icon::Hatch},
    {"Inn", 1560, 560, Icon::Inn},
    {"Sky2", 1830, 500, Icon::SkyPort},
    {"Beaver", 420, 710, Icon::Dam},
    {"Boat1", 508, 805, Icon::Dock},
    {"ArtistCott", 1260, 700, Icon::House},
    {"CountryMans", 1370, 840, Icon::Mansion},
    {"Oasis", 1690, 930, Icon::Oasis},
    {"AncientRuin", 1870, 960, Icon::Ruin},
    {"Farmhouse", 210, 1050, Icon::House},
    {"Barn", 330, 1150, Icon::Barn},
    {"Sky1", 100, 900, Icon::SkyPort},
    {"Corral", 110, 1220, Icon::Corral},
    {"PostOffice", 760, 1010, Icon::Shop},
    {"Amphi", 920, 1060, Icon::Amphi},
    {"FerrisWheel", 1080, 1110, Icon::Wheel},
    {"PawnShop", 1270, 1010, Icon::Shop},
    {"Clippery", 1390, 1110, Icon::Shop},
    {"Crypt", 1810, 1180, Icon::Crypt},
    {"PirateCove", 236, 1352, Icon::Cove},
    {"Boat2", 440, 1262, Icon::Dock},
    {"FishMarket", 590, 1300, Icon::Shop},
    {"Lighthouse", 960, 1345, Icon::Lighthouse},
    {"MermaidRock", 1215, 1388, Icon::Rock},
    {"Sheriff", 1420, 1250, Icon::House},
    {"Tavern", 1560, 1330, Icon::Inn},
    {"Secret2", 1610, 1210, Icon::Hatch},
    // Where the mine car and the oasis set a rider down.
    {"AerieBT1", 780, 175, Icon::None},
    {"AerieBT2", 820, 300, Icon::None},
    {"AerieBT3", 560, 390, Icon::None},
    {"AerieBT4", 330, 300, Icon::None},
    {"AerieBT5", 480, 610, Icon::None},
    {"OasisBT1", 1560, 740, Icon::None},
    {"OasisBT2", 1730, 720, Icon::None},
    {"OasisBT3", 1860, 810, Icon::None},
    {"OasisBT4", 1860, 1070, Icon::None},
    {"OasisBT5", 1730, 1080, Icon::None},
    {"OasisBT6", 1580, 1070, Icon::None},
    {"OasisBT7", 1500, 920, Icon::None},
    {"OasisBT8", 1610, 850, Icon::None},
    // A rockfall closes the old trail from the mountain to the Aerie.
    {"Rockfall", 560, 95, Icon::Rockfall, 99},
};

// Both names must match a label in kSites exactly, or build_nodes() throws. Order matters too:
// road nodes are numbered w001 onwards through this list, so a road put in the middle renames
// those after it. Even a road added at the end puts its nodes into their sectors' groups and
// shifts the index of every node that follows them.
const std::vector<Road> kRoads = {
    // The Castle's own roads.
    {"Castle", "Tournament", {}},
    {"Castle", "HedgeMaze", {{880, 760}}},
    {"Castle", "GeneralStr", {{1000, 780}}},
    {"Castle", "Boarding", {{960, 520}, {1000, 420}}},
    {"Castle", "BearCave", {{860, 600}}},
    {"Tournament", "ArtistCott", {{1180, 680}}},
    {"Tournament", "Secret1", {{1160, 540}}},
    {"GeneralStr", "Amphi", {{1000, 940}}},
    {"GeneralStr", "CountryMans", {{1200, 860}}},
    {"HedgeMaze", "Boat1", {{700, 770}, {600, 800}}},
    {"HedgeMaze", "PostOffice", {{800, 900}}},
    // The north.
    {"Boarding", "Woodcut", {{920, 260}}},
    {"Woodcut", "WitchHovel", {{1000, 130}}},
    {"Boarding", "WitchHovel", {{1110, 240}}},
    {"WitchHovel", "Temple", {{1250, 90}, {1310, 290}}},
    {"Temple", "TradePost", {{1560, 310}}},
    {"TradePost", "WarlockLair", {{1760, 220}}},
    {"TradePost", "Inn", {{1640, 440}}},
    {"Secret1", "BanditHide", {{1270, 420}}},
    {"BanditHide", "Temple", {}},
    {"BanditHide", "Inn", {{1450, 470}}},
    {"Inn", "Sky2", {{1700, 560}}},
    {"Inn", "OasisBT1", {}},
    // The mountains and the high moor.
    {"Mine", "st22", {}},
    {"Mine", "AerieBT4", {{250, 400}}},
    {"HermitTent", "AerieBT4", {{170, 240}}},
    {"HermitTent", "MtKrak", {{270, 80}}},
    {"MtKrak", "AerieBT4", {}},
    {"MtKrak", "Rockfall", {}},
    {"Rockfall", "Aerie", {}},
    {"AerieBT4", "AerieBT3", {{440, 360}}},
    {"AerieBT3", "AerieBT5", {{520, 500}}},
    {"AerieBT3", "Boat3", {{660, 420}}},
    {"Boat3", "BearCave", {}},
    {"BearCave", "AerieBT2", {}},
    {"AerieBT2", "Boarding", {{900, 330}}},
    {"AerieBT2", "AerieBT1", {}},
    {"AerieBT1", "Woodcut", {}},
    {"AerieBT1", "Aerie", {{760, 110}}},
    {"st22", "AerieBT5", {}},
    {"AerieBT5", "Beaver", {}},
    // The west.
    {"Beaver", "Boat1", {}},
    {"Beaver", "Farmhouse", {{300, 880}}},
    {"Farmhouse", "Sky1", {{130, 980}}},
    {"Farmhouse", "Barn", {}},
    {"Sky1", "Corral", {{60, 1060}}},
    {"Corral", "Barn", {{220, 1200}}},
    {"Barn", "PirateCove", {{290, 1290}}},
    {"Barn", "Boat1", {{430, 960}}},
    {"PirateCove", "Boat2", {{340, 1300}}},
    {"Boat2", "FishMarket", {{500, 1240}}},
    {"FishMarket", "PostOffice", {{640, 1150}}},
    {"PostOffice", "Amphi", {}},
    // The south and the coast.
    {"FishMarket", "Lighthouse", {{760, 1310}}},
    {"Lighthouse", "MermaidRock", {{1100, 1350}}},
    {"Lighthouse", "Amphi", {{920, 1210}}},
    {"Amphi", "FerrisWheel", {}},
    {"FerrisWheel", "PawnShop", {{1180, 1060}}},
    {"PawnShop", "CountryMans", {}},
    {"PawnShop", "Clippery", {}},
    {"Clippery", "Sheriff", {}},
    {"MermaidRock", "Sheriff", {{1320, 1320}}},
    {"Sheriff", "Tavern", {}},
    {"Sheriff", "Secret2", {}},
    {"Tavern", "Secret2", {{1640, 1290}}},
    {"Secret2", "Crypt", {{1720, 1160}}},
    {"Crypt", "OasisBT4", {}},
    // The desert: a ring of trails round the oasis.
    {"OasisBT1", "OasisBT2", {}},
    {"OasisBT2", "OasisBT3", {}},
    {"OasisBT3", "AncientRuin", {}},
    {"AncientRuin", "OasisBT4", {}},
    {"OasisBT4", "OasisBT5", {}},
    {"OasisBT5", "OasisBT6", {}},
    {"OasisBT6", "OasisBT7", {}},
    {"OasisBT7", "OasisBT1", {}},
    {"OasisBT8", "OasisBT1", {}},
    {"OasisBT8", "Oasis", {}},
    {"Oasis", "OasisBT5", {}},
    {"OasisBT7", "CountryMans", {{1440, 880}}},
    {"OasisBT6", "Clippery", {{1480, 1100}}},
    {"OasisBT3", "Sky2", {{1880, 650}}},
};

// The boats' river, from the upper dock to the river mouth.
const std::vector<Waypoint> kRiver = {
    {"st30", 716, 400}, {"st31", 688, 480}, {"st32", 652, 560}, {"st33", 614, 640}, {"st34", 586, 720},
    {"st35", 556, 800}, {"st36", 562, 885}, {"st37", 546, 970}, {"st38", 522, 1055}, {"st39", 498, 1140},
    {"st40", 478, 1236},
};
// The sky route between the two sky ports.
const std::vector<Waypoint> kSky = {{"st01", 100, 850}, {"st02", 660, 640}, {"st03", 1260, 560}, {"st04", 1830, 450}};
// The mine rail, from the mining car up to the Aerie.
const std::vector<Waypoint> kRail = {
    {"st22", 360, 575}, {"st21", 392, 520}, {"st20", 410, 460}, {"st19", 446, 410}, {"st18", 490, 372},
    {"st17", 540, 340}, {"st15", 586, 300}, {"st14", 612, 245}, {"st13", 626, 185}, {"st11", 652, 130},
    {"st10", 676, 92},  {"Aerie", 690, 62},
};

// Smoke from chimneys, the Castle's flag and waves at sea; their pictures
// are drawn for these places.
const std::vector<Scenery> kScenery = {
    {"Flag1", "FLAG.BMP", 4, 967, 564, 24, 18, 1, 5},
    {"Smoke1", "SMOKE.BMP", 6, 214, 990, 20, 34, 4, 2},
    {"Smoke2", "SMOKE.BMP", 6, 1566, 500, 20, 34, 6, 2},
    {"Smoke3", "SMOKE.BMP", 6, 880, 110, 20, 34, 5, 2},
    {"Wave1", "WAVES.BMP", 4, 700, 1385, 40, 14, 2, 2},
    {"Wave2", "WAVES.BMP", 4, 1400, 1392, 40, 14, 3, 2},
    {"Wave3", "WAVES.BMP", 4, 120, 1380, 40, 14, 2, 3},
};

// The distance in pixels aimed at between neighbouring nodes on a road. Each straight stretch is
// divided evenly, so the real gap varies: the 158 pixels from the Castle to the Tournament make
// three steps of about 53.
constexpr int kStopSpacing = 62;

// ---------------------------------------------------------------- the ground
double vnoise(double x, double y, uint32_t s) {
    // floor() and not a plain cast, because a cast rounds towards zero and would put points just
    // below zero in the wrong cell.
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // The low 16 bits of the hash give each grid corner a value from 0 to 1; the result is a blend
    // of the four corners round the point.
    auto v = [&](int a, int b) { return (hash3(a, b, s) & 0xFFFF) / 65535.0; };
    // The curve 3t² - 2t³ is flat at both ends, so neighbouring cells meet without a visible
    // crease.
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
    double b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
    return a + (b - a) * sy;  // 0..1
}

// Declared ahead of the public functions; the definition further down belongs to the same unnamed
// namespace, and the two signatures must stay alike.
std::vector<Node> build_nodes();

}  // namespace

const std::vector<Sector>& sectors() { return kSectors; }
const std::vector<Scenery>& scenery() { return kScenery; }
const std::vector<Site>& sites() { return kSites; }
const std::vector<Road>& roads() { return kRoads; }
const std::vector<Waypoint>& river() { return kRiver; }
const std::vector<Waypoint>& sky() { return kSky; }
const std::vector<Waypoint>& rail() { return kRail; }

const Sector& sector(int16_t code) {
    // A linear search over a short table. An unknown code throws, so callers can use the result
    // without a test; the reference stays good because the table never changes.
    for (const Sector& s : kSectors)
        if (s.code == code) return s;
    throw std::runtime_error("land: no sector " + std::to_string(code));
}

int16_t sector_at(int x, int y) {
    // Sector borders wander a little, so the ground does not look cut by
    // straight lines.
    double wx = x + (vnoise(x / 90.0, y / 90.0, 11) - 0.5) * 90 + (vnoise(x / 30.0, y / 30.0, 12) - 0.5) * 24;
    // Each axis moves by at most 45 + 12 = 57 pixels, and the separate seeds keep the two shifts
    // unrelated. Changing a seed or a size here can move nodes into another sector, which changes
    // their cost and also their place in the file order.
    double wy = y + (vnoise(x / 90.0, y / 90.0, 13) - 0.5) * 90 + (vnoise(x / 30.0, y / 30.0, 14) - 0.5) * 24;
    int16_t best = 360;
    double bd = 1e30;
    for (const Sector& s : kSectors) {
        double dx = wx - s.x, dy = wy - s.y, d = dx * dx + dy * dy;
        // The nearest centre to the shifted point wins, and on an exact tie the sector listed
        // first. The result is therefore always a code from kSectors, which build_nodes() relies
        // on when it groups nodes by sector.
        if (d < bd) bd = d, best = s.code;
    }
    return best;
}

std::string long_name(const char* label) {
    // The table ends at a row whose code is 0. The comparison minds case, and a label without a
    // row, such as a drop point, is returned unchanged.
    for (const LocationEntry* p = LocationTable; p->nCode; ++p)
        if (std::strcmp(p->pszShortName, label) == 0) return p->pszLongName;
    return label;
}

namespace {

std::vector<Node> build_nodes() {
    // Nodes are first gathered under working indexes: sites in table order, then road nodes, then
    // ride way-points. Links are made with those indexes, and only at the end is everything put in
    // file order and the links translated.
    std::vector<Node> sitenodes;
    std::map<std::string, int> by_label;
    for (size_t i = 0; i < kSites.size(); ++i) {
        const Site& s = kSites[i];
        Node n;
        n.label = s.label;
        n.x = s.x, n.y = s.y;
        n.site = int(i);
        n.sector = sector_at(s.x, s.y);
        // A weight of 0 in the table counts as 1. The Rockfall's 99 passes through, so that trail
        // is closed by its cost and not by a missing link.
        n.weight = s.weight ? s.weight : 1;
        if (s.icon == Icon::None) n.weight = sector(n.sector).weight;  // drop points cost their ground
        by_label[n.label] = int(sitenodes.size());
        sitenodes.push_back(n);
    }
    // Road nodes: a pass-through node at each bend, stops between.
    std::vector<Node> roadnodes;
    std::vector<std::pair<int, int>> edges;  // indexes: sites first, then road nodes
    int counter = 0;
    auto site = [&](const char* l) {
        auto it = by_label.find(l);
        if (it == by_label.end()) throw std::runtime_error(std::string("land: no site ") + l);
        return it->second;
    };
    // Road nodes are kept in a list of their own but numbered from here, as if they already
    // followed the sites. That holds only while no site is added after this point.
    const int base = int(sitenodes.size());
    for (size_t r = 0; r < kRoads.size(); ++r) {
        const Road& road = kRoads[r];
        int a = site(road.from), b = site(road.to);
        // The whole road as a line of points: the first site, the bends, the last site. A road
        // without bends has just two points and one stretch.
        std::vector<Pt> pts{{sitenodes[size_t(a)].x, sitenodes[size_t(a)].y}};
        for (const Pt& p : road.bends) pts.push_back(p);
        pts.push_back({sitenodes[size_t(b)].x, sitenodes[size_t(b)].y});
        int prev = a;
        // Counts stops along one road and starts afresh for the next, so a road's first stop
        // always costs 1 and its second the price of its ground. Bends are not counted.
        int stop_index = 0;
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
            double dx = pts[k + 1].first - pts[k].first, dy = pts[k + 1].second - pts[k].second;
            double len = std::sqrt(dx * dx + dy * dy);
            // At least one step, even for a very short stretch; otherwise its bend would get no
            // node and the line of links would cut the corner.
            int segs = std::max(1, int(std::lround(len / kStopSpacing)));
            for (int j = 1; j <= segs; ++j) {
                bool last = j == segs;
                // Leaves before a node is made, since the far site already has one. Castle to
                // Tournament gives w001 at (1010, 673) and w002 at (1060, 657), and the third step
                // ends here.
                if (last && k + 2 == pts.size()) break;  // the road's far end is a site
                Node n;
                char label[16];
                std::snprintf(label, sizeof label, "w%03d", ++counter);
                n.label = label;
                // Measured from the start of the stretch and not from the node before, so rounding
                // errors do not add up along the road.
                n.x = int(std::lround(pts[k].first + dx * j / segs));
                n.y = int(std::lround(pts[k].second + dy * j / segs));
                n.road = int(r);
                n.sector = sector_at(n.x, n.y);
                if (last) {
                    n.passthru = true;  // a bend
                    n.weight = 0;
                } else {
                    // Every other stop costs 1, so each ground has cheap stops
                    // a sector event can set a hero down on.
                    n.weight = (stop_index++ % 2 == 0) ? 1 : sector(n.sector).weight;
                }
                int idx = base + int(roadnodes.size());
                roadnodes.push_back(n);
                edges.push_back({prev, idx});
                prev = idx;
            }
        }
        // Ties the last node made to the far site. If the road was too short for any, prev is
        // still the first site and the two are linked directly.
        edges.push_back({prev, b});
    }
    // All linked nodes, then the ride way-points (no links).
    std::vector<Node> all = sitenodes;
    all.insert(all.end(), roadnodes.begin(), roadnodes.end());
    for (auto [a, b] : edges) {
        // Each link is entered at both ends, so roads can be walked both ways. gtl_text() depends
        // on this when it writes a link from one end only.
        all[size_t(a)].links.push_back(b);
        all[size_t(b)].links.push_back(a);
    }
    auto add_route = [&](const std::vector<Waypoint>& w) {
        for (const Waypoint& p : w) {
            // Only site labels are known here, as the way-points added are not put in by_label. A
            // label used by two of the routes would therefore appear twice in the map.
            if (by_label.count(p.label)) continue;  // st22 and the Aerie are sites
            Node n;
            n.label = p.label;
            n.x = p.x, n.y = p.y;
            n.route = true;
            n.weight = 1;
            all.push_back(n);
        }
    };
    add_route(kSky);
    add_route(kRail);
    add_route(kRiver);
    // File order: the Castle, then sector by sector (sites, then road
    // nodes), then the way-points sorted by label.
    std::vector<int> order{0};
    for (const Sector& s : kSectors)
        for (size_t i = 1; i < all.size(); ++i)
            if (!all[i].route && all[i].sector == s.code) order.push_back(int(i));
    // Way-points were given no sector, so they are collected apart. Their two-digit labels make
    // the sort by text the same as a sort by number.
    std::vector<int> routes;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].route) routes.push_back(int(i));
    std::sort(routes.begin(), routes.end(), [&](int a, int b) { return all[size_t(a)].label < all[size_t(b)].label; });
    order.insert(order.end(), routes.begin(), routes.end());
    // The reverse of order: where[old index] is the new one. If order begins 0, 5, 2 then where[5]
    // is 1. Every node must appear in order exactly once; one left out would keep 0 here, and
    // links to it would lead to the Castle.
    std::vector<int> where(all.size());
    for (size_t k = 0; k < order.size(); ++k) where[size_t(order[k])] = int(k);
    std::vector<Node> out;
    for (int i : order) {
        Node n = all[size_t(i)];
        // Links still hold working indexes until this step, so it has to wait for the finished
        // order. It changes the copy, which leaves the list being read as it was.
        for (int& l : n.links) l = where[size_t(l)];
        out.push_back(n);
    }
    // Both ends of a road count towards the limit, so adding one road can push either site over
    // six. The error names the node.
    for (const Node& n : out)
        if (n.links.size() > 6) throw std::runtime_error("land: more than six links at " + n.label);
    return out;
}

}  // namespace

const std::vector<Node>& nodes() {
    // Built on the first call and kept, so references and indexes stay good for the whole run. Do
    // not call it while another source file's globals are being set up, as the tables above may
    // not be filled yet.
    static const std::vector<Node> n = build_nodes();
    return n;
}

int find_node(const std::string& label) {
    // The index is the position in file order, the same numbers that links hold. The match minds
    // case, and callers must test for -1 before they use the result as an index.
    const auto& n = nodes();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i].label == label) return int(i);
    return -1;
}

// ---------------------------------------------------------------- META.GTL
namespace {
std::string sector_name(int16_t code) {
    // FindSector() gives null for a code without a row, which is the case for the Castle's lands,
    // so the result is tested before use.
    const SectorEntry* s = FindSector(code);
    return s ? s->pszShortName : "Castle";  // names no sector: the Castle's lands, 360
}
}  // namespace

std::string gtl_text() {
    std::string t;
    char buf[256];
    // Every line ends in CR LF and is cut at 255 characters by the buffer. Text without arguments
    // is still a format, so a percent sign would have to be doubled, and a std::string must be
    // passed through c_str().
    auto line = [&](const char* fmt, auto... args) {
        std::snprintf(buf, sizeof buf, fmt, args...);
        t += buf;
        t += "\r\n";
    };
    line("// META.GTL: the board map of the land of Tosk and Fenk.");
    line("// Written by the data tree generator from the land's table; edit the table, not this file.");
    line("// The node order is part of the saved games: never reorder existing nodes.");
    line("");
    // After the C++ escapes the file holds two backslashes before ART, not one.
    line("DIRECTORY \".\\\\ART\"");
    line("");
    line("// The heroes: one sprite each, the eight walking directions in T0..T7 and F0..F7.");
    line("Tosk: BITMAP \"T4HERO.BMP\" SPRITE MASKED ANIMATED(4) FOREGROUND SIZE(28, 40)");
    line("Fenk: BITMAP \"F4HERO.BMP\" SPRITE MASKED ANIMATED(4) FOREGROUND SIZE(28, 40)");
    line("");
    line("// The ground: %d x %d tiles of %d x %d pixels, a map of %d x %d.", kTilesX, kTilesY, kTileW, kTileH, kMapW,
         kMapH);
    // The name gives row, then column, while the position gives x from the column, then y from the
    // row. Row 1, column 2 is LAND12.BMP at (2 * kTileW, kTileH). With more than ten rows or
    // columns two tiles could share a name.
    for (int r = 0; r < kTilesY; ++r)
        for (int c = 0; c < kTilesX; ++c)
            line("BITMAP \"LAND%d%d.BMP\" POSITION(%d, %d, %d, %d) BACKGROUND", r, c, c * kTileW, r * kTileH, kTileW, kTileH);
    line("");
    line("// The strip along the top of the window.");
    line("Strip: BITMAP \"STRIP.BMP\" BORDER POSITION(0, 0, 640, 24)");
    line("toskb1: BITMAP \"TOSKB1.BMP\" BORDER POSITION(4, 2, 96, 20)");
    line("fenkb1: BITMAP \"FENKB1.BMP\" BORDER POSITION(4, 2, 96, 20)");
    // All 25 pictures, f00 to f24, lie on the same rectangle, as do the two heroes' plates and the
    // two states of each button, so only one of each group can be seen at a time.
    for (int k = 0; k < 25; ++k) line("f%02d: BITMAP \"F%02d.BMP\" BORDER POSITION(106, 2, 44, 20)", k, k);
    line("Minib1: BITMAP \"MINIB1.BMP\" BORDER POSITION(386, 2, 80, 20)");
    line("Minib2: BITMAP \"MINIB2.BMP\" BORDER POSITION(386, 2, 80, 20)");
    line("Invb1: BITMAP \"INVB1.BMP\" BORDER POSITION(470, 2, 80, 20)");
    line("Invb2: BITMAP \"INVB2.BMP\" BORDER POSITION(470, 2, 80, 20)");
    line("Scrob1: BITMAP \"SCROB1.BMP\" BORDER POSITION(554, 2, 80, 20)");
    line("Scrob2: BITMAP \"SCROB2.BMP\" BORDER POSITION(554, 2, 80, 20)");
    line("");
    line("// Scenery.");
    for (const auto& s : scenery())
        line("%s: BITMAP \"%s\" SPRITE MASKED ANIMATED(%d) MIDDLE POSITION(%d, %d, %d, %d) FREQ(%d, %d)", s.label, s.file,
             s.cels, s.x, s.y, s.w, s.h, s.pause, s.repeats);
    line("");
    const auto& n = nodes();
    // The sector whose heading was written last; -1 matches no code. The first node writes its own
    // heading and then sets this to its sector, so the Castle's lands do not get a second one.
    int16_t current = -1;
    for (size_t i = 0; i < n.size(); ++i) {
        const Node& nd = n[i];
        if (i == 0) {
            line("// Sector 360: the Castle's lands (\"Castle\" names no row of the sector table, so 360).");
            line("// The Castle comes first: both heroes start there.");
        } else if (nd.route && (i == 0 || !n[i - 1].route)) {
            // The way-points stand together at the end of the file order, so this heading appears
            // once, at the first of them.
            line("");
            line("// Way-points of the rides: boats on the river, the sky route and the mine rail.");
            line("// Positions only: nobody walks onto them.");
        } else if (!nd.route && nd.sector != current) {
            const SectorEntry* s = FindSector(nd.sector);
            line("");
            line("// Sector %d: %s.", nd.sector, s ? s->pszLongName : "the Castle's lands");
        }
        if (!nd.route) current = nd.sector;
        std::string opts;
        if (nd.route) {
            std::snprintf(buf, sizeof buf, "%s: NODE POSITION(%d, %d)", nd.label.c_str(), nd.x, nd.y);
        } else {
            // A bend is written as PASSTHRU and its weight of 0 is left out. For other nodes a
            // weight of 1 is not written, so a node without either word costs 1.
            std::string w = nd.passthru ? " PASSTHRU" : (nd.weight != 1 ? " WEIGHT " + std::to_string(nd.weight) : "");
            std::snprintf(buf, sizeof buf, "%s: NODE POSITION(%d, %d)%s SECTOR %s", nd.label.c_str(), nd.x, nd.y, w.c_str(),
                          sector_name(nd.sector).c_str());
        }
        t += buf;
        t += "\r\n";
        // Only links to earlier nodes are written, so a link never names a node that has not yet
        // been defined, and each pair appears once: a link between 3 and 7 stands under 7.
        // Way-points have no links and write nothing here.
        for (int l : nd.links)
            if (l < int(i)) line("LINK %s", n[size_t(l)].label.c_str());
    }
    line("");
    line("END");
    return t;
}

}  // namespace land

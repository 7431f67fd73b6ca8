// The path search, step directions, distances and the hit tests.
#include "board/gtlpath.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "randhelp.h"

namespace {

// Work record of one node, stored under the node's own index.
struct PathEntry {
    // Sum of the weights of the nodes entered on the way here; NO_COST means not reached yet.
    int16_t nCost;
    int16_t nWeight;
    int16_t nSteps;
    // The node before this one on the best way. The start points to itself, an unreached node has
    // -1.
    int16_t nPrev;
    // Number of equally cheap ways met so far, set back to 1 whenever a cheaper one turns up.
    int16_t nTies;
};

// Search area in map coordinates; all four edges belong to it.
struct Window {
    int left, top, right, bottom;
    bool Holds(const CMapPoint& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// One pass of sweeps over the work table; TRUE when the target was reached.
bool SearchPass(const CGtlData& d, PathEntry* w, const CMapPoint* pts, int nFrom, int nTo, const Window* pWindow,
                CRandom& random) {
    // The table is reset here because FindNodePath uses the same one for its second pass.
    for (int i = 0; i < d.m_nNodes; ++i) {
        w[i].nCost = NO_COST;
        w[i].nSteps = NO_COST;
        w[i].nWeight = d.m_pNodes[i].bWeight;
        w[i].nPrev = -1;
        w[i].nTies = 0;
    }
    w[nFrom].nCost = 0;
    w[nFrom].nSteps = 0;
    w[nFrom].nPrev = int16_t(nFrom);
    const CGtlNode& target = d.m_pNodes[nTo];
    bool changed = true;
    // Sweeps go on until none lowers a cost. A tie alone does not ask for another sweep.
    while (changed) {
        changed = false;
        for (int f = 0; f < d.m_nNodes; ++f) {
            const CGtlNode& node = d.m_pNodes[f];
            PathEntry& F = w[f];
            if (f == nTo || F.nCost >= NO_COST) continue;
            // A node dearer than the target cannot lead to a cheaper way there, as weights add to
            // the cost.
            if (w[nTo].nCost != NO_COST && w[nTo].nCost < F.nCost) continue;
            // A node of blocking weight can be reached but not left. That holds for the start as
            // well.
            if (F.nWeight >= BLOCKING_WEIGHT || node.nLinks <= 0) continue;
            if (pWindow && !pWindow->Holds(pts[f])) continue;
            for (int l = 0; l < node.nLinks && l < MAX_LINKS; ++l) {
                int m = node.anLinks[l];
                if (m < 0 || m >= d.m_nNodes) continue;
                if (pWindow && !pWindow->Holds(pts[m])) continue;
                PathEntry& M = w[m];
                // Entering a node costs its weight; leaving one is free. From a node of cost 3 to
                // a neighbour of weight 2 makes 5.
                int v = M.nWeight + F.nCost;
                if (v < M.nCost) {
                    M.nCost = int16_t(v);
                    M.nPrev = int16_t(f);
                    M.nSteps = int16_t(F.nSteps + 1);
                    M.nTies = 1;
                    changed = true;
                    // A target with a single link ends the search at its first cost, without
                    // waiting for the sweeps to settle.
                    if (m == nTo && target.nLinks == 1) return true;
                    // The rest of F's links wait for the next sweep, and so
                    // does the node after F.
                    ++f;
                    break;
                }
                // With a weight above 0, F is cheaper than M here, so changing the predecessor
                // cannot make the two point at each other.
                if (v == M.nCost && v != NO_COST && M.nWeight > 0) {
                    int n = M.nTies++;
                    // The range grows with each tie, 0 to 1 for the second way and 0 to 2 for the
                    // third, so later ways replace the kept one less often.
                    if (random.RandomInRange(0, n) == 0) {
                        M.nPrev = int16_t(f);
                        M.nSteps = int16_t(F.nSteps + 1);
                    }
                }
            }
        }
    }
    return w[nTo].nCost != NO_COST;
}

}  // namespace

// Gives the nodes from start to target, both included, or null for a bad index, lack of memory or
// no way. If start and target are the same, the path holds that one node.
std::unique_ptr<CGtlPath> FindNodePath(const CGtlData& d, int nFrom, int nTo, CRandom& random) {
    if (!d.m_pNodes || nFrom < 0 || nTo < 0 || nFrom >= d.m_nNodes || nTo >= d.m_nNodes) return nullptr;
    std::unique_ptr<PathEntry[]> work(new (std::nothrow) PathEntry[d.m_nNodes]);
    std::unique_ptr<CMapPoint[]> pts(new (std::nothrow) CMapPoint[d.m_nNodes]);
    if (!work || !pts) return nullptr;
    for (int i = 0; i < d.m_nNodes; ++i) pts[i] = d.NodeToPoint(&d.m_pNodes[i]);
    const CMapPoint a = pts[nFrom], b = pts[nTo];
    int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    // The longer side of the box is added all round. From (100, 200) to (400, 300) it is 300, so
    // the window runs from -200 to 700 across and from -100 to 600 down.
    int grow = dx > dy ? dx : dy;
    Window win{(a.x < b.x ? a.x : b.x) - grow, (a.y < b.y ? a.y : b.y) - grow, (a.x > b.x ? a.x : b.x) + grow,
               (a.y > b.y ? a.y : b.y) + grow};
    bool found = SearchPass(d, work.get(), pts.get(), nFrom, nTo, &win, random);
    // The whole board is searched only when the window holds no way, so a cheaper detour outside
    // the window is not considered.
    if (!found) found = SearchPass(d, work.get(), pts.get(), nFrom, nTo, nullptr, random);
    if (!found) return nullptr;
    auto path = std::make_unique<CGtlPath>();
    // Back from the target; a chain longer than the table is broken.
    for (int n = nTo, guard = 0;; n = work[n].nPrev) {
        if (n < 0 || work[n].nCost == NO_COST || ++guard > d.m_nNodes) return nullptr;
        path->anNodes.insert(path->anNodes.begin(), int16_t(n));
        if (n == nFrom) break;
    }
    // The start node counts here, unlike in the search. Weights 1, 2, 3 give a path weight of 6
    // but a search cost of 5.
    for (int16_t n : path->anNodes) path->nWeight += d.m_pNodes[n].bWeight;
    return path;
}

// Digits run clockwise from '0' for up to '7' for up and left, with y growing downwards. No
// movement gives the character code 0, not the digit '0'.
char StepDirectionDigit(int dx, int dy) {
    if (dx == 0 && dy == 0) return 0;
    // A step is straight when one side is more than twice the other. (10, -30) gives '0' because
    // 20 < 30; (20, -30) is diagonal and gives '1'.
    const bool vertical = 2 * std::abs(dx) < std::abs(dy);
    const bool horizontal = 2 * std::abs(dy) < std::abs(dx);
    if (dy < 0) {
        if (vertical) return '0';
        if (horizontal) return dx <= 0 ? '6' : '2';
        return dx <= 0 ? '7' : '1';
    }
    if (vertical) return '4';
    if (horizontal) return dx <= 0 ? '6' : '2';
    return dx <= 0 ? '5' : '3';
}

// The result is a squared distance, good for comparing but not a length. Points 350 and 450 apart
// give 3 * 3 + 4 * 4 = 25. Large values are capped at 32767, which also answers a bad index.
int NodeDistance(const CGtlData& d, int a, int b) {
    if (!d.m_pNodes || a < 0 || b < 0 || a >= d.m_nNodes || b >= d.m_nNodes) return 32767;
    CMapPoint pa = d.NodeToPoint(&d.m_pNodes[a]), pb = d.NodeToPoint(&d.m_pNodes[b]);
    int32_t x = (pa.x - pb.x) / 100, y = (pa.y - pb.y) / 100;
    int32_t sum = x * x + y * y;
    return sum >= 32768 ? 32767 : int(sum);
}

int FindNodeByLabel(const CGtlData& d, const char* pszLabel) {
    if (!d.m_pNodes || !pszLabel) return -1;
    for (int i = 0; i < d.m_nNodes; ++i)
        if (strcasecmp(d.m_pNodes[i].szLabel, pszLabel) == 0) return i;
    return -1;
}

// Picks the nearest node whose radius holds the point; with equal distances the lower index stays.
// A node with radius 0 cannot be hit.
int HitTestNodeAt(const CGtlData& d, BOOL bOnMap, int x, int y) {
    if (!d.m_pNodes) return -1;
    int best = -1;
    int32_t bestDist = 0;
    for (int i = 0; i < d.m_nNodes; ++i) {
        const CGtlNode& n = d.m_pNodes[i];
        if (((n.bFlags & NDF_BOARD) != 0) != (bOnMap != 0)) continue;
        // Before the game starts the nodes' own radii are not used.
        int32_t r = d.m_bGameStarted ? n.bSensitivity : 6;
        CMapPoint p = d.NodeToPoint(&n);
        int32_t dx = x - p.x, dy = y - p.y;
        int32_t dist = dx * dx + dy * dy;
        // Squares are compared, and the edge is outside: with radius 5 an offset of (3, 4) gives
        // 25 and misses, (3, 3) gives 18 and hits.
        if (dist >= r * r) continue;
        if (best < 0 || dist < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    return best;
}

// New ids go to the front and known ones are ignored. Linking 1, 2, 3 leaves the chain as 3, 2, 1.
void CButtonChain::Link(int nId) {
    for (int i = 0; i < nLinked; ++i)
        if (anIds[i] == nId) return;
    if (nLinked >= 3) return;
    for (int i = nLinked; i > 0; --i) anIds[i] = anIds[i - 1];
    anIds[0] = int16_t(nId);
    ++nLinked;
}

// The resting picture sets the area, also while the button is held down. The loop runs to the end,
// so where buttons overlap the one linked first wins; 0 means none.
int ButtonUnderPoint(const CButtonChain& chain, CQjzObject* const (*apImages)[2], BOOL bOnMap, int x, int y) {
    int hit = 0;
    for (int i = 0; i < chain.nLinked; ++i) {
        int id = chain.anIds[i];
        if (id < 1 || id > 3) continue;
        const CQjzObject* img = apImages[id - 1][0];
        if (!img) continue;
        if ((img->nOnMap != 0) != (bOnMap != 0)) continue;
        if (x >= img->nX && x < img->nX + img->nWidth && y >= img->nY && y < img->nY + img->nHeight) hit = id;
    }
    return hit;
}

// Returns a position in the path, not a node number, and takes the price off nMoves. With 5 moves
// and weights 2, 2, 3 after the start, it reaches position 2 and leaves 1.
int WalkAlongPath(const CGtlData& d, const CGtlPath& path, int& nMoves) {
    int reached = 0;
    for (size_t i = 1; i < path.anNodes.size(); ++i) {
        int w = d.m_pNodes[path.anNodes[i]].bWeight;
        if (w > nMoves) break;
        nMoves -= w;
        reached = int(i);
        if (nMoves <= 0) break;
    }
    return reached;
}

namespace {
// Looked up by nKind. A null destination leaves the choice to RideDestination.
const CTransportRoute kRoutes[] = {
    {410, {"st35", "st36", "st37", "st38", "st39", "st40"}, "Boat2", ".\\ART\\?0BOAT.BMP", {0, 0}},
    {411, {"st40", "st39", "st38", "st37", "st36", "st35"}, "Boat1", ".\\ART\\?0BOAT.BMP", {0, 0}},
    {412, {"st30", "st31", "st32", "st33", "st34", "st35"}, "Boat1", ".\\ART\\?0BOAT.BMP", {0, 0}},
    {413, {"st35", "st34", "st33", "st32", "st31", "st30"}, "Boat3", ".\\ART\\?0BOAT.BMP", {0, 0}},
    {414, {"st01", "st02", "st03", "st04"}, "Sky2", ".\\ART\\?0SKY.BMP", {0, 0}},
    {415, {"st04", "st03", "st02", "st01"}, "Sky1", ".\\ART\\?0SKY.BMP", {0, 0}},
    {416, {"st22", "st21", "st20", "st19", "st18", "st17", "st15", "st14", "st13", "st11", "st10", "Aerie"}, nullptr,
     ".\\ART\\?0CAR.BMP", {796, 797}},
    {417, {}, nullptr, ".\\ART\\?0WALK.BMP", {0, 0}},
    {418, {}, "Secret2", ".\\ART\\?0WALK.BMP", {800, 801}},
    {419, {}, "Secret1", ".\\ART\\?0WALK.BMP", {800, 801}},
};
}  // namespace

const CTransportRoute* FindTransportRoute(int nKind) {
    for (const CTransportRoute& r : kRoutes)
        if (r.nKind == nKind) return &r;
    return nullptr;
}

// A fixed destination wins. Otherwise a numbered label is drawn: for kind 416 a random value of 7
// gives 7 % 5 + 1 = 3, so "AerieBT3". A label without a node gives -1.
int RideDestination(const CGtlData& d, const CTransportRoute& route, BOOL* pbRandom) {
    if (pbRandom) *pbRandom = FALSE;
    if (route.pszDestination) return ::FindNodeByLabel(d, route.pszDestination);
    char label[16];
    if (route.nKind == 416)
        std::snprintf(label, sizeof label, "AerieBT%d", std::rand() % 5 + 1);
    else if (route.nKind == 417)
        std::snprintf(label, sizeof label, "OasisBT%d", std::rand() % 8 + 1);
    else
        return -1;
    if (pbRandom) *pbRandom = TRUE;
    return ::FindNodeByLabel(d, label);
}

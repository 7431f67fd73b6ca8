// The board's movement geometry: the cheapest path between two nodes, the
// direction digit of a step, node distances and labels, and the hit test of
// a click against the nodes and the on-board buttons. No window code: the
// tests and the benchmark use it on a compiled map alone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/gtldata.h"

class CRandom;

// A path from the start node to the target, both included, and the sum of
// the weights of all its nodes (the start's included).
struct CGtlPath {
    std::vector<int16_t> anNodes;
    int nWeight = 0;
};

// Weights of 99 and more block a node; 32767 stands for "no path known".
constexpr int BLOCKING_WEIGHT = 99;
constexpr int16_t NO_COST = 32767;

// The cheapest path by node weights, first within a window around the two
// nodes, then over the whole map; equally cheap ways are chosen between at
// random through the given source. Null when the target cannot be reached.
std::unique_ptr<CGtlPath> FindNodePath(const CGtlData& data, int nFrom, int nTo, CRandom& random);

// The direction digit of a step by (dx, dy), y growing downwards: '0' up,
// then clockwise in steps of 45 degrees to '7' up-left; 0 for no move.
char StepDirectionDigit(int dx, int dy);

// ((ax - bx) / 100)^2 + ((ay - by) / 100)^2 of the nodes' map points;
// 32767 when a node is missing or the sum reaches 32768.
int NodeDistance(const CGtlData& data, int a, int b);

// First node whose label equals the text without regard to case; -1 none.
int FindNodeByLabel(const CGtlData& data, const char* pszLabel);

// The node a point hits: board nodes answer map points, the others window
// points. The radius is the node's sensitivity once the game has started,
// 6 pixels before; a hit lies strictly inside it, the nearest wins and the
// lower index on equal distance. -1 when none.
int HitTestNodeAt(const CGtlData& data, BOOL bOnMap, int x, int y);

// The id of the button whose normal image lies under the point (same
// coordinates as the image); of several the last one in the chain; 0 none.
int ButtonUnderPoint(const CButtonChain& chain, CQjzObject* const (*apImages)[2], BOOL bOnMap, int x, int y);

// How far a hero with the given moves gets along a path: each node after
// the start costs its weight, and the walk stops before a node that costs
// more than the moves left. The index in the path of the last node reached;
// the moves are spent.
int WalkAlongPath(const CGtlData& data, const CGtlPath& path, int& nMoves);

// ---- the rides (location kinds 410..419) -------------------------------------------
constexpr int RIDE_FIRST = 410, RIDE_LAST = 419;
constexpr int RIDE_MAX_WAYPOINTS = 14;
struct CTransportRoute {
    int16_t nKind;
    const char* apszWays[RIDE_MAX_WAYPOINTS];  // ends at the first null
    const char* pszDestination;                // null: a random drop point
    const char* pszArt;                        // "?" at index 6: the hero's letter
    int16_t anSounds[2];                       // the first and the second hero's; 0 none
};
// The route of a kind, null outside 410..419.
const CTransportRoute* FindTransportRoute(int nKind);
// The node a ride ends on: the route's destination, or for the mine car one
// of "AerieBT1".."AerieBT5" (rand() % 5) and for the oasis one of
// "OasisBT1".."OasisBT8" (rand() % 8). -1 when the label names no node.
int RideDestination(const CGtlData& data, const CTransportRoute& route, BOOL* pbRandom);

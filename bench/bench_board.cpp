// The computer player's whole choice (survey, weights, distances and the
// pick) on the land, for a hero mid-game with clues to gather and crowns
// to earn, against one sweep over the node table, and as a share of a
// 0.2 ms budget.
// Compiling the land's description from memory, as the board does every time
// it opens: against reading the same bytes (a copy and a scan for line ends)
// in the same run, and as a share of a 5 ms budget. The path search between
// the two nodes furthest apart on the land, against one sweep over the node
// table, and as a share of a 1 ms budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "board/gtldata.h"
#include "board/gtlpath.h"
#include "board/rules.h"
#include "randhelp.h"
#include "records/boardtables.h"
#include "records/gamerecord.h"

namespace {

std::string land_description() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    buf[n > 0 ? n : 0] = '\0';
    std::filesystem::path p = std::filesystem::path(buf).parent_path().parent_path() / "disc" / "TOSKFENK" / "META" / "META.GTL";
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The land compiled and laid out with its nodes set up; false (the
// benchmark skipped) when its description is missing.
bool load_land(CGtlData& d, benchmark::State& state) {
    const std::string text = land_description();
    if (text.empty()) {
        state.SkipWithError("META.GTL not found beside the program directory");
        return false;
    }
    d.CompileText(text.data(), text.size());
    d.LayoutMap();
    d.SetUpNodes();
    return true;
}

// The time per iteration of the work, its share of the budget (seconds) and
// its ratio to the baseline timed in the same loop.
void report(benchmark::State& state, double t_work, const char* per_name, const char* share_name, double budget,
            double t_base, const char* ratio_name) {
    const double per = t_work / double(state.iterations());
    state.counters[per_name] = per * 1e3;
    state.counters[share_name] = per / budget;
    state.counters[ratio_name] = t_base > 0 ? t_work / t_base : 0;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_CompileLandDescription(benchmark::State& state) {
    const std::string text = land_description();
    if (text.empty()) {
        state.SkipWithError("META.GTL not found beside the program directory");
        return;
    }
    std::vector<char> copy(text.size());
    double t_compile = 0, t_read = 0;
    int nodes = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            CGtlData d;
            d.CompileText(text.data(), text.size());
            d.LayoutMap();
            d.SetUpNodes();
            nodes = d.m_nNodes;
            benchmark::DoNotOptimize(d.m_pNodes);
        }
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), text.data(), text.size());
        size_t lines = 0;
        for (char c : copy) lines += c == '\n';
        benchmark::DoNotOptimize(lines);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        t_compile += seconds(t1 - t0);
        t_read += seconds(t2 - t1);
    }
    report(state, t_compile, "ms_per_compile", "share_of_5ms", 0.005, t_read, "x_read");
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_CompileLandDescription)->Unit(benchmark::kMicrosecond);

void BM_FindPathCornerToCorner(benchmark::State& state) {
    CGtlData d;
    if (!load_land(d, state)) return;
    // The board nodes nearest the top-left and the bottom-right corners.
    int from = -1, to = -1;
    long best_from = 0, best_to = 0;
    for (int i = 0; i < d.m_nNodes; ++i) {
        const CGtlNode& n = d.m_pNodes[i];
        if (!(n.bFlags & NDF_BOARD) || n.nLinks == 0 || n.bWeight >= BLOCKING_WEIGHT) continue;
        long a = long(n.nX) + n.nY, b = long(d.m_nMapWidth - n.nX) + (d.m_nMapHeight - n.nY);
        if (from < 0 || a < best_from) from = i, best_from = a;
        if (to < 0 || b < best_to) to = i, best_to = b;
    }
    CRandom random;
    random.m_bSeeded = 1;
    double t_path = 0, t_sweep = 0;
    size_t steps = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto p = FindNodePath(d, from, to, random);
        steps = p ? p->anNodes.size() : 0;
        benchmark::DoNotOptimize(p);
        auto t1 = std::chrono::steady_clock::now();
        long sum = 0;
        for (int i = 0; i < d.m_nNodes; ++i)
            for (int l = 0; l < d.m_pNodes[i].nLinks; ++l) sum += d.m_pNodes[d.m_pNodes[i].anLinks[l]].bWeight;
        benchmark::DoNotOptimize(sum);
        auto t2 = std::chrono::steady_clock::now();
        t_path += seconds(t1 - t0);
        t_sweep += seconds(t2 - t1);
    }
    if (steps == 0) state.SkipWithError("no path between the corners");
    report(state, t_path, "ms_per_path", "share_of_1ms", 0.001, t_sweep, "x_sweep");
    state.counters["nodes_on_path"] = double(steps);
}
BENCHMARK(BM_FindPathCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_ChooseBestMove(benchmark::State& state) {
    CGtlData d;
    if (!load_land(d, state)) return;
    CGameRecord record{};
    d.m_pGameRecord = &record;
    CHero tosk, fenk;
    std::strcpy(tosk.szName, "Tosk");
    std::strcpy(fenk.szName, "Fenk");
    tosk.bFirst = TRUE;
    fenk.bComputer = TRUE;
    fenk.pNext = &tosk;
    d.m_pHeroes = &fenk;
    d.m_pCurrentHero = &fenk;
    CInventory pack[2] = {CInventory("Tosk's Stuff"), CInventory("Fenk's Stuff")};
    CInventory store("General Store"), market("Black Market");
    for (int h = 0; h < 2; ++h) {
        record.heroes[h].pBackpack = &pack[h];
        pack[h].AddItemQuantity(ITEM_MONEY, 20);
    }
    for (int id = 200; id <= 212; ++id) (id % 2 ? market : store).AddItem(new CItem(id));
    record.heroes[1].pStore = &store;
    record.heroes[1].pBlackMarket = &market;
    fenk.nNode = tosk.nNode = int16_t(d.FindNodeLabel("Castle"));
    CBoardRules rules(d);
    RulesRandom().m_bSeeded = 1;
    CRandom setUp;
    setUp.m_bSeeded = 1;
    std::srand(1);
    record.nGameLength = 2;
    if (rules.SetUpNewGame(setUp) != 0) state.SkipWithError("no objectives on the land");
    record.heroes[1].nCluesGiven = 2;
    record.heroes[1].anPendingGivers[0] = 313;
    double t_choose = 0, t_sweep = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        fenk.bReplan = TRUE;
        rules.ChooseBestMove(&fenk);
        benchmark::DoNotOptimize(fenk.nTarget);
        auto t1 = std::chrono::steady_clock::now();
        long sum = 0;
        for (int i = 0; i < d.m_nNodes; ++i) sum += d.m_pNodes[i].nLocation + d.m_pNodes[i].nX;
        benchmark::DoNotOptimize(sum);
        auto t2 = std::chrono::steady_clock::now();
        t_choose += seconds(t1 - t0);
        t_sweep += seconds(t2 - t1);
    }
    report(state, t_choose, "ms_per_choice", "share_of_0.2ms", 0.0002, t_sweep, "x_sweep");
    d.m_pHeroes = nullptr;
    d.m_pCurrentHero = nullptr;
    for (int h = 0; h < 2; ++h) record.heroes[h] = CHeroBlock{};
}
BENCHMARK(BM_ChooseBestMove)->Unit(benchmark::kMicrosecond);

}  // namespace

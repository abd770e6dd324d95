// Searches random parking lots for hard ones and prints the hardest as a line for levels.py.
// Authoring aid only: the game's lots are the ones listed in levels.py, which make_game9.py checks
// with its own solver.
//
//   toybox_lot_search COLS ROWS TRUCKS [BARRIERS [SEED [CLIMBS]]]
//
// A lot it keeps obeys the rules that make_game9.py checks: one truck of each axis per lane, every
// truck's middle on its exit's side of the lot's centre line, solvable, and no reachable position
// from which the lot can no longer be emptied.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unordered_map>
#include <vector>

#include "game/parking/LotSolver.h"

namespace {

using game::LotGrid;
using game::LotMove;
using game::LotSolver;
using game::LotState;

constexpr size_t kMostStates = 150000;

struct Candidate {
    LotGrid grid;
    LotState start;
};

std::vector<std::pair<int, int>> Cells(const LotGrid::Truck& truck, int start) {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < truck.length; ++i)
        cells.push_back(truck.alongX ? std::pair{start + i, truck.lane} : std::pair{truck.lane, start + i});
    return cells;
}

// Twice the truck's middle along its lane, measured from the lot's centre line.
int TwiceMiddle(const LotGrid& grid, const LotGrid::Truck& truck, int start) {
    return 2 * start + truck.length - grid.LaneLength(truck);
}

class Search {
public:
    Search(int cols, int rows, int trucks, int barriers, unsigned seed)
        : cols(cols), rows(rows), truckCount(trucks), barrierCount(barriers), rng(seed) {}

    int Uniform(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); }

    bool Occupied(const Candidate& lot, int c, int r, size_t skipTruck) const {
        for (auto [bc, br] : lot.grid.barriers)
            if (bc == c && br == r) return true;
        for (size_t i = 0; i < lot.grid.trucks.size(); ++i)
            if (i != skipTruck)
                for (auto [tc, tr] : Cells(lot.grid.trucks[i], lot.start[i]))
                    if (tc == c && tr == r) return true;
        return false;
    }

    /// Places truck `index` afresh (a new axis, lane, length, exit and place); false when the try
    /// breaks a rule.
    bool Place(Candidate& lot, size_t index) {
        LotGrid::Truck truck;
        truck.alongX = Uniform(2) == 0;
        truck.length = Uniform(3) == 0 ? 3 : 2;
        truck.exit = Uniform(2) == 0 ? 1 : -1;
        truck.lane = Uniform(truck.alongX ? rows : cols);
        int span = truck.alongX ? cols : rows;
        if (truck.length >= span) return false;
        for (size_t i = 0; i < lot.grid.trucks.size(); ++i)
            if (i != index && lot.grid.trucks[i].alongX == truck.alongX &&
                lot.grid.trucks[i].lane == truck.lane)
                return false;
        int start = Uniform(span - truck.length + 1);
        LotGrid shape{cols, rows, {}, {}};
        if (TwiceMiddle(shape, truck, start) * truck.exit <= 0) return false;
        for (auto [c, r] : Cells(truck, start))
            if (Occupied(lot, c, r, index)) return false;
        lot.grid.trucks[index] = truck;
        lot.start[index] = static_cast<int8_t>(start);
        return true;
    }

    std::optional<Candidate> Fresh() {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            Candidate lot{{cols, rows, {}, {}}, {}};
            for (int b = 0; b < barrierCount; ++b)
                lot.grid.barriers.push_back({Uniform(cols), Uniform(rows)});
            lot.grid.trucks.resize(static_cast<size_t>(truckCount));
            lot.start.assign(static_cast<size_t>(truckCount), LotSolver::kGone);
            // Park trucks one by one; an unplaced one stays gone and takes no cells.
            bool placed = true;
            for (size_t i = 0; i < lot.grid.trucks.size() && placed; ++i) {
                placed = false;
                for (int tries = 0; tries < 60 && !placed; ++tries)
                    placed = Place(lot, i);
            }
            if (placed && !BarrierClash(lot)) return lot;
        }
        return std::nullopt;
    }

    bool BarrierClash(const Candidate& lot) const {
        const auto& walls = lot.grid.barriers;
        for (size_t i = 0; i < walls.size(); ++i)
            for (size_t j = i + 1; j < walls.size(); ++j)
                if (walls[i] == walls[j]) return true;
        return false;
    }

    std::optional<Candidate> Mutate(Candidate lot) {
        if (!lot.grid.barriers.empty() && Uniform(5) == 0) {
            auto& cell =
                lot.grid.barriers[static_cast<size_t>(Uniform(static_cast<int>(lot.grid.barriers.size())))];
            auto old = cell;
            cell = {-1, -1};
            std::pair<int, int> next{Uniform(cols), Uniform(rows)};
            if (Occupied(lot, next.first, next.second, lot.grid.trucks.size())) return std::nullopt;
            cell = next;
            (void)old;
            return BarrierClash(lot) ? std::nullopt : std::optional(lot);
        }
        auto index = static_cast<size_t>(Uniform(truckCount));
        for (int tries = 0; tries < 60; ++tries)
            if (Place(lot, index)) return lot;
        return std::nullopt;
    }

    static uint64_t Key(const LotState& state) {
        uint64_t key = 0;
        for (size_t i = 0; i < state.size(); ++i)
            key |= static_cast<uint64_t>(state[i] + 1) << (4 * i);
        return key;
    }

    static void Unpack(uint64_t key, LotState& state) {
        for (size_t i = 0; i < state.size(); ++i)
            state[i] = static_cast<int8_t>(static_cast<int>((key >> (4 * i)) & 0xF) - 1);
    }

    /// Every reachable state can still be emptied, and there are at most kMostStates of them (the
    /// generator's own check walks them all again).
    static bool FreeOfDeadEnds(const Candidate& lot) {
        LotSolver solver(lot.grid);
        std::vector<uint64_t> states{Key(lot.start)};
        std::unordered_map<uint64_t, int> index;
        index.reserve(1 << 16);
        std::vector<std::pair<int, int>> edges;  // (to, from)
        index[states[0]] = 0;
        LotState state = lot.start;
        for (size_t at = 0; at < states.size(); ++at) {
            if (states.size() > kMostStates) return false;
            Unpack(states[at], state);
            for (int truck = 0; truck < static_cast<int>(state.size()); ++truck)
                for (int toward : {1, -1}) {
                    LotState next = state;
                    if (!solver.Apply(next, {truck, toward})) continue;
                    auto [it, fresh] = index.emplace(Key(next), static_cast<int>(states.size()));
                    if (fresh) states.push_back(it->first);
                    edges.push_back({it->second, static_cast<int>(at)});
                }
        }
        auto goal = index.find(0);
        if (goal == index.end()) return false;
        std::sort(edges.begin(), edges.end());
        std::vector<bool> good(states.size());
        std::vector<int> queue{goal->second};
        good[static_cast<size_t>(goal->second)] = true;
        for (size_t head = 0; head < queue.size(); ++head) {
            auto from = std::lower_bound(edges.begin(), edges.end(), std::pair{queue[head], -1});
            for (; from != edges.end() && from->first == queue[head]; ++from)
                if (!good[static_cast<size_t>(from->second)]) {
                    good[static_cast<size_t>(from->second)] = true;
                    queue.push_back(from->second);
                }
        }
        return queue.size() == states.size();
    }

    /// The lot's side-steps (par less the truck count), or -1000 when it is broken (unsolvable, or
    /// holds a dead end).
    int Par(const Candidate& lot, int atLeast) {
        ++looked;
        LotSolver solver(lot.grid);
        auto plan = solver.Solve(lot.start);
        if (!plan) return -1000;
        // Side-steps (drags beyond one a truck) make a lot hard, not its truck count.
        int par = static_cast<int>(plan->size()) - truckCount;
        if (par < atLeast) return par;  // not worth the dead-end walk
        return FreeOfDeadEnds(lot) ? par : -1000;
    }

    int cols, rows, truckCount, barrierCount;
    std::mt19937 rng;
    long looked = 0;
};

void Print(const Candidate& lot, int par, long looked) {
    std::printf("par %d (%ld lots looked at): Level(%d, %d, [", par, looked, lot.grid.cols, lot.grid.rows);
    for (size_t i = 0; i < lot.grid.trucks.size(); ++i) {
        const auto& t = lot.grid.trucks[i];
        int col = t.alongX ? lot.start[i] : t.lane;
        int row = t.alongX ? t.lane : lot.start[i];
        std::printf("%s(\"%s\", %d, %+d, %d, %d)", i ? ", " : "", t.alongX ? "x" : "z", t.length, t.exit, col,
                    row);
    }
    std::printf("]");
    if (!lot.grid.barriers.empty()) {
        std::printf(", barriers=[");
        for (size_t i = 0; i < lot.grid.barriers.size(); ++i)
            std::printf("%s(%d, %d)", i ? ", " : "", lot.grid.barriers[i].first, lot.grid.barriers[i].second);
        std::printf("]");
    }
    std::printf("),\n");
}

}  // namespace

int truckCountOf(char** argv) {
    return std::atoi(argv[3]);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s COLS ROWS TRUCKS [BARRIERS [SEED [CLIMBS]]]\n", argv[0]);
        return 2;
    }
    int cols = std::atoi(argv[1]), rows = std::atoi(argv[2]), trucks = std::atoi(argv[3]);
    int barriers = argc > 4 ? std::atoi(argv[4]) : 0;
    unsigned seed = argc > 5 ? static_cast<unsigned>(std::atoi(argv[5])) : 1;
    int climbs = argc > 6 ? std::atoi(argv[6]) : 20000;
    Search search(cols, rows, trucks, barriers, seed);
    std::optional<Candidate> best;
    int bestPar = -1000;
    // Restarts from fresh lots, each climbed by single-truck changes that never lower the par.
    for (int restart = 0; restart < 8; ++restart) {
        std::optional<Candidate> lot = search.Fresh();
        if (!lot) continue;
        int par = search.Par(*lot, -1000);
        for (int step = 0; step < climbs / 8; ++step) {
            std::optional<Candidate> next = search.Mutate(*lot);
            if (!next) continue;
            int nextPar = search.Par(*next, par);
            if (nextPar >= par) {
                lot = next;
                par = nextPar;
            }
        }
        if (par > bestPar) {
            bestPar = par;
            best = lot;
        }
    }
    if (!best || bestPar < -truckCountOf(argv)) {
        std::printf("nothing solvable found (%ld lots looked at)\n", search.looked);
        return 1;
    }
    Print(*best, bestPar + trucks, search.looked);
    return 0;
}

// Searches random parking lots for hard ones and prints the hardest as a line for levels.py.
// Authoring aid only: the game's lots are the ones listed in levels.py, which make_game9.py checks
// with its own solver.
//
//   toybox_lot_search COLS ROWS TRUCKS [BARRIERS [SEED [CLIMBS]]]
//
// A lot it keeps obeys the rules that make_game9.py checks: one truck of each axis per lane, every
// one-exit truck's middle on its exit's side of the lot's centre line (a truck open at both ends
// off the line, so that a press picks an end), solvable, and no reachable position from which the
// lot can no longer be emptied. It climbs on side-steps (par less the truck count), then on how
// tangled the lot is, and prints each new best as it finds it.
//
// START="x 2 0 1 1, z 2 -1 1 2 | 0 1" climbs from that lot (trucks, then bollards), filled up at
// random to TRUCKS and BARRIERS; RESTARTS=N climbs N times and prints where each climb ended.
// SHARED lets trucks of one axis share a lane, to measure what that rule costs: such a lot is not
// for levels.py, since the game's trucks push one another along a lane.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/parking/LotSolver.h"
#include "tools/parking/LotText.h"

namespace {

using game::LotGrid;
using game::LotMove;
using game::LotSolver;
using game::LotState;

constexpr size_t kMostStates = 150000;
constexpr int kBroken = -100000;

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
        truck.exit = Uniform(3) - 1;  // 0: open at both ends
        truck.lane = Uniform(truck.alongX ? rows : cols);
        int span = truck.alongX ? cols : rows;
        if (truck.length >= span) return false;
        for (size_t i = 0; i < lot.grid.trucks.size() && !sharedLanes; ++i)
            if (i != index && lot.grid.trucks[i].alongX == truck.alongX &&
                lot.grid.trucks[i].lane == truck.lane)
                return false;
        int start = Uniform(span - truck.length + 1);
        if (!lot.grid.FacesExit(truck, start)) return false;
        for (auto [c, r] : Cells(truck, start))
            if (Occupied(lot, c, r, index)) return false;
        lot.grid.trucks[index] = truck;
        lot.start[index] = static_cast<int8_t>(start);
        return true;
    }

    /// The lot in START ("x 2 0 1 1, z 2 -1 3 1 | 0 1, 3 0": trucks as axis, length, exit,
    /// column and row of the lowest cell, then bollards), filled up with bollards and trucks at
    /// random, to climb from; nothing when unset.
    std::optional<Candidate> Given() {
        const char* text = std::getenv("START");
        if (!text) return std::nullopt;
        Candidate lot{{cols, rows, {}, {}}, {}};
        lot_text::Lists lists = lot_text::Split(text);
        for (const std::string& item : lists.trucks) {
            std::istringstream in(item);
            char axis = 0;
            int length = 0, exit = 0, col = 0, row = 0;
            if (!(in >> axis >> length >> exit >> col >> row)) continue;
            LotGrid::Truck truck{axis == 'x', length, exit, axis == 'x' ? row : col};
            int start = axis == 'x' ? col : row;
            if (!grid.FacesExit(truck, start)) {
                std::fprintf(stderr, "START: a press pushes '%s' away from its exit\n", item.c_str());
                std::exit(2);
            }
            lot.grid.trucks.push_back(truck);
            lot.start.push_back(static_cast<int8_t>(start));
        }
        for (const std::string& item : lists.bollards)
            if (auto cell = lot_text::Cell(item)) lot.grid.barriers.push_back(*cell);
        while (static_cast<int>(lot.grid.barriers.size()) < barrierCount) {
            std::pair<int, int> cell{Uniform(cols), Uniform(rows)};
            if (!Occupied(lot, cell.first, cell.second, lot.grid.trucks.size()))
                lot.grid.barriers.push_back(cell);
        }
        size_t given = lot.grid.trucks.size();
        if (given > static_cast<size_t>(truckCount)) {
            std::fprintf(stderr, "START has %zu trucks, more than TRUCKS\n", given);
            std::exit(2);
        }
        lot.grid.trucks.resize(static_cast<size_t>(truckCount));
        lot.start.resize(lot.grid.trucks.size(), LotSolver::kGone);
        for (size_t i = given; i < lot.grid.trucks.size(); ++i)
            for (int tries = 0; tries < 200 && lot.start[i] == LotSolver::kGone; ++tries)
                Place(lot, i);
        return lot;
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
        int kind = Uniform(5);
        if (!lot.grid.barriers.empty() && kind == 0) {
            auto& cell =
                lot.grid.barriers[static_cast<size_t>(Uniform(static_cast<int>(lot.grid.barriers.size())))];
            cell = {-1, -1};
            std::pair<int, int> next{Uniform(cols), Uniform(rows)};
            if (Occupied(lot, next.first, next.second, lot.grid.trucks.size())) return std::nullopt;
            cell = next;
            return BarrierClash(lot) ? std::nullopt : std::optional(lot);
        }
        auto index = static_cast<size_t>(Uniform(truckCount));
        if (kind <= 2) return Nudge(lot, index, kind == 1);
        for (int tries = 0; tries < 60; ++tries)
            if (Place(lot, index)) return lot;
        return std::nullopt;
    }

    /// The lot with one truck given another exit (`turn`) or moved a cell along its lane.
    std::optional<Candidate> Nudge(Candidate lot, size_t index, bool turn) {
        LotGrid::Truck& truck = lot.grid.trucks[index];
        int start = lot.start[index];
        if (turn)
            truck.exit = (truck.exit + 2 + Uniform(2)) % 3 - 1;
        else
            start += Uniform(2) == 0 ? 1 : -1;
        if (start < 0 || start + truck.length > grid.LaneLength(truck)) return std::nullopt;
        if (!grid.FacesExit(truck, start)) return std::nullopt;
        for (auto [c, r] : Cells(truck, start))
            if (Occupied(lot, c, r, index)) return std::nullopt;
        lot.start[index] = static_cast<int8_t>(start);
        return lot;
    }

    /// How tangled the lot is while no side-step is needed yet: the trucks that cannot leave at
    /// once, and the rounds of leaving that empty it when each round every free truck leaves.
    static int Tangle(const Candidate& lot) {
        LotSolver solver(lot.grid);
        LotState state = lot.start;
        int tangle = 0;
        for (bool first = true;; first = false) {
            std::vector<int> free;
            int parked = 0;
            for (int truck = 0; truck < static_cast<int>(state.size()); ++truck) {
                if (state[static_cast<size_t>(truck)] == LotSolver::kGone) continue;
                ++parked;
                for (int toward : {1, -1}) {
                    LotState next = state;
                    if (solver.Apply(next, {truck, toward}) &&
                        next[static_cast<size_t>(truck)] == LotSolver::kGone) {
                        free.push_back(truck);
                        break;
                    }
                }
            }
            if (first) tangle += parked - static_cast<int>(free.size());
            if (free.empty()) return tangle;
            ++tangle;
            for (int truck : free)
                state[static_cast<size_t>(truck)] = LotSolver::kGone;
        }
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

    /// The lot's side-steps (par less the truck count) times 100 plus its tangle, or kBroken when it
    /// is unsolvable or holds a dead end.
    int Score(const Candidate& lot, int atLeast) {
        ++looked;
        LotSolver solver(lot.grid);
        auto plan = solver.Solve(lot.start);
        if (!plan) return kBroken;
        // Side-steps (drags beyond one a truck) make a lot hard, not its truck count.
        int score = 100 * (static_cast<int>(plan->size()) - truckCount) + Tangle(lot);
        if (score < atLeast) return score;  // not worth the dead-end walk
        return FreeOfDeadEnds(lot) ? score : kBroken;
    }

    int cols, rows, truckCount, barrierCount;
    LotGrid grid{cols, rows, {}, {}};
    bool sharedLanes = std::getenv("SHARED") != nullptr;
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

int SideSteps(int score) {
    return score / 100;  // a tangle stays under 100
}

}  // namespace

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
    int bestScore = kBroken;
    // Restarts from fresh lots, each climbed by single-truck changes that never lower the score.
    const char* restartsText = std::getenv("RESTARTS");
    int restarts = restartsText ? std::max(1, std::atoi(restartsText)) : 8;
    for (int restart = 0; restart < restarts; ++restart) {
        std::optional<Candidate> lot = search.Given();
        if (!lot) lot = search.Fresh();
        if (!lot) continue;
        int score = search.Score(*lot, kBroken);
        for (int step = 0; step < climbs / restarts; ++step) {
            std::optional<Candidate> next = search.Mutate(*lot);
            if (!next) continue;
            int nextScore = search.Score(*next, score);
            if (nextScore < score) continue;
            lot = next;
            score = nextScore;
            if (score / 100 > bestScore / 100 || !best) {
                // Each new best is printed at once: a long search can be stopped at any time.
                best = lot;
                Print(*best, SideSteps(score) + trucks, search.looked);
                std::fflush(stdout);
            }
            if (score > bestScore) bestScore = score, best = lot;
        }
        // Where each climb ended: lots of one size to choose levels from.
        if (lot && score > kBroken) {
            std::printf("climb %d, tangle %d: ", restart, score % 100);
            Print(*lot, SideSteps(score) + trucks, search.looked);
        }
    }
    if (!best || bestScore == kBroken) {
        std::printf("nothing solvable found (%ld lots looked at)\n", search.looked);
        return 1;
    }
    Print(*best, SideSteps(bestScore) + trucks, search.looked);
    return 0;
}

// Finds deep parking lots by retrograde analysis, and prints each new deepest as a line for
// levels.py. Authoring aid only: the game's lots are the ones listed in levels.py, which
// make_game9.py checks with its own solver.
//
//   toybox_lot_depth COLS ROWS TRUCKS BARRIERS [SECONDS [THREADS [SEED]]]
//   EVAL="x 2 0 1, z 2 -1 3 | 0 1" toybox_lot_depth COLS ROWS
//
// It searches over truck sets, not lots: a set fixes each truck's axis, lane, length and exits,
// and the bollards. For a set it lists every position (each truck at any offset of its lane or
// gone, none overlapping) and works out each one's fewest drags to the empty lot backwards from
// the empty lot, one breadth-first search over the drags reversed for all positions at once (a
// truck slides until something stops it, so a drag is not always undone by the opposite one).
// Positions that cannot be emptied are dead ends; those from which a dead end can be reached are
// spoilt. The set's lot is the position that is not spoilt, obeys the layout rule (every one-exit
// truck's middle on its exit's side of the lot's centre line, a two-exit truck's off it) and
// needs the most side-steps, then the most drags; trucks gone in it are left out of the lot.
// Sets are climbed by single changes that keep that depth and the lot's knot (see Depth),
// restarting when a climb stalls, on THREADS threads for SECONDS seconds.
//
// EVAL evaluates one set instead (trucks as axis, length, exit and lane; then bollards as
// column and row) and prints its deepest lot; START climbs from such a set, filled up at random.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "game/parking/LotSolver.h"
#include "tools/parking/LotText.h"

namespace {

using game::LotGrid;
using game::LotSolver;
using game::LotState;
using Board = uint64_t;
using Key = uint64_t;

constexpr uint8_t kUnknown = 255;
constexpr size_t kMostPositions = 24'000'000;
constexpr int kPrefixTrucks = 5;

/// What a set's deepest lot asks: the fewest drags and the trucks parked.
struct Depth {
    int moves = -1;
    int trucks = 0;
    /// The trucks still parked once every truck that can drive straight out has left, again and
    /// again: the knot that side-steps undo. For the climb, a bigger knot is nearer a deeper lot.
    int knot = 0;
    int SideSteps() const { return moves - trucks; }
    /// Side-steps first: they make a lot hard, its truck count does not.
    bool operator<(const Depth& other) const {
        return std::tuple{SideSteps(), moves, knot} < std::tuple{other.SideSteps(), other.moves, other.knot};
    }
};

struct Lot {
    LotGrid grid;  // the trucks still parked
    LotState start;
    Depth depth;
    size_t positions = 0;  // of the whole set
};

/// Every position of one truck set and its fewest drags to the empty lot. A position is a key of
/// four bits a truck (its offset + 1, 0 once gone), truck 0 in the highest bits, so that the
/// positions listed in order of their offsets come out sorted.
class Retrograde {
public:
    explicit Retrograde(LotGrid set) : grid(std::move(set)), count(static_cast<int>(grid.trucks.size())) {
        // The game's own board: the same cells, the same slides.
        LotSolver board(grid);
        walls = board.Walls();
        for (int truck = 0; truck < count; ++truck)
            masks.push_back(board.CellsAt(truck));
    }

    /// The deepest lot of the set; nothing when the set has more positions than kMostPositions.
    std::optional<Lot> Deepest() {
        if (!List(0, walls, 0) || keys.size() > kMostPositions) return std::nullopt;
        Index();
        Distances();
        Spoil();
        return Best();
    }

    size_t Positions() const { return keys.size(); }

private:
    int Shift(int truck) const { return 4 * (count - 1 - truck); }
    int Value(Key key, int truck) const { return static_cast<int>((key >> Shift(truck)) & 0xF); }
    Key With(Key key, int truck, int value) const {
        return (key & ~(Key{0xF} << Shift(truck))) | (static_cast<Key>(value) << Shift(truck));
    }

    bool List(int truck, Board filled, Key key) {
        if (keys.size() > kMostPositions) return false;
        if (truck == count) {
            keys.push_back(key);
            return true;
        }
        if (!List(truck + 1, filled, key)) return false;  // gone
        const std::vector<Board>& at = masks[static_cast<size_t>(truck)];
        for (size_t offset = 0; offset < at.size(); ++offset)
            if (!(at[offset] & filled) &&
                !List(truck + 1, filled | at[offset], With(key, truck, static_cast<int>(offset) + 1)))
                return false;
        return true;
    }

    /// Where each value of the highest trucks begins in `keys`, so that a look-up searches a short run.
    void Index() {
        prefixShift = 4 * std::max(0, count - kPrefixTrucks);
        size_t buckets = size_t{1} << (4 * std::min(count, kPrefixTrucks));
        begins.assign(buckets + 1, 0);
        size_t at = 0;
        for (size_t prefix = 0; prefix <= buckets; ++prefix) {
            while (at < keys.size() && (keys[at] >> prefixShift) < prefix)
                ++at;
            begins[prefix] = static_cast<uint32_t>(at);
        }
        dist.assign(keys.size(), kUnknown);
        spoilt.assign(keys.size(), 0);
    }

    uint32_t Find(Key key) const {
        size_t prefix = key >> prefixShift;
        auto first = keys.begin() + begins[prefix], last = keys.begin() + begins[prefix + 1];
        return static_cast<uint32_t>(std::lower_bound(first, last, key) - keys.begin());
    }

    Board Filled(Key key) const {
        Board cells = walls;
        for (int truck = 0; truck < count; ++truck)
            if (int value = Value(key, truck))
                cells |= masks[static_cast<size_t>(truck)][static_cast<size_t>(value - 1)];
        return cells;
    }

    /// Calls `visit` with every position one drag leads from to `key`.
    template <typename Visit>
    void Before(Key key, Visit&& visit) const {
        Board filled = Filled(key);
        for (int truck = 0; truck < count; ++truck) {
            const std::vector<Board>& at = masks[static_cast<size_t>(truck)];
            const int last = static_cast<int>(at.size()) - 1,
                      exit = grid.trucks[static_cast<size_t>(truck)].exit;
            int value = Value(key, truck);
            Board others = value ? filled & ~at[static_cast<size_t>(value - 1)] : filled;
            auto free = [&](int offset) {
                return offset >= 0 && offset <= last && !(at[static_cast<size_t>(offset)] & others);
            };
            for (int toward : {1, -1}) {
                int from;
                if (value) {
                    // It came to rest here: something, or a wall without an opening, stops it.
                    int offset = value - 1, next = offset + toward;
                    bool stops = next < 0 || next > last ? exit != toward && exit != 0 : !free(next);
                    if (!stops) continue;
                    from = offset - toward;
                } else {
                    // It left by this end: from any offset with a clear run to it.
                    if (exit != toward && exit != 0) continue;
                    from = toward > 0 ? last : 0;
                }
                for (; free(from); from -= toward)
                    visit(With(key, truck, from + 1));
            }
        }
    }

    void Distances() {
        std::vector<uint32_t> layer{Find(0)}, next;
        dist[layer[0]] = 0;
        for (uint8_t d = 1; !layer.empty() && d < kUnknown; ++d) {
            next.clear();
            for (uint32_t at : layer)
                Before(keys[at], [&](Key before) {
                    uint32_t index = Find(before);
                    if (dist[index] == kUnknown) dist[index] = d, next.push_back(index);
                });
            layer.swap(next);
        }
    }

    /// Marks every position from which the player can reach one that cannot be emptied.
    void Spoil() {
        std::vector<uint32_t> queue;
        for (uint32_t i = 0; i < keys.size(); ++i)
            if (dist[i] == kUnknown) spoilt[i] = 1, queue.push_back(i);
        for (size_t head = 0; head < queue.size(); ++head)
            Before(keys[queue[head]], [&](Key before) {
                uint32_t index = Find(before);
                if (!spoilt[index]) spoilt[index] = 1, queue.push_back(index);
            });
    }

    /// A press on every parked truck pushes it toward an exit.
    bool FacesExits(Key key) const {
        for (int truck = 0; truck < count; ++truck) {
            const LotGrid::Truck& t = grid.trucks[static_cast<size_t>(truck)];
            int value = Value(key, truck);
            if (!value) continue;
            if (!grid.FacesExit(t, value - 1)) return false;
        }
        return true;
    }

    /// The position's knot (see Depth).
    int Knot(Key key) const {
        for (bool left = true; left;) {
            left = false;
            Board filled = Filled(key);
            for (int truck = 0; truck < count; ++truck) {
                int value = Value(key, truck), exit = grid.trucks[static_cast<size_t>(truck)].exit;
                if (!value) continue;
                const std::vector<Board>& at = masks[static_cast<size_t>(truck)];
                Board others = filled & ~at[static_cast<size_t>(value - 1)];
                for (int toward : {1, -1}) {
                    if (exit != toward && exit != 0) continue;
                    int offset = value - 1;
                    while (offset + toward >= 0 && offset + toward < static_cast<int>(at.size()) &&
                           !(at[static_cast<size_t>(offset + toward)] & others))
                        offset += toward;
                    if (offset + toward >= 0 && offset + toward < static_cast<int>(at.size())) continue;
                    key = With(key, truck, 0), filled = others, left = true;
                    break;
                }
            }
        }
        int parked = 0;
        for (int truck = 0; truck < count; ++truck)
            parked += Value(key, truck) ? 1 : 0;
        return parked;
    }

    std::optional<Lot> Best() const {
        std::optional<uint32_t> best;
        Depth deepest;
        for (uint32_t i = 0; i < keys.size(); ++i) {
            if (spoilt[i] || !FacesExits(keys[i])) continue;
            Depth depth{dist[i], 0, 0};
            for (int truck = 0; truck < count; ++truck)
                depth.trucks += Value(keys[i], truck) ? 1 : 0;
            if (best &&
                std::pair{depth.SideSteps(), depth.moves} < std::pair{deepest.SideSteps(), deepest.moves})
                continue;
            depth.knot = depth.SideSteps() > 0 ? Knot(keys[i]) : 0;
            if (!best || deepest < depth) best = i, deepest = depth;
        }
        if (!best) return std::nullopt;
        Lot lot{{grid.cols, grid.rows, {}, grid.barriers}, {}, deepest, keys.size()};
        for (int truck = 0; truck < count; ++truck)
            if (int value = Value(keys[*best], truck)) {
                lot.grid.trucks.push_back(grid.trucks[static_cast<size_t>(truck)]);
                lot.start.push_back(static_cast<int8_t>(value - 1));
            }
        return lot;
    }

    LotGrid grid;
    int count;
    Board walls = 0;
    std::vector<std::vector<Board>> masks;
    std::vector<Key> keys;
    std::vector<uint32_t> begins;
    int prefixShift = 0;
    std::vector<uint8_t> dist;
    std::vector<uint8_t> spoilt;
};

/// Positions the player can reach from the lot's start: what make_game9.py walks again.
size_t Reachable(const Lot& lot) {
    LotSolver solver(lot.grid);
    std::vector<LotState> states{lot.start};
    std::unordered_set<Key> seen;
    auto key = [](const LotState& s) {
        Key k = 0;
        for (size_t i = 0; i < s.size(); ++i)
            k |= static_cast<Key>(s[i] + 1) << (4 * i);
        return k;
    };
    seen.insert(key(lot.start));
    for (size_t at = 0; at < states.size(); ++at)
        for (int truck = 0; truck < static_cast<int>(lot.start.size()); ++truck)
            for (int toward : {1, -1}) {
                LotState next = states[at];
                if (!solver.Apply(next, {truck, toward})) continue;
                if (seen.insert(key(next)).second) states.push_back(next);
            }
    return states.size();
}

/// Prints the lot, and what the game's solver makes of it; false when its par is not the depth.
bool Print(const Lot& lot, const char* heading) {
    LotSolver solver(lot.grid);
    auto began = std::chrono::steady_clock::now();
    auto plan = solver.Solve(lot.start);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "%s: %dx%d, %d trucks, par %d, %d side-steps (a knot of %d; %zu positions in the set; "
        "the game's solver: par %d, "
        "%zu states, %.2f ms; %zu reachable)\n  Level(%d, %d, [",
        heading, lot.grid.cols, lot.grid.rows, lot.depth.trucks, lot.depth.moves, lot.depth.SideSteps(),
        lot.depth.knot, lot.positions, plan ? static_cast<int>(plan->size()) : -1, solver.StatesSearched(),
        ms, Reachable(lot), lot.grid.cols, lot.grid.rows);
    for (size_t i = 0; i < lot.grid.trucks.size(); ++i) {
        const auto& t = lot.grid.trucks[i];
        int col = t.alongX ? lot.start[i] : t.lane, row = t.alongX ? t.lane : lot.start[i];
        std::printf("%s(\"%s\", %d, %+d, %d, %d)", i ? ", " : "", t.alongX ? "x" : "z", t.length, t.exit, col,
                    row);
    }
    std::printf("]");
    for (size_t i = 0; i < lot.grid.barriers.size(); ++i)
        std::printf("%s(%d, %d)", i ? ", " : ", barriers=[", lot.grid.barriers[i].first,
                    lot.grid.barriers[i].second);
    std::printf("%s),\n", lot.grid.barriers.empty() ? "" : "]");
    bool agrees = plan && static_cast<int>(plan->size()) == lot.depth.moves;
    if (!agrees) std::printf("  the game's solver disagrees with the depth\n");
    std::fflush(stdout);
    return agrees;
}

/// Random truck sets and single changes to them.
class Sets {
public:
    Sets(int cols, int rows, int trucks, int barriers, unsigned seed, std::optional<LotGrid> start)
        : cols(cols),
          rows(rows),
          truckCount(trucks),
          barrierCount(barriers),
          rng(seed),
          start(std::move(start)) {}

    int Uniform(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); }

    /// A set to climb from: the given one, filled up at random to the truck and bollard counts.
    LotGrid Fresh() {
        LotGrid set = start.value_or(LotGrid{cols, rows, {}, {}});
        while (static_cast<int>(set.barriers.size()) < barrierCount)
            MoveBarrier(set, set.barriers.emplace_back(-1, -1));
        while (static_cast<int>(set.trucks.size()) < truckCount)
            Replace(set, set.trucks.emplace_back(LotGrid::Truck{true, 0, 0, -1}));
        return set;
    }

    LotGrid Changed(LotGrid set) {
        int kind = Uniform(4);
        if (kind == 0 && !set.barriers.empty())
            MoveBarrier(set,
                        set.barriers[static_cast<size_t>(Uniform(static_cast<int>(set.barriers.size())))]);
        else if (kind == 1)
            set.trucks[static_cast<size_t>(Uniform(truckCount))].exit = Uniform(3) - 1;
        else
            Replace(set, set.trucks[static_cast<size_t>(Uniform(truckCount))]);
        return set;
    }

private:
    void MoveBarrier(LotGrid& set, std::pair<int, int>& cell) {
        do
            cell = {Uniform(cols), Uniform(rows)};
        while (std::count(set.barriers.begin(), set.barriers.end(), cell) > 1);
    }

    /// A new axis, lane, length and exits for `truck`, on a lane no truck of its axis holds.
    void Replace(LotGrid& set, LotGrid::Truck& truck) {
        truck.lane = -1;
        LotGrid::Truck next;
        auto taken = [&] {
            return std::any_of(set.trucks.begin(), set.trucks.end(), [&](const LotGrid::Truck& t) {
                return t.alongX == next.alongX && t.lane == next.lane;
            });
        };
        do {
            next.alongX = Uniform(2) == 0;
            next.lane = Uniform(next.alongX ? rows : cols);
            next.length = Uniform(3) == 0 ? 3 : 2;
            next.exit = Uniform(3) - 1;
        } while (taken() || next.length >= (next.alongX ? cols : rows));
        truck = next;
    }

    int cols, rows, truckCount, barrierCount;
    std::mt19937 rng;
    std::optional<LotGrid> start;
};

/// Every truck on a lane of the lot and shorter than it, one of each axis to a lane, every bollard
/// on a cell of its own.
bool Fits(const LotGrid& set) {
    if (set.trucks.size() > 16) return false;
    for (size_t i = 0; i < set.trucks.size(); ++i) {
        const LotGrid::Truck& t = set.trucks[i];
        if (t.lane < 0 || t.lane >= (t.alongX ? set.rows : set.cols) || t.length < 2 ||
            t.length >= set.LaneLength(t) || t.exit < -1 || t.exit > 1)
            return false;
        for (size_t j = 0; j < i; ++j)
            if (set.trucks[j].alongX == t.alongX && set.trucks[j].lane == t.lane) return false;
    }
    for (auto cell : set.barriers)
        if (cell.first < 0 || cell.first >= set.cols || cell.second < 0 || cell.second >= set.rows ||
            std::count(set.barriers.begin(), set.barriers.end(), cell) > 1)
            return false;
    return true;
}

/// A set as EVAL and START take it; nothing when it does not fit the lot.
std::optional<LotGrid> ParseSet(const char* text, int cols, int rows) {
    LotGrid set{cols, rows, {}, {}};
    lot_text::Lists lists = lot_text::Split(text);
    for (const std::string& item : lists.trucks) {
        std::istringstream in(item);
        char axis = 0;
        LotGrid::Truck truck;
        if (!(in >> axis >> truck.length >> truck.exit >> truck.lane) || (axis != 'x' && axis != 'z'))
            return std::nullopt;
        truck.alongX = axis == 'x';
        set.trucks.push_back(truck);
    }
    for (const std::string& item : lists.bollards) {
        auto cell = lot_text::Cell(item);
        if (!cell) return std::nullopt;
        set.barriers.push_back(*cell);
    }
    return Fits(set) ? std::optional(set) : std::nullopt;
}

struct Shared {
    std::mutex lock;
    std::optional<Lot> best;
    std::atomic<long> sets{0};
    std::atomic<long> positions{0};
};

/// Climbs on truck sets until `until`, restarting from a fresh set after `stall` changes that found
/// nothing deeper.
void Climb(Sets sets, Shared& shared, std::chrono::steady_clock::time_point until, int stall) {
    auto evaluate = [&](const LotGrid& set) {
        Retrograde retro(set);
        std::optional<Lot> lot = retro.Deepest();
        shared.sets += 1;
        shared.positions += static_cast<long>(retro.Positions());
        if (lot) {
            std::lock_guard hold(shared.lock);
            if (!shared.best || shared.best->depth < lot->depth) {
                shared.best = lot;
                Print(*lot, "deeper");
            }
        }
        return lot;
    };
    while (std::chrono::steady_clock::now() < until) {
        LotGrid set = sets.Fresh();
        std::optional<Lot> lot = evaluate(set);
        for (int idle = 0; idle < stall && std::chrono::steady_clock::now() < until; ++idle) {
            LotGrid next = sets.Changed(set);
            std::optional<Lot> tried = evaluate(next);
            if (!tried || (lot && tried->depth < lot->depth)) continue;
            if (!lot || lot->depth < tried->depth) idle = 0;
            set = next, lot = tried;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s COLS ROWS TRUCKS BARRIERS [SECONDS [THREADS [SEED]]]\n", argv[0]);
        return 2;
    }
    int cols = std::atoi(argv[1]), rows = std::atoi(argv[2]);
    if (cols < 3 || rows < 3 || cols * rows > 64 || cols > 14 || rows > 14) {
        std::fprintf(stderr, "a lot is 3 to 14 cells a side, 64 cells at most\n");
        return 2;
    }
    if (const char* text = std::getenv("EVAL")) {
        std::optional<LotGrid> set = ParseSet(text, cols, rows);
        if (!set) {
            std::fprintf(stderr,
                         "EVAL: trucks as 'x 2 0 1' (axis, length, exit, lane), then '| col row, ...', "
                         "at most 16 trucks, one of each axis to a lane, all on the lot\n");
            return 2;
        }
        Retrograde retro(*set);
        std::optional<Lot> lot = retro.Deepest();
        if (!lot) {
            std::printf("no lot: %zu positions\n", retro.Positions());
            return 1;
        }
        return Print(*lot, "deepest") ? 0 : 1;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s COLS ROWS TRUCKS BARRIERS [SECONDS [THREADS [SEED]]]\n", argv[0]);
        return 2;
    }
    int trucks = std::atoi(argv[3]), barriers = std::atoi(argv[4]);
    int seconds = argc > 5 ? std::atoi(argv[5]) : 60;
    int threads = argc > 6 ? std::clamp(std::atoi(argv[6]), 1, 64) : 1;
    unsigned seed = argc > 7 ? static_cast<unsigned>(std::atoi(argv[7])) : 1;
    if (trucks < 1 || trucks > 16 || trucks > cols + rows || barriers < 0 || barriers >= cols * rows) {
        std::fprintf(stderr, "TRUCKS must be 1 to 16 and one a lane; BARRIERS fewer than the cells\n");
        return 2;
    }
    std::optional<LotGrid> start;
    if (const char* text = std::getenv("START")) {
        start = ParseSet(text, cols, rows);
        if (!start || static_cast<int>(start->trucks.size()) > trucks ||
            static_cast<int>(start->barriers.size()) > barriers) {
            std::fprintf(stderr, "START: a set as EVAL takes it, within TRUCKS and BARRIERS\n");
            return 2;
        }
    }
    Shared shared;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back(
            Climb, Sets(cols, rows, trucks, barriers, seed * 1000 + static_cast<unsigned>(i), start),
            std::ref(shared), until, 300);
    for (std::thread& worker : workers)
        worker.join();
    std::printf("%ld sets, %ld positions examined\n", shared.sets.load(), shared.positions.load());
    if (!shared.best) return 1;
    return Print(*shared.best, "deepest") ? 0 : 1;
}

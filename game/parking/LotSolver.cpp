#include "game/parking/LotSolver.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

// A state packs into one 64-bit key, four bits a truck (its offset + 1, 0 once gone): at most 16
// trucks on lanes of at most 14 cells.
constexpr size_t kMostTrucks = 16;
constexpr int kLongestLane = 14;
constexpr int kBoardCells = 64;

}  // namespace

LotSolver::LotSolver(LotGrid lot) : grid(std::move(lot)) {
    auto bit = [this](int c, int r) { return Board{1} << (r * grid.cols + c); };
    for (auto [c, r] : grid.barriers)
        if (c >= 0 && c < grid.cols && r >= 0 && r < grid.rows && grid.cols * grid.rows <= kBoardCells)
            walls |= bit(c, r);
    for (const LotGrid::Truck& truck : grid.trucks) {
        std::vector<Board>& at = masks.emplace_back();
        for (int offset = 0; offset + truck.length <= grid.LaneLength(truck); ++offset) {
            Board cells = 0;
            for (int i = 0; i < truck.length; ++i)
                cells |= truck.alongX ? bit(offset + i, truck.lane) : bit(truck.lane, offset + i);
            at.push_back(cells);
        }
    }
}

bool LotSolver::Fits(const LotState& state) const {
    if (grid.cols * grid.rows > kBoardCells || grid.cols > kLongestLane || grid.rows > kLongestLane ||
        grid.trucks.size() > kMostTrucks || state.size() != grid.trucks.size())
        return false;
    Board seen = walls;
    for (size_t i = 0; i < state.size(); ++i) {
        const LotGrid::Truck& truck = grid.trucks[i];
        int lanes = truck.alongX ? grid.rows : grid.cols;
        if (truck.lane < 0 || truck.lane >= lanes || truck.exit < -1 || truck.exit > 1) return false;
        if (state[i] == kGone) continue;
        if (state[i] < 0 || static_cast<size_t>(state[i]) >= masks[i].size()) return false;
        Board cells = masks[i][static_cast<size_t>(state[i])];
        if (cells & seen) return false;
        seen |= cells;
    }
    return true;
}

LotSolver::Board LotSolver::Filled(const LotState& state) const {
    Board cells = walls;
    for (size_t i = 0; i < state.size(); ++i)
        if (state[i] != kGone) cells |= masks[i][static_cast<size_t>(state[i])];
    return cells;
}

int LotSolver::Slide(const LotState& state, Board filled, int truck, int toward) const {
    const std::vector<Board>& at = masks[static_cast<size_t>(truck)];
    // Offsets count cells from the lane's start: never negative.
    int offset = static_cast<uint8_t>(state[static_cast<size_t>(truck)]);
    Board blocked = filled & ~at[static_cast<size_t>(offset)];
    while (true) {
        int next = offset + toward;
        if (next < 0 || next >= static_cast<int>(at.size())) {
            int exit = grid.trucks[static_cast<size_t>(truck)].exit;
            return exit == toward || exit == 0 ? kGone : offset;
        }
        if (at[static_cast<size_t>(next)] & blocked) return offset;
        offset = next;
    }
}

bool LotSolver::Apply(LotState& state, LotMove move) const {
    auto index = static_cast<size_t>(move.truck);
    if (index >= state.size() || state[index] == kGone) return false;
    int end = Slide(state, Filled(state), move.truck, move.toward);
    if (end == state[index]) return false;
    state[index] = static_cast<int8_t>(end);
    return true;
}

LotSolver::Key LotSolver::Pack(const LotState& state) {
    Key key = 0;
    for (size_t i = 0; i < state.size(); ++i)
        key |= static_cast<Key>(state[i] + 1) << (4 * i);
    return key;
}

void LotSolver::Unpack(Key key, LotState& state) const {
    state.resize(grid.trucks.size());
    for (size_t i = 0; i < state.size(); ++i)
        state[i] = static_cast<int8_t>(static_cast<int>((key >> (4 * i)) & 0xF) - 1);
}

uint32_t* LotSolver::Slot(Key key) {
    // Fibonacci hashing into a power-of-two table, probing linearly.
    size_t mask = slots.size() - 1;
    size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    while (slots[at] != 0 && nodes[slots[at] - 1].key != key)
        at = (at + 1) & mask;
    return &slots[at];
}

int LotSolver::Remaining(Key key) {
    int trucks = 0;
    for (; key != 0; key >>= 4)
        trucks += (key & 0xF) != 0 ? 1 : 0;
    return trucks;
}

void LotSolver::Visit(Key key, uint32_t parent, LotMove move, int cost) {
    if (2 * (nodes.size() + 1) > slots.size()) {
        // Keep the table at most half full: grow it and place every state again.
        slots.assign(slots.size() * 2, 0);
        for (uint32_t i = 0; i < nodes.size(); ++i)
            *Slot(nodes[i].key) = i + 1;
    }
    uint32_t* slot = Slot(key);
    if (*slot != 0 && nodes[*slot - 1].cost <= cost) return;
    if (*slot == 0) {
        nodes.push_back({});
        *slot = static_cast<uint32_t>(nodes.size());
    }
    uint32_t index = *slot - 1;
    nodes[index] = {key, parent, static_cast<int8_t>(move.truck), static_cast<int8_t>(move.toward),
                    static_cast<uint16_t>(cost)};
    auto bound = static_cast<size_t>(cost) + static_cast<size_t>(Remaining(key));
    if (bound >= open.size()) open.resize(bound + 1);
    open[bound].push_back(index);
}

std::optional<std::vector<LotMove>> LotSolver::Solve(const LotState& start) {
    statesSearched = 0;
    if (!Fits(start)) return std::nullopt;
    nodes.clear();
    for (std::vector<uint32_t>& bucket : open)
        bucket.clear();
    slots.assign(size_t{1} << 12, 0);
    Visit(Pack(start), 0, {}, 0);
    LotState state;
    // Best first on drags made + trucks still parked (each needs a drag of its own to leave, so
    // the bound never overestimates and the first empty lot taken is reached by a shortest plan).
    // The lot is empty when every truck has gone: every four bits of the key read 0.
    for (size_t bound = 0; bound < open.size(); ++bound) {
        // Taken one by one: a visit may add to this very bucket.
        for (size_t i = 0; i < open[bound].size(); ++i) {
            uint32_t head = open[bound][i];
            Key key = nodes[head].key;
            int cost = nodes[head].cost;
            if (static_cast<size_t>(cost) + static_cast<size_t>(Remaining(key)) != bound)
                continue;  // reached cheaper since
            ++statesSearched;
            if (key == 0) return PlanTo(head);
            Unpack(key, state);
            Board filled = Filled(state);
            for (int truck = 0; truck < static_cast<int>(state.size()); ++truck) {
                int8_t was = state[static_cast<size_t>(truck)];
                if (was == kGone) continue;
                for (int toward : {1, -1}) {
                    int end = Slide(state, filled, truck, toward);
                    if (end == was) continue;
                    // Only this truck's four bits change.
                    Key next =
                        (key & ~(Key{0xF} << (4 * truck))) | (static_cast<Key>(end + 1) << (4 * truck));
                    Visit(next, head, {truck, toward}, cost + 1);
                }
            }
        }
    }
    return std::nullopt;
}

std::vector<LotMove> LotSolver::PlanTo(uint32_t node) const {
    std::vector<LotMove> plan;
    for (uint32_t at = node; nodes[at].cost > 0; at = nodes[at].parent)
        plan.push_back({nodes[at].truck, nodes[at].toward});
    std::reverse(plan.begin(), plan.end());
    return plan;
}

}  // namespace game

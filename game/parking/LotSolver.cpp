#include "game/parking/LotSolver.h"

#include <algorithm>
#include <unordered_map>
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
        if (truck.lane < 0 || truck.lane >= lanes || (truck.exit != 1 && truck.exit != -1)) return false;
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
    int offset = state[static_cast<size_t>(truck)];
    Board blocked = filled & ~at[static_cast<size_t>(offset)];
    while (true) {
        int next = offset + toward;
        if (next < 0 || next >= static_cast<int>(at.size()))
            return toward == grid.trucks[static_cast<size_t>(truck)].exit ? kGone : offset;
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

std::optional<std::vector<LotMove>> LotSolver::Solve(const LotState& start) {
    statesSearched = 0;
    if (!Fits(start)) return std::nullopt;
    struct Step {
        Key from;
        LotMove move;
    };
    std::unordered_map<Key, Step> parents;
    std::vector<Key> queue{Pack(start)};
    parents.emplace(queue.front(), Step{queue.front(), {}});
    LotState state;
    // The lot is empty when every truck has gone: every four bits read 0.
    for (size_t head = 0; head < queue.size(); ++head) {
        Key key = queue[head];
        ++statesSearched;
        if (key == 0) {
            std::vector<LotMove> plan;
            for (Key at = key; at != queue.front(); at = parents.at(at).from)
                plan.push_back(parents.at(at).move);
            std::reverse(plan.begin(), plan.end());
            return plan;
        }
        Unpack(key, state);
        Board filled = Filled(state);
        for (int truck = 0; truck < static_cast<int>(state.size()); ++truck) {
            int8_t was = state[static_cast<size_t>(truck)];
            if (was == kGone) continue;
            for (int toward : {1, -1}) {
                int end = Slide(state, filled, truck, toward);
                if (end == was) continue;
                state[static_cast<size_t>(truck)] = static_cast<int8_t>(end);
                Key next = Pack(state);
                state[static_cast<size_t>(truck)] = was;
                if (parents.emplace(next, Step{key, {truck, toward}}).second) queue.push_back(next);
            }
        }
    }
    return std::nullopt;
}

}  // namespace game

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

/// A parking lot on whole cells, as the level tool lays it out: `cols` x `rows` cells, row 0 at
/// the bottom (-z), column 0 at the left (-x). Each truck slides along its own lane, a row for an
/// x truck and a column for a z truck, and leaves the lot through the end of its lane on its exit
/// side, or through either end when both are open. The lot fits a 64-bit board (cell r * cols + c).
struct LotGrid {
    struct Truck {
        bool alongX = true;  ///< moves along a row; otherwise along a column
        int length = 2;      ///< cells
        int exit = 1;        ///< +1 or -1: the end of its lane it leaves by; 0: either end
        int lane = 0;        ///< its row (x trucks) or column (z trucks)
    };
    int cols = 0;
    int rows = 0;
    std::vector<Truck> trucks;
    /// Cells that hold a bollard, (col, row).
    std::vector<std::pair<int, int>> barriers;

    int LaneLength(const Truck& truck) const { return truck.alongX ? cols : rows; }
    /// Whether a press on `truck` parked at offset `start` pushes it toward an exit (a press
    /// pushes toward the side of the lane's centre line the finger is on): a one-exit truck's
    /// middle lies on its exit's side of the line, a two-exit truck's off it.
    bool FacesExit(const Truck& truck, int start) const {
        int twiceMiddle = 2 * start + truck.length - LaneLength(truck);
        return truck.exit == 0 ? twiceMiddle != 0 : twiceMiddle * truck.exit > 0;
    }
};

/// One entry per truck: the offset of its -axis end along its lane, or LotSolver::kGone once it
/// has left.
using LotState = std::vector<int8_t>;

/// A drag: which truck, and toward which end of its lane (+1 or -1). A dragged truck slides until
/// something stops it, or out of the lot when nothing stands between it and an exit it drives at.
struct LotMove {
    int truck = 0;
    int toward = 1;
    bool operator==(const LotMove&) const = default;
};

/// Best-first search over the lot's states: the fewest drags that empty it. Every parked truck
/// needs at least one drag of its own, so the search looks first where drags made + trucks left
/// is least, and a lot that needs few side-steps is solved after few states.
class LotSolver {
public:
    static constexpr int8_t kGone = -1;

    explicit LotSolver(LotGrid grid);

    /// A shortest plan from `state`, first drag first (empty when the lot is empty already);
    /// nothing when no drags empty the lot or the state does not fit it.
    std::optional<std::vector<LotMove>> Solve(const LotState& state);
    /// Where a drag leaves the lot, and false when it changes nothing.
    bool Apply(LotState& state, LotMove move) const;
    /// States the last Solve took up (the measure of its work).
    size_t StatesSearched() const { return statesSearched; }
    const LotGrid& Grid() const { return grid; }
    /// The bollards' cells, and the cells a truck covers at each offset along its lane, as bits
    /// r * cols + c: the board the slides are worked out on.
    uint64_t Walls() const { return walls; }
    const std::vector<uint64_t>& CellsAt(int truck) const { return masks[static_cast<size_t>(truck)]; }

private:
    using Board = uint64_t;
    using Key = uint64_t;

    Board Filled(const LotState& state) const;
    /// The truck's end offset after the drag; kGone when it leaves.
    int Slide(const LotState& state, Board filled, int truck, int toward) const;
    bool Fits(const LotState& state) const;
    static Key Pack(const LotState& state);
    void Unpack(Key key, LotState& state) const;

    /// Records a state reached from node `parent` by `move` after `cost` drags, unless it was
    /// reached before in as few.
    void Visit(Key key, uint32_t parent, LotMove move, int cost);
    uint32_t* Slot(Key key);
    std::vector<LotMove> PlanTo(uint32_t node) const;
    /// Trucks still parked in a state.
    static int Remaining(Key key);

    /// A state found, how it was reached (the node it came from and the drag).
    struct Node {
        Key key;
        uint32_t parent;
        int8_t truck;
        int8_t toward;
        uint16_t cost;  ///< drags from the start
    };

    LotGrid grid;
    Board walls = 0;
    /// masks[truck][offset]: the cells the truck covers at that offset.
    std::vector<std::vector<Board>> masks;
    size_t statesSearched = 0;
    // Kept between searches so that a hint allocates nothing once warmed up.
    std::vector<Node> nodes;
    std::vector<uint32_t> slots;              // open addressing: node index + 1, 0 when free
    std::vector<std::vector<uint32_t>> open;  // nodes to take, by drags made + trucks left
};

}  // namespace game

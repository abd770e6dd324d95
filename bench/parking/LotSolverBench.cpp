// The hint's solver on the shipped lots: a shortest plan from the start of the lot whose search
// takes the most states (the largest lot), and from the start of the last level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/parking/LotSolver.h"

namespace {

struct Lot {
    game::LotGrid grid;
    game::LotState start;
};

// The lot as its template writes it: the ParkingLot component's cells, the trucks where they park.
Lot ReadLot(int layout) {
    char name[64];
    std::snprintf(name, sizeof name, "/content/templates/Game9Level%02d.json", layout);
    std::ifstream file(std::string(TOYBOX_SOURCE_DIR) + name);
    nlohmann::json level = nlohmann::json::parse(file);
    const nlohmann::json& lot = level["components"][0];
    Lot read{{lot["cols"], lot["rows"], {}, {}}, {}};
    for (const nlohmann::json& cell : lot["barriers"])
        read.grid.barriers.emplace_back(cell[0].get<int>(), cell[1].get<int>());
    const nlohmann::json& trucks = level["children"].back()["children"];
    for (size_t i = 0; i < lot["truckCells"].size(); ++i) {
        const nlohmann::json& cells = lot["truckCells"][i];
        game::LotGrid::Truck truck{cells["axis"] == "x", cells["length"], cells["exit"], cells["lane"]};
        read.grid.trucks.push_back(truck);
        // The middle of a truck at offset s lies at s + (length - span) / 2 from the lot's centre.
        const nlohmann::json& at = trucks[i]["position"];
        float middle = truck.alongX ? at[0].get<float>() : at[2].get<float>();
        float offset = middle - static_cast<float>(truck.length - read.grid.LaneLength(truck)) / 2;
        read.start.push_back(static_cast<int8_t>(offset + 0.5f));
    }
    return read;
}

void Solve(benchmark::State& state, const Lot& lot) {
    game::LotSolver solver(lot.grid);
    size_t moves = 0;
    for (auto _ : state) {
        auto plan = solver.Solve(lot.start);
        moves = plan ? plan->size() : 0;
        benchmark::DoNotOptimize(plan);
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["states"] = static_cast<double>(solver.StatesSearched());
}

void BM_HintOnTheLargestLot(benchmark::State& state) {
    Lot largest;
    size_t most = 0;
    for (int layout = 0; layout <= 20; ++layout) {
        Lot lot = ReadLot(layout);
        game::LotSolver solver(lot.grid);
        solver.Solve(lot.start);
        if (solver.StatesSearched() > most) {
            most = solver.StatesSearched();
            largest = lot;
        }
    }
    Solve(state, largest);
}
BENCHMARK(BM_HintOnTheLargestLot)->Unit(benchmark::kMillisecond);

void BM_HintOnTheLastLevel(benchmark::State& state) {
    Solve(state, ReadLot(20));
}
BENCHMARK(BM_HintOnTheLastLevel)->Unit(benchmark::kMillisecond);

}  // namespace

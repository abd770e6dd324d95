#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/Tracked.h"

namespace engine {

struct OperationInfo;

/// The delayed calls and waiting routines of one scene. Calls run in (due time, posting order);
/// both are dropped when their owner is destroyed.
class Scheduler {
public:
    /// Runs `operation` on the behaviour behind `owner` once the clock reaches `due`.
    void Post(Handle owner, const OperationInfo& operation, double due);
    /// Takes over a started routine that is waiting until `due`.
    void Adopt(Handle owner, Routine::Handle routine, double due);
    /// Runs every call and resumes every routine that is due at `now`, including ones that become
    /// due while this runs.
    void RunDue(double now);
    /// Calls still waiting (for tests and benchmarks).
    size_t PendingCalls() const { return calls.size(); }
    size_t PendingRoutines() const { return routines.size(); }
    ~Scheduler();

private:
    struct Call {
        double due;
        uint64_t order;
        Handle owner;
        const OperationInfo* operation;
    };
    struct Waiting {
        Handle owner;
        Routine::Handle routine;
        double due;
    };
    void RunCalls(double now);
    void ResumeRoutines(double now);

    std::vector<Call> calls;  // a min-heap on (due, order)
    std::vector<Waiting> routines;
    uint64_t nextOrder = 0;
};

/// Resumes `routine` now; returns false when it has finished (and destroyed it).
bool ResumeRoutine(Routine::Handle routine);

}  // namespace engine

#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {
namespace {

// Delays arrive as floats and frame times as sums of doubles: "due after 0.1 s" must not slip a
// frame because 0.1f is a hair above 0.1.
constexpr double kDueTolerance = 1e-6;

}  // namespace

namespace {

struct Later {
    template <class Call>
    bool operator()(const Call& a, const Call& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};

}  // namespace

Scheduler::~Scheduler() {
    for (Waiting& waiting : routines)
        waiting.routine.destroy();
}

void Scheduler::Post(Handle owner, const OperationInfo& operation, double due) {
    calls.push_back({due, nextOrder++, owner, &operation});
    std::push_heap(calls.begin(), calls.end(), Later{});
}

void Scheduler::Adopt(Handle owner, Routine::Handle routine, double due) {
    routines.push_back({owner, routine, due});
}

void Scheduler::RunDue(double now) {
    RunCalls(now);
    ResumeRoutines(now);
}

void Scheduler::RunCalls(double now) {
    while (!calls.empty() && calls.front().due <= now + kDueTolerance) {
        std::pop_heap(calls.begin(), calls.end(), Later{});
        Call call = calls.back();
        calls.pop_back();
        // A call of a destroyed owner is dropped; one of a disabled owner still runs.
        auto* owner = static_cast<Behaviour*>(Tracked::Resolve(call.owner));
        if (owner && !owner->IsDestroyed()) call.operation->invoke(owner, 0);
    }
}

void Scheduler::ResumeRoutines(double now) {
    // Walk by index: a resumed routine may start another, which appends to the list.
    for (size_t i = 0; i < routines.size();) {
        Waiting& waiting = routines[i];
        auto* owner = static_cast<Behaviour*>(Tracked::Resolve(waiting.owner));
        if (!owner || owner->IsDestroyed()) {
            waiting.routine.destroy();
            routines.erase(routines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (waiting.due > now + kDueTolerance) {
            ++i;
            continue;
        }
        Routine::Handle routine = waiting.routine;
        if (!ResumeRoutine(routine)) {
            routines.erase(routines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        routines[i].due = now + routine.promise().waitSeconds;
        ++i;
    }
}

bool ResumeRoutine(Routine::Handle routine) {
    routine.resume();
    if (routine.done()) {
        routine.destroy();
        return false;
    }
    return true;
}

}  // namespace engine

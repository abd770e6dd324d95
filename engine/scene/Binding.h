#pragma once

#include "engine/scene/Ref.h"

namespace engine {

class Behaviour;
struct OperationInfo;

/// "Call `operation` of `target`, with `argument` when it takes one": a button's click, resolved
/// from content when the scene loads.
struct Binding {
    Ref<Behaviour> target;
    const OperationInfo* operation = nullptr;
    int argument = 0;

    /// Calls the operation; false when the target is gone.
    bool Invoke() const;
};

}  // namespace engine

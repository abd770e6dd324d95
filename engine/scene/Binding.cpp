/*
 * Calls a bound operation on its target, doing nothing when the target is gone or destroyed or no
 * operation is set.
 */
#include "engine/scene/Binding.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

bool Binding::Invoke() const {
    Behaviour* behaviour = target.Get();
    if (!behaviour || !operation || behaviour->IsDestroyed()) return false;
    operation->invoke(behaviour, argument);
    return true;
}

}  // namespace engine

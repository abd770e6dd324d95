#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Schema.h"

namespace engine {

/// Keyframes of one object's local transform (content/assets/NAME.json, "type":
/// "AnimationClip"). Key i holds positions[i], rotations[i] (Euler degrees) and scales[i] at
/// times[i]; a channel left empty is not animated. Values between keys are interpolated. Events
/// call the operation eventCalls[i] on the behaviours of the animator's object when eventTimes[i]
/// passes.
class AnimationClip : public Asset {
public:
    float length = 0;  ///< seconds; 0 means the time of the last key
    bool loop = false;
    std::string target;  ///< path below the animator's object; empty animates that object itself
    std::vector<float> times;
    std::vector<Vec3> positions;
    std::vector<Vec3> rotations;
    std::vector<Vec3> scales;
    std::vector<float> eventTimes;
    std::vector<std::string> eventCalls;

    static void Describe(Schema<AnimationClip>& schema);

    /// Seconds from start to end.
    float Length() const;

    /// The pose at `seconds` into the clip; channels the clip does not animate stay unset.
    struct Pose {
        bool hasPosition = false, hasRotation = false, hasScale = false;
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    Pose Sample(float seconds) const;
};

}  // namespace engine

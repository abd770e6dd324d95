#pragma once

#include <string>
#include "engine/animation/Animator.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// Starts its object's animation state `clipString` at a random point of its clip, so that
/// copies of one prop do not move in step.
class RandomAniStart : public engine::Behaviour {
public:
    float frameLangth = 0;
    engine::Ref<engine::Animator> anim;
    std::string clipString;

    static void Describe(engine::Schema<RandomAniStart>& schema) {
        schema.Field("frameLangth", &RandomAniStart::frameLangth)
            .Field("anim", &RandomAniStart::anim)
            .Field("clipString", &RandomAniStart::clipString);
    }

protected:
    void Started() override;
};

}  // namespace game

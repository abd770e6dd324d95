/*
 * Looks through the animator's clips for the one named clipString and starts it part of the way
 * in; without an animator nothing happens.
 */
#include "game/props/RandomAniStart.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

void RandomAniStart::Started() {
    anim = Object().GetComponent<engine::Animator>();
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    for (const engine::AnimationClip* clip : animator->Clips()) {
        // An empty clipString matches no clip, so nothing is started.
        if (clipString.empty() || clip->Name() != clipString) {
            engine::Log("There is no clip name or no matching clips : " + Object().Name());
            continue;
        }
        frameLangth = clip->Length();
        // Drawn in seconds, then passed on as a share of the clip: 0.5 into a 2 second clip
        // becomes 0.25.
        const float offset = engine::Random::Range(0.0f, frameLangth);
        // A clip of no length has only its start to begin from.
        animator->Play(clipString, 0, frameLangth > 0 ? offset / frameLangth : 0);
    }
}

}  // namespace game

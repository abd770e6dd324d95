/*
 * Sets the bar's end by tag; if the lookup fails, the old end stays.
 */
#include "game/runners/FinishLineLink.h"

namespace game {

void FinishLineLink::Started() {
    LevelProgressUI* bar = progressBar.Get();
    engine::SceneObject* finish = FindByTag(finishTag);
    if (bar && finish) bar->endLineTransform = finish;
}

}  // namespace game

#pragma once

#include <climits>
#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Scatters `numItemsToSpawn` random items in a box around itself at scene start, each with the
/// rotation stored on its own template.
class ItemBigAreaSpawner : public engine::Behaviour {
public:
    std::vector<const engine::Template*> itemToSpread;
    int32_t numItemsToSpawn = 10;
    float itemXSpread = 10;
    float itemYSpread = 0;
    float itemZSpread = 10;

    static void Describe(engine::Schema<ItemBigAreaSpawner>& schema) {
        schema.Field("itemToSpread", &ItemBigAreaSpawner::itemToSpread)
            .Field("numItemsToSpawn", &ItemBigAreaSpawner::numItemsToSpawn)
            .Range(INT32_MIN, 10000)  // so many objects at most; none below one
            .Field("itemXSpread", &ItemBigAreaSpawner::itemXSpread)
            .Field("itemYSpread", &ItemBigAreaSpawner::itemYSpread)
            .Field("itemZSpread", &ItemBigAreaSpawner::itemZSpread);
    }

protected:
    void Started() override;

private:
    void SpreadItem();
};

}  // namespace game

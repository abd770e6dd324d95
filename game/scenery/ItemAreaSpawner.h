#pragma once

#include <climits>
#include <cstdint>

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// At scene start, scatters `numItemsToSpawn` copies of `itemToSpread` in a box around itself,
/// each with the rotation stored on the template.
class ItemAreaSpawner : public engine::Behaviour {
public:
    const engine::Template* itemToSpread = nullptr;
    int32_t numItemsToSpawn = 10;
    float itemXSpread = 10;
    float itemYSpread = 0;
    float itemZSpread = 10;

    static void Describe(engine::Schema<ItemAreaSpawner>& schema) {
        schema.Field("itemToSpread", &ItemAreaSpawner::itemToSpread)
            .Field("numItemsToSpawn", &ItemAreaSpawner::numItemsToSpawn)
            .Range(INT32_MIN, 10000)  // so many objects at most; none below one
            .Field("itemXSpread", &ItemAreaSpawner::itemXSpread)
            .Field("itemYSpread", &ItemAreaSpawner::itemYSpread)
            .Field("itemZSpread", &ItemAreaSpawner::itemZSpread);
    }

protected:
    void Started() override;

private:
    void SpreadItem();
};

}  // namespace game

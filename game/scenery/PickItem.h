#pragma once

#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// At scene start, places one of `itemsToPickFrom`, picked at random, where this object stands.
class PickItem : public engine::Behaviour {
public:
    std::vector<const engine::Template*> itemsToPickFrom;

    static void Describe(engine::Schema<PickItem>& schema) {
        schema.Field("itemsToPickFrom", &PickItem::itemsToPickFrom);
    }

protected:
    void Started() override { Pick(); }

private:
    void Pick();
};

}  // namespace game

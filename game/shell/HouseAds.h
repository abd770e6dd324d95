#pragma once

#include <vector>

#include "engine/ads/HouseAdService.h"
#include "engine/content/Asset.h"
#include "engine/scene/Schema.h"

namespace engine {
class Content;
}

namespace game {

/// The collection's own games as its house advertisements show them: the content file
/// assets/HouseAds.json, one entry an advertisement, in the order they take turns.
class HouseAds : public engine::Asset {
public:
    std::vector<engine::HouseAdCreative> creatives;

    static void Describe(engine::Schema<HouseAds>& schema);

    /// The advertisements of `content`; none, with one log line, when the file is missing or bad
    /// (then no house advertisement ever loads).
    static std::vector<engine::HouseAdCreative> Load(engine::Content& content);
};

}  // namespace game

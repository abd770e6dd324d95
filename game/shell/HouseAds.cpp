/*
 * Reads the list of house advertisements from the "HouseAds" content asset, logging a failed load
 * or a mismatched asset and then returning an empty list.
 */
#include "game/shell/HouseAds.h"

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"

namespace game {

void HouseAds::Describe(engine::Schema<HouseAds>& schema) {
    schema.Field("creatives", &HouseAds::creatives);
}

std::vector<engine::HouseAdCreative> HouseAds::Load(engine::Content& content) {
    try {
        // The pointer cast gives null for another asset type instead of throwing, so that case
        // reaches the log line below.
        if (auto* ads = dynamic_cast<HouseAds*>(&content.GetAsset("HouseAds"))) return ads->creatives;
        engine::Log("assets/HouseAds.json: not a HouseAds asset");
    } catch (const engine::ContentError& error) {
        engine::Log(error.what());
    }
    return {};
}

}  // namespace game

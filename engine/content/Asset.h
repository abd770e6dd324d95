#pragma once

#include <string>

#include "engine/scene/Tracked.h"

namespace engine {

/// A shared data asset: a content file (content/assets/NAME.json) loaded once per engine and
/// shared by reference between every behaviour that names it. Its fields are registered like a
/// behaviour's.
class Asset : public Tracked {
public:
    const std::string& Name() const { return name; }

private:
    friend class Content;
    std::string name;
};

}  // namespace engine

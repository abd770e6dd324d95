#pragma once

// What a player sees of a scene's layout, in window pixels: the rectangles of UI objects and of
// drawn meshes, and how far apart two of them are.
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiRect.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

/// Every component of class T in the scene, on hidden objects as well as shown ones, in tree order.
template <class T>
std::vector<T*> AllComponents(const engine::Scene& scene) {
    std::vector<T*> found;
    for (engine::SceneObject* object : scene.Objects())
        if (auto* component = object->GetComponent<T>()) found.push_back(component);
    return found;
}

/// The topmost hidden object at or above `object`, which shows it when shown; null when it shows.
inline const engine::SceneObject* HiddenLayerOf(const engine::SceneObject& object) {
    const engine::SceneObject* layer = nullptr;
    for (const engine::SceneObject* at = &object; at; at = at->Parent())
        if (!at->ActiveSelf()) layer = at;
    return layer;
}

inline engine::ScreenRect RectOf(TestEngine& test, std::string_view path) {
    return test.Object(path)->GetComponent<engine::UiRect>()->GetScreenRect();
}

/// Pixels of free space between two rectangles; negative when they overlap.
inline float Gap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    float x = std::max(b.min.x - (a.min.x + a.size.x), a.min.x - (b.min.x + b.size.x));
    float y = std::max(b.min.y - (a.min.y + a.size.y), a.min.y - (b.min.y + b.size.y));
    return std::max(x, y);
}

/// The screen rectangle around every mesh drawn at or below `root` (primitive meshes fill the
/// unit cube of their object).
inline engine::ScreenRect MeshRectOf(TestEngine& test, const engine::SceneObject& root) {
    const engine::Camera* camera = engine::Camera::Main(test.Scene());
    engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    auto visit = [&](auto& self, const engine::SceneObject& object) -> void {
        if (!object.ActiveInHierarchy()) return;
        if (object.GetComponent<engine::MeshRenderer>()) {
            engine::Affine placement = object.transform.WorldMatrix();
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) {
                        engine::Vec3 pixel = camera->WorldToScreenPoint(placement.Point({x, y, z}));
                        low = {std::min(low.x, pixel.x), std::min(low.y, pixel.y)};
                        high = {std::max(high.x, pixel.x), std::max(high.y, pixel.y)};
                    }
        }
        for (const engine::SceneObject* child : object.Children())
            self(self, *child);
    };
    visit(visit, root);
    return {low, high - low};
}

}  // namespace testing_support

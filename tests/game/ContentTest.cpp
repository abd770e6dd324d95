// Every scene we ship loads and plays, and nothing in it collides where nothing is drawn (the
// size of its controls is TouchTargetsTest's).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(Content, EverySceneLoadsAndPlays) {
    testing_support::TestEngine game;
    for (const std::string& name : game.Get().GetContent().SceneNames()) {
        game.Log().Clear();
        ASSERT_TRUE(game.Load(name)) << name << ": " << testing::PrintToString(game.Log().Lines());
        game.Frames(10);
        EXPECT_EQ(game.SceneName(), name);
    }
}

}  // namespace

namespace {

struct Box3 {
    engine::Vec3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    void Add(engine::Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    bool Empty() const { return min.x > max.x; }
    engine::Vec3 Size() const { return max - min; }
};

// The box of a primitive mesh in its own space, as the renderer builds it.
engine::Vec3 MeshHalfSize(engine::PrimitiveMesh mesh) {
    switch (mesh) {
        case engine::PrimitiveMesh::Capsule:
        case engine::PrimitiveMesh::Cylinder:
            return {0.5f, 1, 0.5f};
        case engine::PrimitiveMesh::Plane:
            return {5, 0, 5};
        case engine::PrimitiveMesh::Quad:
            return {0.5f, 0.5f, 0};
        default:
            return {0.5f, 0.5f, 0.5f};
    }
}

void AddCorners(Box3& box, const engine::Affine& placement, engine::Vec3 center, engine::Vec3 half) {
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                box.Add(placement.Point(center + half.Scaled({x, y, z})));
}

// What a collider's own meshes cover on screen: its object's and its children's, down to any child
// that has a collider of its own, each drawn with its world matrix.
void AddDrawn(Box3& box, const engine::SceneObject& object, bool top) {
    if (!top && object.GetComponent<engine::Collider>()) return;
    if (!object.ActiveSelf()) return;
    for (const auto& component : object.Components())
        if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get()))
            AddCorners(box, object.transform.WorldMatrix(), {}, MeshHalfSize(mesh->Mesh()));
    for (const engine::SceneObject* child : object.Children())
        AddDrawn(box, *child, false);
}

// The box physics makes of a box collider: centred and sized by the object's scale, turned with it.
Box3 ColliderBox(const engine::BoxCollider& collider) {
    const engine::Transform& t = collider.GetTransform();
    engine::Vec3 scale = t.LossyScale();
    Box3 box;
    AddCorners(box, engine::Affine::Trs(t.Position(), t.Rotation(), scale), collider.Center(),
               collider.Size() * 0.5f);
    return box;
}

// Solid colliders, and the trigger volumes a player crashes into, may not reach past what is drawn:
// an invisible part of a box is a hit out of nowhere. (Drawn larger is allowed: a bumper, a crown.)
bool CanHitThePlayer(const engine::BoxCollider& collider) {
    const engine::SceneObject& object = collider.Object();
    return !collider.IsTrigger() || object.HasTag("Obstacle") || object.HasTag("Barrier") ||
           object.HasTag("ContactBox");
}

void ExpectDrawnAsCollided(engine::Scene& scene, const std::string& where) {
    for (engine::BoxCollider* collider : scene.FindAll<engine::BoxCollider>()) {
        if (!CanHitThePlayer(*collider)) continue;
        Box3 drawn;
        AddDrawn(drawn, collider->Object(), true);
        if (drawn.Empty()) continue;
        engine::Vec3 d = drawn.Size(), h = ColliderBox(*collider).Size();
        // A little generosity is fine; twice as long as drawn is a fault. A flat drawing (a floor
        // plane, a pad) says nothing about the collider's depth.
        auto within = [](float drawnSize, float hitSize) {
            return drawnSize < 0.1f || hitSize <= drawnSize * 1.35f + 0.35f;
        };
        EXPECT_TRUE(within(d.x, h.x) && within(d.y, h.y) && within(d.z, h.z))
            << where << ": " << collider->Object().Path() << " is drawn " << d.x << " x " << d.y << " x "
            << d.z << " but collides over " << h.x << " x " << h.y << " x " << h.z;
    }
}

// The "Gates" logs were once drawn 4 units long while they collided over 8.
TEST(Content, NothingCollidesWhereNothingIsDrawn) {
    testing_support::TestEngine game;
    for (const std::string& name : game.Get().GetContent().SceneNames()) {
        ASSERT_TRUE(game.Load(name));
        ExpectDrawnAsCollided(game.Scene(), "scenes/" + name);
    }
    for (const auto& file :
         std::filesystem::directory_iterator(game.Get().GetContent().Root() / "templates")) {
        std::string name = file.path().stem().string();
        ASSERT_TRUE(game.Load("RenderShowcase"));
        game.Scene().Instantiate(game.Get().GetContent().GetTemplate(name), {0, -500, 0}, {});
        ExpectDrawnAsCollided(game.Scene(), "templates/" + name);
    }
}

}  // namespace

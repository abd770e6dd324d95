// Ray casts, box overlaps, and the camera's rays and world points.
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RayHit;
using engine::Triggers;
using engine::Vec3;

class QueryTest : public PhysicsFixture {
protected:
    // Along the z axis: a plain box at z = 5, a trigger at z = 7 and, at z = 10, a bumper that is
    // a child of a kinematic car body.
    void SetUp() override {
        // A unit box centred at z = 5 has its front face at 4.5 and its back at 5.5. It is the
        // only collider on layer 3, so a mask can pick it out or leave it out by itself.
        auto& crate = Object("Crate", {0, 0, 5});
        Box(crate, {1, 1, 1}).SetLayer(3);
        auto& mist = Object("Mist", {0, 0, 7});
        Box(mist, {1, 1, 1}, true);
        auto& car = Object("Car", {0, 0, 10});
        // The car has a body but no collider of its own; the bumper below supplies the shape. A
        // hit on it must therefore name two objects, the bumper as the collider's and the car as
        // the body's.
        Body(car, false, true);
        auto& bumper = Object("Bumper", {0, 0, 10}, &car);
        Box(bumper, {1, 1, 1});
    }
};

// One ray with what it should meet. The distance is in world units whatever the length of the
// direction, and both distance and normal go unread in the cases that expect a miss.
struct RayCase {
    const char* name;
    Vec3 origin, direction;
    int32_t mask;
    Triggers triggers;
    const char* object;      // the collider's object hit, or "" for none
    const char* bodyObject;  // the object of its rigid body (or its own)
    float distance;
    Vec3 normal;
};

class RayTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTest, HitsTheNearestColliderTheMaskAndTriggerSettingAllow) {
    const RayCase c = GetParam();
    RayHit hit;
    bool found = Physics::Raycast(Scene(), {c.origin, c.direction}, hit, 100, c.mask, c.triggers);
    ASSERT_EQ(found, *c.object != 0);
    // The hit is read only when something was found; a miss has nothing further to compare.
    if (!found) return;
    EXPECT_EQ(hit.Object()->Name(), c.object);
    EXPECT_EQ(hit.BodyObject()->Name(), c.bodyObject);
    // Only the car carries a rigid body. For the other objects the body is null and BodyObject
    // falls back to the collider's own object.
    EXPECT_EQ(hit.GetRigidbody() != nullptr, std::string(c.bodyObject) == "Car");
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The direction is normalized before it is scaled, since some cases pass one that is not of
    // unit length. From z = 20 with direction −2, a distance of 9.5 gives z = 10.5, the bumper's
    // far face.
    EXPECT_NEAR((hit.point - (c.origin + c.direction.Normalized() * c.distance)).Length(), 0, 1e-3f);
    EXPECT_NEAR((hit.normal - c.normal).Length(), 0, 1e-3f);
}

constexpr int32_t kAll = Physics::kAllLayers;
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTest,
    ::testing::Values(
        RayCase{"FromTheFront",
                {0, 0, 0},
                {0, 0, 1},
                kAll,
                Triggers::Include,
                "Crate",
                "Crate",
                4.5f,
                {0, 0, -1}},
        RayCase{"FromBehindHitsTheCarsChild",
                {0, 0, 20},
                {0, 0, -2},
                kAll,
                Triggers::Include,
                "Bumper",
                "Car",
                9.5f,
                {0, 0, 1}},
        RayCase{"MaskSkipsLayer3",
                {0, 0, 0},
                {0, 0, 1},
                kAll & ~(1 << 3),
                Triggers::Include,
                "Mist",
                "Mist",
                6.5f,
                {0, 0, -1}},
        RayCase{"TriggersIgnored",
                {0, 0, 0},
                {0, 0, 1},
                ~(1 << 3),
                Triggers::Skip,
                "Bumper",
                "Car",
                9.5f,
                {0, 0, -1}},
        RayCase{"SlantedOntoTheTop",
                {0, 3, 2.5f},
                {0, -1, 1},
                kAll,
                Triggers::Include,
                "Crate",
                "Crate",
                3.5355f,
                {0, 1, 0}},
        RayCase{"TooShort", {0, 0, -96}, {0, 0, 1}, kAll, Triggers::Include, "", "", 0, {}},
        RayCase{"StartsInsideTheCrate", {0, 0, 5}, {0, 0, 1}, 1 << 3, Triggers::Include, "", "", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaysSeeMovedTransformsAndMissCollidersThatAreOffOrOnTheIgnoredLayer) {
    auto* crate = engine->Object("Crate");
    // No step runs between this move and the cast, so the query itself has to take in the changed
    // transform. With the crate at z = 3 its face is at 2.5.
    crate->transform.SetPosition({0, 0, 3});
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast(Scene(), {{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Scene(), {{0, 0, 0}, {0, 0, 1}}, hit));  // nothing moved in between
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // Moved again between two queries of one frame, directly and through a new parent.
    engine::SceneObject* holder = Scene().CreateObject("Holder");
    holder->transform.SetPosition({0, 0, 1});
    crate->transform.SetPosition({0, 0, 4});
    ASSERT_TRUE(Physics::Raycast(Scene(), {{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    crate->SetParent(holder, false);  // keeps its local z = 4: now at z = 5
    ASSERT_TRUE(Physics::Raycast(Scene(), {{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    crate->GetComponent<engine::Collider>()->SetQueryable(false);
    // The bumper has no body of its own, so it has to drop out through the body of its parent.
    engine->Object("Car")->GetComponent<engine::Rigidbody>()->SetDetectCollisions(false);
    // Each collider on the ray is now excluded in its own way: the crate is not queryable, the
    // bumper's body has collisions off, and the mist is a trigger, which this call skips.
    ASSERT_TRUE(Physics::Raycast(Scene(), {{0, 0, 0}, {0, 0, 1}}, hit, 100, kAll, Triggers::Skip) == false);
    // Queryable again, it is seen.
    crate->GetComponent<engine::Collider>()->SetQueryable(true);
    ASSERT_TRUE(Physics::Raycast(Scene(), {{0, 0, 0}, {0, 0, 1}}, hit, 100, kAll));
    EXPECT_EQ(hit.Object()->Name(), "Crate");
}

TEST_F(QueryTest, AHitReadsEmptyOnceItsColliderIsGone) {
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast(Scene(), {{0, 0, 0}, {0, 0, 1}}, hit));
    Scene().Destroy(engine->Object("Crate"));
    // The hit is read one step after the destruction, so this fixes what a kept hit answers later
    // on: null, not a pointer to an object that is gone.
    Steps(1);
    EXPECT_EQ(hit.GetCollider(), nullptr);
    EXPECT_EQ(hit.Object(), nullptr);
    // The call leaves out mask and trigger setting, and the mist is a trigger, so the defaults
    // must include triggers.
    ASSERT_TRUE(Physics::Raycast(Scene(), {{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.Object()->Name(), "Mist");
}

using ShapeTest = PhysicsFixture;

TEST_F(ShapeTest, AMeshGroundHoldsABodyAndGivesRaysItsSlope) {
    // A flat square from x = −5 to 0 and a 45° ramp rising from x = 0 to 5.
    auto& ground = Object("Ground");
    // Vertices 1 and 2 are shared by the flat part and the ramp. Each triangle a, b, c is wound so
    // that (b − a) × (c − a) points to the upper side; reversing the order of the indices would
    // turn the faces over.
    ground.AddComponent<engine::MeshCollider>()->SetMesh(
        {{-5, 0, -5}, {0, 0, -5}, {0, 0, 5}, {-5, 0, 5}, {5, 5, -5}, {5, 5, 5}},
        {0, 2, 1, 0, 3, 2, 1, 2, 5, 1, 5, 4});
    auto& ball = Object("Ball", {-2.5f, 3, 0});
    Sphere(ball, 0.5f);
    Body(ball);
    // The ball's centre falls 2.5 to its resting height, which takes about 0.7 s; the rest of the
    // 2 s lets it settle at one radius above the ground.
    Steps(100);
    EXPECT_NEAR(ball.transform.Position().y, 0.5f, 0.02f);
    RayHit hit;
    // Along the ramp the height equals x, so a ray straight down at x = 2 must meet it at y = 2.
    ASSERT_TRUE(Physics::Raycast(Scene(), {{2, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    EXPECT_NEAR((hit.normal - Vec3{-0.7071f, 0.7071f, 0}).Length(), 0, 1e-3f);
}

TEST_F(ShapeTest, AFlat2DBoxIsFoundAlongTheViewAxisAtItsOffset) {
    auto& piece = Object("Piece", {1, 1, 0});
    piece.transform.SetLocalScale({2, 2, 1});
    auto* box = piece.AddComponent<engine::BoxCollider2D>();
    box->SetSize({1, 0.5f});
    // Size and offset are both scaled by the object. The box becomes 2 × 1 and its centre moves by
    // 0.5 × 2 to (2, 1), so it covers x from 1 to 3 and y from 0.5 to 1.5. The first ray is just
    // inside the upper right corner, the second 0.1 left of the box and the third 0.1 above it.
    box->SetOffset({0.5f, 0});
    RayHit hit;
    EXPECT_TRUE(Physics::Raycast(Scene(), {{2.9f, 1.4f, -10}, {0, 0, 1}}, hit));
    // The z scale is 1, so the collider keeps its full depth, half of it in front of z = 0.
    EXPECT_NEAR(hit.distance, 10 - engine::BoxCollider2D::kDepth / 2, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Scene(), {{0.9f, 1, -10}, {0, 0, 1}}, hit));
    EXPECT_FALSE(Physics::Raycast(Scene(), {{2, 1.6f, -10}, {0, 0, 1}}, hit));
}

struct OverlapCase {
    const char* name;
    Vec3 halfExtents;
    float turnDegrees;  // about y
    int32_t mask;
    Triggers triggers;
    size_t buffer;
    std::vector<std::string> expected;
};

class OverlapTest : public PhysicsFixture, public ::testing::WithParamInterface<OverlapCase> {
protected:
    // Along x at 0, 3 and 6 on layers 0, 3 and 5 (the last a trigger); one more along z at 3.
    void SetUp() override {
        const std::array<const char*, 3> names{"Rock", "Tree", "Bush"};
        const std::array<int32_t, 3> layers{0, 3, 5};
        // The expected lists follow creation order: Rock, Tree, Bush and then Post. Creating these
        // in another order would change the results.
        for (size_t i = 0; i < 3; ++i) {
            auto& object = Object(names[i], {3.0f * static_cast<float>(i), 0, 0});
            Box(object, {1, 1, 1}, i == 2).SetLayer(layers[i]);
        }
        auto& post = Object("Post", {0, 0, 3});
        Box(post, {1, 1, 1}).SetLayer(3);
    }
};

TEST_P(OverlapTest, FindsTheCollidersInTheBoxOnTheMasksLayersInCreationOrder) {
    const OverlapCase c = GetParam();
    std::vector<engine::Collider*> results(c.buffer, nullptr);
    // The box is centred on the tree. The returned count covers only the entries written to the
    // buffer, so it cannot exceed the buffer's size and the loop below reads no unfilled slot.
    int count = Physics::OverlapBox(Scene(), {3, 0, 0}, c.halfExtents, results,
                                    engine::Quat::Euler(0, c.turnDegrees, 0), c.mask, c.triggers);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(results[static_cast<size_t>(i)]->Object().Name());
    EXPECT_EQ(names, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, OverlapTest,
    ::testing::Values(
        OverlapCase{"AllAlongX", {3.5f, 0.2f, 0.2f}, 0, kAll, Triggers::Include, 8, {"Rock", "Tree", "Bush"}},
        OverlapCase{"OnlyLayer3", {3.5f, 0.2f, 0.2f}, 0, 1 << 3, Triggers::Include, 8, {"Tree"}},
        OverlapCase{"TriggersIgnored", {3.5f, 0.2f, 0.2f}, 0, kAll, Triggers::Skip, 8, {"Rock", "Tree"}},
        OverlapCase{"BufferOfOne", {3.5f, 0.2f, 0.2f}, 0, kAll, Triggers::Include, 1, {"Rock"}},
        OverlapCase{"TurnedAlongZ", {3.5f, 0.2f, 0.2f}, 90, kAll, Triggers::Include, 8, {"Tree"}},
        OverlapCase{"TurnedHalfwayReachesThePost",
                    {4.5f, 0.2f, 0.2f},
                    -135,
                    1 << 3,
                    Triggers::Include,
                    8,
                    {"Tree", "Post"}},
        OverlapCase{
            "TouchingCounts", {2.5f, 0.2f, 0.2f}, 0, kAll, Triggers::Include, 8, {"Rock", "Tree", "Bush"}},
        OverlapCase{
            "JustClearOfTheNeighbours", {2.45f, 0.2f, 0.2f}, 0, kAll, Triggers::Include, 8, {"Tree"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CameraCase {
    const char* name;
    bool orthographic;
};

class CameraPointTest : public PhysicsFixture, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraPointTest, ScreenPointsMapToRaysAndWorldPointsAndBack) {
    auto& eye = Object("Eye", {1, 12, -4});
    eye.transform.SetEulerAngles({70, 10, 0});
    auto* camera = eye.AddComponent<engine::Camera>();
    camera->orthographic = GetParam().orthographic;
    // All three points lie on y = 0, because the check below finds them again by meeting the ray
    // with that plane.
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{2.5f, 0, 3}, Vec3{-3, 0, 1.5f}}) {
        SCOPED_TRACE(world.x);
        // The z of a screen point is its depth, and ScreenToWorldPoint needs that same depth to
        // undo the projection.
        Vec3 screen = camera->WorldToScreenPoint(world);
        engine::Vec2 pixel{screen.x, screen.y};
        // The ray through the pixel meets the ground plane at the point.
        engine::Ray ray = camera->RayThroughScreenPoint(pixel);
        engine::Plane ground = engine::Plane::Through(Vec3::Up(), {});
        float along = 0;
        ASSERT_TRUE(ground.Raycast(ray, along));
        EXPECT_NEAR((ray.GetPoint(along) - world).Length(), 0, 1e-3f);
        // And the point at its depth is the point itself.
        EXPECT_NEAR((camera->ScreenToWorldPoint(pixel, screen.z) - world).Length(), 0, 1e-3f);
    }
    // A plane behind the camera is never met.
    float along = 0;
    // The eye is at y = 12 and looks down, so the plane at y = 20 could only be met at a negative
    // distance along the ray.
    EXPECT_FALSE(engine::Plane::Through(Vec3::Up(), {0, 20, 0})
                     .Raycast(camera->RayThroughScreenPoint({540, 960}), along));
}

// Both kinds run the same checks because their rays differ: in perspective they spread out from
// the eye, in orthographic view they run parallel from different origins.
INSTANTIATE_TEST_SUITE_P(Kinds, CameraPointTest,
                         ::testing::Values(CameraCase{"Perspective", false},
                                           CameraCase{"Orthographic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test

// The same level with Bullet alone, set up as the engine sets it up: the three cost changes
// (no forced box refresh of static objects, broadphase trees rebuilt top-down once built,
// small pools), explicit filter groups, a pair filter that keeps only pairs with a trigger or a
// dynamic body, never-moved statics asleep, and the trigger manifolds read and cleared each step.
// What it leaves out is the engine's own work: transforms, behaviours, sweeps and event delivery.
#include <btBulletDynamicsCommon.h>

#include "bench/physics/RunnerLevel.h"

namespace physics_bench {
namespace {

// Bits kept in each object's user index. Grounds, spinner arms and movers carry 0, trigger volumes
// carry 1, and the player's body carries both bits, 3.
constexpr int kTrigger = 1, kDynamic = 2;
// Step() rebuilds the trees once, at the end of this step. The benchmarks' 200 warm-up steps cover
// it, so the rebuild stays out of the measurements.
constexpr int kSettleSteps = 3;

struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // A callback replaces Bullet's own group and mask test, so that test has to be repeated
        // here, in both directions.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        // A mover over a ground gives 0 | 0 and the pair is dropped before it costs a manifold. A
        // mover in a trigger gives 0 | 1 and the body over a ground gives 3 | 0, so both are kept.
        int flags = static_cast<btCollisionObject*>(a->m_clientObject)->getUserIndex() |
                    static_cast<btCollisionObject*>(b->m_clientObject)->getUserIndex();
        return (flags & (kTrigger | kDynamic)) != 0;
    }
};

btVector3 Bt(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

// The offset is applied inside the pivot's rotated frame, so the arm swings about its end and not
// about its middle. At 0 degrees its centre is 4 units along +x from the pivot; at 90 degrees it
// is 4 units along -z.
btTransform ArmPose(const Spinner& spinner, float degrees) {
    btTransform pivot(btQuaternion(btVector3(0, 1, 0), degrees * engine::kDegToRad), Bt(spinner.pivot));
    return pivot * btTransform(btQuaternion::getIdentity(), Bt(kArmCenter));
}

class BareRun : public LevelRun {
public:
    explicit BareRun(const RunnerLevel& level_)
        : level(level_),
          configuration(SmallPools()),
          dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // From here on Bullet refreshes the boxes of active objects only. Anything moved while
        // asleep keeps its old box in the broadphase unless updateSingleAabb() is called for it.
        world.setForceUpdateAllAabbs(false);
        // Installed before the first object is added, because adding an object can already create
        // pairs.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        for (const BoxPlace& ground : level.grounds)
            AddStatic(ground.center, ground.size, false);
        for (const BoxPlace& trigger : level.triggers)
            AddStatic(trigger.center, trigger.size, true);
        // Movers and spinners are stored in the level's order, since Step() uses one index for
        // both lists.
        for (const Mover& mover : level.movers)
            movers.push_back(AddBody(MoverAt(mover, 0), mover.size, 0, 0));
        for (const Spinner& spinner : level.spinners) {
            btCollisionObject* arm = AddStatic({}, kArmSize, false);
            arm->setWorldTransform(ArmPose(spinner, spinner.startDegrees));
            // AddStatic() has put the arm to sleep at the origin. Keeping it active lets each step
            // refresh its box as it turns, and the call below moves the box to the starting pose
            // at once.
            arm->forceActivationState(DISABLE_DEACTIVATION);
            world.updateSingleAabb(arm);
            spinners.push_back({arm, spinner.startDegrees});
        }
        body = AddBody(kBodyStart, kBodySize, 1, btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Adding the body has already given it the world's gravity, so the flag alone would not
        // stop it falling; its own gravity is zeroed too, and it keeps its height of 1.2.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
        body->setUserIndex(kTrigger | kDynamic);
    }
    // The objects are destroyed before the world, being declared after it, and the world would
    // still hold pointers to them. Going from the end keeps the remaining indices valid while the
    // array shrinks.
    ~BareRun() override {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    void Step() override {
        // Time advances first, so the movers are placed where they stand at the end of this step.
        seconds += kStep;
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), Bt(MoverAt(level.movers[i], seconds))));
        for (size_t i = 0; i < spinners.size(); ++i) {
            spinners[i].degrees += kSpinDegrees;
            // Active objects get their boxes refreshed by the step.
            spinners[i].arm->setWorldTransform(ArmPose(level.spinners[i], spinners[i].degrees));
        }
        // At 0.72 units a step, a level of 1400 units is run through in about 1945 steps, after
        // which the body starts again. The interpolation transform is set as well, so that no pose
        // is left at the far end.
        if (body->getWorldTransform().getOrigin().z() > level.length) {
            btTransform start(btQuaternion::getIdentity(), Bt(kBodyStart));
            body->setWorldTransform(start);
            body->setInterpolationWorldTransform(start);
        }
        body->setLinearVelocity(btVector3(0, 0, kRunSpeed));
        // With zero substeps allowed, Bullet takes exactly one step of the given length and keeps
        // no leftover time, so one call is one step.
        world.stepSimulation(kStep, 0, kStep);
        // Objects that did not move pass from the broadphase's dynamic tree into its fixed one
        // during the first steps, one insertion at a time: rebuild both trees once they have.
        if (++steps == kSettleSteps) {
            broadphase.m_sets[0].optimizeTopDown();
            broadphase.m_sets[1].optimizeTopDown();
        }
        CountTriggerOverlaps();
    }
    long Overlaps() const override { return overlaps; }

private:
    struct Arm {
        btCollisionObject* arm;
        float degrees;
    };

    // Bullet takes half extents, so a ground of 20 x 1 x 100 becomes 10 x 0.5 x 50. Bullet does
    // not own its shapes; the list keeps them alive as long as the objects using them.
    btBoxShape* Box(engine::Vec3 size) {
        auto shape = std::make_unique<btBoxShape>(Bt(size * 0.5f));
        btBoxShape* raw = shape.get();
        shapes.push_back(std::move(shape));
        return raw;
    }

    btCollisionObject* AddStatic(engine::Vec3 center, engine::Vec3 size, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(Box(size));
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->setUserIndex(trigger ? kTrigger : 0);
        object->forceActivationState(ISLAND_SLEEPING);
        // Each object joins group 1 with all mask bits set, so the group test passes for every
        // pair and the user index flags decide.
        world.addCollisionObject(object.get(), 1, -1);
        objects.push_back(std::move(object));
        return objects.back().get();
    }

    btRigidBody* AddBody(engine::Vec3 center, engine::Vec3 size, float mass, int extraFlags) {
        btBoxShape* shape = Box(size);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        // There is no motion state, so poses are written straight to the body. Zero mass makes it
        // a kinematic mover, with zero inertia.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
        rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
        rigid->setCollisionFlags(rigid->getCollisionFlags() | extraFlags |
                                 (mass > 0 ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT));
        // Bullet's default index is -1, with all bits set, which would let every pair through the
        // filter.
        rigid->setUserIndex(0);
        // Set before the body is added, because Bullet puts zero-mass bodies to sleep on adding
        // but leaves this state alone. Asleep, the movers would no longer get their boxes
        // refreshed.
        rigid->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(rigid.get(), 1, -1);
        btRigidBody* raw = rigid.get();
        objects.push_back(std::move(rigid));
        return raw;
    }

    void CountTriggerOverlaps() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            if (!((manifold->getBody0()->getUserIndex() | manifold->getBody1()->getUserIndex()) & kTrigger))
                continue;
            // Pairs of a mover or an arm with a trigger volume are not counted, but their
            // manifolds are still cleared below, like those of the body.
            bool withBody = manifold->getBody0() == body || manifold->getBody1() == body;
            // A manifold can also hold points that are close but still apart, so a distance of
            // zero or less is required. The first such point settles it, which gives one overlap
            // per pair and step however many points touch.
            for (int j = 0; withBody && j < manifold->getNumContacts(); ++j)
                if (manifold->getContactPoint(j).getDistance() <= 0) {
                    ++overlaps;
                    break;
                }
            manifold->clearManifold();
        }
    }

    // Held by reference: the caller's level has to outlive the run, as Step() reads its movers,
    // spinners and length.
    const RunnerLevel& level;
    // The world keeps pointers to the four members declared before it, so they have to be built
    // before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    Filter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> movers;
    std::vector<Arm> spinners;
    btRigidBody* body = nullptr;
    float seconds = 0;
    int steps = 0;
    long overlaps = 0;
};

}  // namespace

std::unique_ptr<LevelRun> MakeBareRun(const RunnerLevel& level) {
    return std::make_unique<BareRun>(level);
}

}  // namespace physics_bench

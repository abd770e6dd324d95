/*
 * Checks an event that lives in a static member: the order of its calls, leaving it during a
 * raise, and changes from several threads at once. Probes subscribe through callbacks made from a
 * method and an object, and write their names to a record when called. The event is shared by all
 * the tests here, so each one must remove its subscribers before its probes go out of scope.
 */
#include "engine/core/StaticEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Detector {
    static inline StaticEvent<Detector> OnHit;
    static void Fire() { OnHit.Raise(); }
};

struct Probe {
    std::string name;
    std::vector<std::string>* record;
    void Hit() {
        if (record) record->push_back(name);
    }
    void HitAndLeave() {
        record->push_back(name);
        // This callback is built anew, so it is matched by method and object, not by identity.
        Detector::OnHit.Unsubscribe(Callback::Of<&Probe::HitAndLeave>(this));
    }
};

TEST(StaticEvent, RaisesInSubscriptionOrderAndUnsubscribesExactlyOne) {
    std::vector<std::string> record;
    // b subscribes before a, so the record shows the order of subscribing and not that of the
    // names or addresses.
    Probe a{"a", &record}, b{"b", &record};
    Detector::Fire();  // an empty event does nothing
    Detector::OnHit.Subscribe(Callback::Of<&Probe::Hit>(&b));
    Detector::OnHit.Subscribe(Callback::Of<&Probe::Hit>(&a));
    Detector::Fire();
    Detector::OnHit.Unsubscribe(Callback::Of<&Probe::Hit>(&b));
    Detector::OnHit.Unsubscribe(Callback::Of<&Probe::HitAndLeave>(&a));  // never subscribed: no change
    Detector::Fire();
    Detector::OnHit.Unsubscribe(Callback::Of<&Probe::Hit>(&a));
    EXPECT_EQ(record, (std::vector<std::string>{"b", "a", "a"}));
    EXPECT_EQ(Detector::OnHit.SubscriberCount(), 0u);
}

TEST(StaticEvent, SubscriberMayUnsubscribeWhileRaised) {
    std::vector<std::string> record;
    Probe a{"a", &record}, b{"b", &record};
    Detector::OnHit.Subscribe(Callback::Of<&Probe::HitAndLeave>(&a));
    Detector::OnHit.Subscribe(Callback::Of<&Probe::Hit>(&b));
    Detector::Fire();  // the snapshot still calls b after a left
    Detector::Fire();
    Detector::OnHit.Unsubscribe(Callback::Of<&Probe::Hit>(&b));
    EXPECT_EQ(record, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(StaticEvent, ConcurrentSubscribersLoseNothing) {
    constexpr size_t kThreads = 8, kRounds = 500;
    // Sized once and never grown, because the callbacks keep the probes' addresses. The null
    // record makes Hit do nothing.
    std::vector<Probe> probes(kThreads * kRounds, Probe{"p", nullptr});
    std::vector<std::thread> threads;
    // A raiser reads the lists while they are replaced under it.
    std::atomic<bool> done{false};
    std::thread raiser([&] {
        while (!done)
            Detector::Fire();
    });
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < kRounds; ++i) {
                Probe* probe = &probes[t * kRounds + i];
                Detector::OnHit.Subscribe(Callback::Of<&Probe::Hit>(probe));
                // Odd rounds leave again, so each thread keeps 250 of its 500 and the eight
                // together keep 2000.
                if (i % 2) Detector::OnHit.Unsubscribe(Callback::Of<&Probe::Hit>(probe));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Set only after the subscribers have finished, so raising goes on through all their changes.
    done = true;
    raiser.join();
    EXPECT_EQ(Detector::OnHit.SubscriberCount(), kThreads * kRounds / 2);
    // Half of these have already left; removing them again changes nothing.
    for (Probe& probe : probes)
        Detector::OnHit.Unsubscribe(Callback::Of<&Probe::Hit>(&probe));
    EXPECT_EQ(Detector::OnHit.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace engine

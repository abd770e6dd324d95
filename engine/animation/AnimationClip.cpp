/*
 * Turns keyframes into the pose for one moment. Sample asks Locate for the two keys around the
 * time, separately for each channel because their value counts may differ, then blends between
 * them. Times beyond either end hold the nearest key, and looping is left to the caller. The key
 * times are taken to be in ascending order.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {

// The key before `seconds` and how far it is toward the next, for a channel of `count` keys.
struct Span {
    size_t from = 0, to = 0;
    float t = 0;
};

Span Locate(const std::vector<float>& times, size_t count, float seconds) {
    // Keys without a value are ignored: five times and three positions leave three keys.
    size_t keys = std::min(times.size(), count);
    if (keys <= 1 || seconds <= times[0]) return {};
    for (size_t i = 1; i < keys; ++i) {
        if (seconds < times[i]) {
            float gap = times[i] - times[i - 1];
            // With times 0, 1 and 3, second 2 gives keys 1 and 2 and t = (2 - 1) / 2 = 0.5.
            return {i - 1, i, gap > 0 ? (seconds - times[i - 1]) / gap : 1.0f};
        }
    }
    return {keys - 1, keys - 1, 0};
}

Vec3 Blend(const std::vector<Vec3>& values, const Span& span) {
    return values[span.from] + (values[span.to] - values[span.from]) * span.t;
}

}  // namespace

void AnimationClip::Describe(Schema<AnimationClip>& schema) {
    schema.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("target", &AnimationClip::target)
        .Field("times", &AnimationClip::times)
        .Field("positions", &AnimationClip::positions)
        .Field("rotations", &AnimationClip::rotations)
        .Field("scales", &AnimationClip::scales)
        .Field("eventTimes", &AnimationClip::eventTimes)
        .Field("eventCalls", &AnimationClip::eventCalls);
}

float AnimationClip::Length() const {
    if (length > 0) return length;
    return times.empty() ? 0 : std::max(0.0f, times.back());
}

AnimationClip::Pose AnimationClip::Sample(float seconds) const {
    Pose pose;
    if (times.empty()) return pose;
    // An empty channel must be skipped, since Blend reads values[0] even for the default span.
    if (!positions.empty()) {
        pose.hasPosition = true;
        pose.position = Blend(positions, Locate(times, positions.size(), seconds));
    }
    if (!rotations.empty()) {
        Span span = Locate(times, rotations.size(), seconds);
        pose.hasRotation = true;
        pose.rotation =
            Quat::Slerp(Quat::Euler(rotations[span.from]), Quat::Euler(rotations[span.to]), span.t);
    }
    if (!scales.empty()) {
        pose.hasScale = true;
        pose.scale = Blend(scales, Locate(times, scales.size(), seconds));
    }
    return pose;
}

}  // namespace engine

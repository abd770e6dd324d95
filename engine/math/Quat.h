#pragma once

#include <cmath>

#include "engine/math/Vec.h"

namespace engine {

/// A unit quaternion rotation. Euler angles (x, y, z) in degrees compose as R = Ry · Rx · Rz:
/// roll about z first, then pitch about x, then heading about y. +y turns +z toward +x (a right
/// turn); +x pitches the nose (+z) down.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    /// Rotation by `degrees` about `axis` (right-hand rule).
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// R = Ry · Rx · Rz from angles in degrees.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    /// The shortest turn that takes the direction `from` onto `to`. Opposite directions turn half
    /// a circle about an axis square to `from`; a zero direction gives identity.
    static Quat Between(Vec3 from, Vec3 to);
    /// Forward (+z) along `forward`, keeping `up` as up as far as possible; a zero direction gives identity.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    /// Normalized linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quat Lerp(Quat a, Quat b, float t);

    /// The angles (x, y, z) in degrees, each in [0, 360); pitch x lies within ±90 (−10 reads 350).
    Vec3 EulerAngles() const;

    // Inline: transforms compose and normalise these many times a frame.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = u.Cross(v) * 2.0f;
        return v + t * w + u.Cross(t);
    }
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float length = std::sqrt(Dot(*this));
        if (length < 1e-12f) return Identity();
        return {x / length, y / length, z / length, w / length};
    }
    float Dot(Quat o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }

    Vec3 Forward() const { return *this * Vec3::Forward(); }
    Vec3 Right() const { return *this * Vec3::Right(); }
    Vec3 Up() const { return *this * Vec3::Up(); }
};

}  // namespace engine

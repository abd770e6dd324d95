#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Wraps an angle into [0, 360); float rounding can land exactly on 360, which reads as 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// A turn about an axis already of unit length.
Quat TurnAbout(float degrees, Vec3 unit) {
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    return TurnAbout(degrees, axis.Normalized());
}

Quat Quat::Between(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized();
    Vec3 b = to.Normalized();
    if (a == Vec3::Zero() || b == Vec3::Zero()) return Identity();
    float cosine = a.Dot(b);
    if (cosine < -0.999999f) {
        // Opposite: every axis square to `from` is as short; take one away from the x axis if it can.
        Vec3 axis = Vec3::Right().Cross(a);
        if (axis.SquaredLength() < 1e-6f) axis = Vec3::Up().Cross(a);
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0};
    }
    // Half-angle form: (a × b, 1 + a·b) normalized needs no trigonometry and stays exact near 0°.
    Vec3 axis = a.Cross(b);
    return Quat{axis.x, axis.y, axis.z, 1 + cosine}.Normalized();
}

Quat Quat::Euler(Vec3 degrees) {
    // A turn about one axis (most spinners) is that axis's quaternion alone: the other two
    // factors would be identities, which leave it as it is.
    if (degrees.x == 0 && degrees.z == 0) return TurnAbout(degrees.y, Vec3::Up());
    if (degrees.y == 0 && degrees.z == 0) return TurnAbout(degrees.x, Vec3::Right());
    if (degrees.x == 0 && degrees.y == 0) return TurnAbout(degrees.z, Vec3::Forward());
    return TurnAbout(degrees.y, Vec3::Up()) * TurnAbout(degrees.x, Vec3::Right()) *
           TurnAbout(degrees.z, Vec3::Forward());
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix entries m[row][col] of this quaternion, decomposed as Ry · Rx · Rz.
    float m02 = 2 * (x * z + w * y), m12 = 2 * (y * z - w * x), m22 = 1 - 2 * (x * x + y * y);
    float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    float m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
    float root = std::sqrt(m02 * m02 + m22 * m22);
    float pitch = std::atan2(-m12, root);
    float heading, roll;
    if (root > 1e-6f) {
        heading = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: heading and roll turn about the same axis, so roll is folded into heading.
        heading = std::atan2(-m20, m00);
        roll = 0;
    }
    return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(heading * kRadToDeg), WrapDegrees(roll * kRadToDeg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SquaredLength() == 0) return Identity();
    Vec3 r = up.Cross(f).Normalized();
    if (r.SquaredLength() == 0) {
        // Looking straight along `up`: take any right axis perpendicular to the direction.
        Vec3 candidate = std::fabs(f.x) < 0.9f ? Vec3::Right() : Vec3::Up();
        r = (candidate - f * candidate.Dot(f)).Normalized();
    }
    Vec3 u = f.Cross(r);
    // Columns (r, u, f) form the rotation matrix; convert it to a quaternion.
    float trace = r.x + u.y + f.z;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (a.Dot(b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float cosine = a.Dot(b);
    if (cosine < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // Nearly parallel: the arc is a line and sin(θ) would divide by ~0.
    if (cosine > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(std::min(cosine, 1.0f));
    float sinTheta = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / sinTheta, wb = std::sin(t * theta) / sinTheta;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

}  // namespace engine

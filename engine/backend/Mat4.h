/*
 * Builds the matrices that take points from object space through world and eye space to clip
 * space. The builders start from the identity that a fresh matrix holds and overwrite the entries
 * they need, so untouched ones keep their identity values. Points are column vectors with
 * translation in column 3, so a product applies its right factor first: projection * view * model.
 */
#pragma once

#include <cmath>

#include "engine/math/Affine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

/// A 4x4 matrix in OpenGL's column-major order: m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    // The sums go into a separate matrix, so assigning the product back to one of its operands
    // works.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += At(row, k) * o.At(k, column);
                r.At(row, column) = sum;
            }
        return r;
    }

    static Mat4 From(const Affine& placement) {
        Mat4 r;
        // The images of the x, y and z axes are the columns; the bottom row stays 0 0 0 1, which
        // keeps w at 1.
        for (int column = 0; column < 3; ++column) {
            r.At(0, column) = placement.axes[column].x;
            r.At(1, column) = placement.axes[column].y;
            r.At(2, column) = placement.axes[column].z;
        }
        r.At(0, 3) = placement.origin.x;
        r.At(1, 3) = placement.origin.y;
        r.At(2, 3) = placement.origin.z;
        return r;
    }

    /// Translation · rotation · scale.
    static Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale) {
        Mat4 r;
        // Scaling the unit axes before rotating them stretches an object along its own axes, not
        // the world's.
        Vec3 axes[3] = {rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0},
                        rotation * Vec3{0, 0, scale.z}};
        for (int column = 0; column < 3; ++column) {
            r.At(0, column) = axes[column].x;
            r.At(1, column) = axes[column].y;
            r.At(2, column) = axes[column].z;
        }
        r.At(0, 3) = position.x;
        r.At(1, 3) = position.y;
        r.At(2, 3) = position.z;
        return r;
    }

    /// World to the camera's eye space, with z mirrored: our cameras look along +z, OpenGL's along −z.
    static Mat4 View(Vec3 position, Quat rotation) {
        // The view undoes the camera's placement, so `moved` takes the camera's position to the
        // origin. With an unrotated camera at z = -10, the world origin gets moved.z = 10, stored
        // as -10: ten units ahead for OpenGL.
        Quat inverse = rotation.Inverse();
        Mat4 r;
        Vec3 axes[3] = {inverse * Vec3{1, 0, 0}, inverse * Vec3{0, 1, 0}, inverse * Vec3{0, 0, 1}};
        Vec3 moved = inverse * (-position);
        for (int column = 0; column < 3; ++column) {
            r.At(0, column) = axes[column].x;
            r.At(1, column) = axes[column].y;
            r.At(2, column) = -axes[column].z;
        }
        r.At(0, 3) = moved.x;
        r.At(1, 3) = moved.y;
        r.At(2, 3) = -moved.z;
        return r;
    }

    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
        // The cotangent of half the vertical angle: 90 degrees gives 1, and an aspect of 2 then
        // halves x to 0.5. The aspect must not be zero, nor the two planes equal.
        float f = 1.0f / std::tan(fovYDegrees * 0.5f * kDegToRad);
        Mat4 r;
        r.At(0, 0) = f / aspect;
        r.At(1, 1) = f;
        // After the divide by w, the near plane lands on -1 and the far plane on 1. For planes 1
        // and 3 the entries are -2 and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3.
        r.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
        r.At(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
        // Makes w the distance ahead of the camera, which the divide needs; the identity's 1 in
        // the corner has to go, or it would add to that distance.
        r.At(3, 2) = -1;
        r.At(3, 3) = 0;
        return r;
    }

    static Mat4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
        Mat4 r;
        r.At(0, 0) = 1 / halfWidth;
        r.At(1, 1) = 1 / halfHeight;
        // Depth is linear here as w stays 1: planes 0 and 10 give -0.2 and -1, so z = 0 maps to -1
        // and z = -10 to 1.
        r.At(2, 2) = -2 / (farPlane - nearPlane);
        r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
        return r;
    }

    /// Pixels (origin top left) to clip space.
    static Mat4 Pixels(float width, float height) {
        Mat4 r;
        // At a width of 800, x = 0 maps to -1 and x = 800 to 1. The negative y scale turns the
        // downward pixel axis into clip space's upward one.
        r.At(0, 0) = 2 / width;
        r.At(1, 1) = -2 / height;
        r.At(0, 3) = -1;
        r.At(1, 3) = 1;
        return r;
    }
};

}  // namespace engine

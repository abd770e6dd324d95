/*
 * Maps window pixels to world points and rays and back, for perspective and orthographic views,
 * and picks the main camera from a list kept per scene. Enabling and disabling a camera edits the
 * list that Main searches. The conversions share Screen and HalfExtent, which fold both
 * projections and the minimum widths into one half size, so all of them agree on what lies under a
 * pixel.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The scene's enabled cameras, in the order they were enabled (tree order for a loaded scene):
// pointer rays and drawn frames ask for the main camera without walking the scene.
class CameraList : public SceneSystem {
public:
    explicit CameraList(Scene&) {}
    std::vector<Camera*> cameras;
};

}  // namespace

void Camera::Describe(Schema<Camera>& schema) {
    schema.Field("main", &Camera::main)
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Range(1, 179)  // a projection of 0 or 180 degrees divides by zero
        .Field("orthographicSize", &Camera::orthographicSize)
        .Range(kSizeRange)
        .Field("orthographicMinWidth", &Camera::orthographicMinWidth)
        .Field("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView)
        .Range(0, 179)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Range(kSizeRange)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Range(kSizeRange.low, kContentFloatRange.high)
        .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main(const Scene& scene) {
    const CameraList* list = scene.FindSystem<CameraList>();
    if (!list || list->cameras.empty()) return nullptr;
    for (Camera* camera : list->cameras)
        if (camera->main) return camera;
    return list->cameras.front();
}

void Camera::Enabled() {
    GetScene().GetSystem<CameraList>().cameras.push_back(this);
}

void Camera::Disabled() {
    std::vector<Camera*>& cameras = GetScene().GetSystem<CameraList>().cameras;
    // std::remove keeps the remaining cameras in order, which Main relies on when it takes the
    // first match.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Vec2 Camera::Screen() const {
    Vec2 size = ScreenSize();
    // At least one pixel each way, since both sizes are used as divisors.
    return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

float Camera::OrthographicHalfHeight() const {
    Vec2 screen = Screen();
    // On a 1080 by 1920 screen a minimum width of 9 needs 9 * 0.5 * 1920 / 1080 = 8, which beats
    // an orthographicSize of 5. A minimum of 0 leaves orthographicSize in force.
    return std::max(orthographicSize, orthographicMinWidth * 0.5f * screen.y / screen.x);
}

float Camera::VerticalFieldOfView() const {
    Vec2 screen = Screen();
    // Tangents scale with the screen's sides, angles do not. A minimum of 60 degrees on a screen
    // twice as tall as wide gives atan(0.577 * 2) = 49.1, so about 98 degrees vertically.
    float needed = 2 * std::atan(std::tan(minHorizontalFieldOfView * 0.5f * kDegToRad) * screen.y / screen.x);
    return std::max(fieldOfView, needed / kDegToRad);
}

Vec2 Camera::HalfExtent() const {
    Vec2 screen = Screen();
    float aspect = screen.x / screen.y;
    float halfHeight =
        orthographic ? OrthographicHalfHeight() : std::tan(VerticalFieldOfView() * 0.5f * kDegToRad);
    return {halfHeight * aspect, halfHeight};
}

Ray Camera::RayThroughScreenPoint(Vec2 screenPoint) const {
    Vec2 screen = Screen();
    // Pixel y grows downward and view y upward, hence the flip: pixel (0, 0) becomes (-1, 1).
    Vec2 ndc{2 * screenPoint.x / screen.x - 1, 1 - 2 * screenPoint.y / screen.y};
    Vec2 half = HalfExtent();
    const Transform& t = GetTransform();
    Quat rotation = t.Rotation();
    if (orthographic) {
        Vec3 local{ndc.x * half.x, ndc.y * half.y, nearClipPlane};
        return {t.Position() + rotation * local, rotation.Forward()};
    }
    Vec3 direction = (rotation * Vec3{ndc.x * half.x, ndc.y * half.y, 1}).Normalized();
    // Dividing by the cosine to the forward axis puts the start on the near plane, not on a sphere
    // around the camera: 60 degrees off axis, 0.3 becomes 0.6.
    float nearAlong = nearClipPlane / direction.Dot(rotation.Forward());
    return {t.Position() + direction * nearAlong, direction};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screenPoint, float depth) const {
    Vec2 screen = Screen();
    Vec2 ndc{2 * screenPoint.x / screen.x - 1, 1 - 2 * screenPoint.y / screen.y};
    Vec2 half = HalfExtent();
    float spread = orthographic ? 1.0f : depth;
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * Vec3{ndc.x * half.x * spread, ndc.y * half.y * spread, depth};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    Vec2 half = HalfExtent();
    // Perspective points at almost no depth land on the screen's centre instead of dividing by
    // zero. Behind the camera z is negative and x and y come out mirrored, so check z first.
    float scale = orthographic ? 1.0f : (std::fabs(local.z) > 1e-6f ? 1.0f / local.z : 0.0f);
    Vec2 ndc{local.x * scale / half.x, local.y * scale / half.y};
    Vec2 screen = Screen();
    return {(ndc.x + 1) * 0.5f * screen.x, (1 - ndc.y) * 0.5f * screen.y, local.z};
}

}  // namespace engine

#pragma once

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

/// A view into the scene. Screen points are window pixels with the origin at the top left; the
/// screen's size is the engine's. The main camera is the first enabled one marked `main`, else the
/// first enabled camera, in the order they were enabled (tree order in a loaded scene); the scene
/// keeps that list, so finding it costs no walk of the scene.
class Camera : public Behaviour {
public:
    /// The view the scene is drawn from and pointer rays start from (see Main).
    bool main = false;
    bool orthographic = false;
    float fieldOfView = 60;  ///< vertical, in degrees
    /// The narrowest a perspective view may be across, in degrees (0: no limit). On a screen too
    /// narrow for it the view opens up and down instead, so a scene framed for it is never cut off.
    float minHorizontalFieldOfView = 0;
    float orthographicSize = 5;  ///< half the view's height, in world units
    /// The narrowest an orthographic view may be, in world units (0: no limit). On a screen too
    /// narrow for it the view grows taller instead, so content of that width is never cut off.
    float orthographicMinWidth = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    static void Describe(Schema<Camera>& schema);

    /// The scene's main camera, or null.
    static Camera* Main(const Scene& scene);

    /// The vertical field of view on the current screen, in degrees.
    float VerticalFieldOfView() const;
    /// Half the height of an orthographic view on the current screen, in world units.
    float OrthographicHalfHeight() const;

    /// The ray from the camera through `screenPoint`, starting on the near plane.
    Ray RayThroughScreenPoint(Vec2 screenPoint) const;
    /// `world` in screen pixels (x, y) and its depth in front of the camera (z, world units).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point under `screenPoint` at `depth` world units in front of the camera (along
    /// its view axis): the inverse of WorldToScreenPoint. At depth 0 a perspective camera gives
    /// its own position; an orthographic one gives the point on its own plane.
    Vec3 ScreenToWorldPoint(Vec2 screenPoint, float depth = 0) const;

protected:
    void Enabled() override;
    void Disabled() override;

private:
    Vec2 Screen() const;
    /// Half the view's extent at unit depth (perspective) or in world units (orthographic).
    Vec2 HalfExtent() const;
};

}  // namespace engine

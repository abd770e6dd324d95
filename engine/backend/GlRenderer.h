#pragma once

#include "engine/backend/Gl.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/Font.h"
#include "engine/backend/GlProgram.h"
#include "engine/backend/Mat4.h"
#include "engine/math/Color.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;
class Canvas;
class Engine;
class Scene;
class InterstitialAd;
class MeshRenderer;

/// What drawing a frame sent to the GPU.
struct DrawStats {
    int drawCalls = 0;
    int64_t triangles = 0;
};

/// Draws a frame of the engine with OpenGL 3.3 core or GLES 3.0 on the current context: the
/// scene through its main camera (meshes lit by the sun, sprites, particles, fog), then every
/// canvas of the UI by sorting order, then the interstitial on screen, if any, and last a small
/// notice at the top while the settings store cannot save the player's progress. Meshes are drawn
/// instanced: the opaque ones in one draw per kind of mesh, the see-through ones far to near, one
/// draw for each run of a kind.
class GlRenderer {
public:
    /// Needs a current context. Null with `error` set when the shaders do not build.
    static std::unique_ptr<GlRenderer> Create(std::unique_ptr<Font> font, bool gles, std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws `engine`'s current frame into the bound framebuffer of `pixels` size; `dp` is pixels
    /// per density-independent pixel.
    void Draw(Engine& engine, Vec2 pixels, float dp);
    /// The bound framebuffer's pixels, RGBA rows from the top.
    static std::vector<uint8_t> ReadPixels(int width, int height);
    /// The draw calls and triangles of the last `Draw`.
    const DrawStats& LastFrame() const { return stats; }
    /// Off, every mesh is a draw of its own, in scene order: the frame that batching must match.
    void SetBatching(bool on) { batching = on; }

private:
    GlRenderer() = default;

    // One UI vertex: position, atlas uv, colour, box (centre offset, half size), params.
    struct UiVertex {
        float x, y, u, v;
        float r, g, b, a;
        float boxX, boxY, halfW, halfH;
        float kind, radius, fillMethod, fillAmount;
    };
    struct ColorVertex {
        float x, y, z;
        float r, g, b, a;
        float sx, sy, shape;
    };
    // One mesh drawn: world matrix, normal matrix, colour.
    struct MeshInstance {
        float model[16];
        float normal[9];
        float color[4];
    };
    struct MeshItem {
        const MeshRenderer* renderer;
        float distance;
    };
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };

    void DrawScene(Scene& scene, const Camera& camera, Vec2 pixels);
    /// Keeps the camera's frame for the passes that follow; returns its view-projection.
    Mat4 SetUpCamera(const Camera& camera, Vec2 pixels);
    /// The lit program with the sun, ambient light and fog of `scene`.
    void SetUpLights(const Scene& scene, const Mat4& viewProjection);
    /// The drawn-minus-stepped placements of this frame's interpolated bodies.
    void CollectDrawnCorrections(const Scene& scene);
    /// Where an object is drawn: its world matrix, moved with an interpolated body that carries it.
    Affine DrawnPlacement(const SceneObject& object) const;
    void DrawMeshes(const Scene& scene);
    /// Draws `items` in their order, one instanced draw for each run of one kind of mesh.
    void DrawInstanced(std::span<const MeshItem> items);
    MeshInstance InstanceOf(const MeshRenderer& renderer) const;
    void DrawElements(const MeshBuffers& mesh, int instances);
    void DrawTriangles(size_t vertices);
    // Sprites and particles go into one batch of coloured triangles.
    void BatchSprites(const Scene& scene);
    void BatchParticles(const Scene& scene);
    void PushColor(Vec3 p, Color c, float sx, float sy, float shape);
    void PushQuad(const Vec3 corners[4], Color c, float shape, const Vec2 local[4]);
    void DrawUi(Scene& scene, Vec2 pixels);
    void DrawCanvas(Scene& scene, Canvas& canvas);
    void DrawAd(const InterstitialAd& ad, Vec2 pixels, float dp);
    void DrawSavingNotice(Vec2 pixels, float dp);
    void FlushColor(const Mat4& viewProjection);
    void FlushUi(Vec2 pixels);

    // UI batching, in pixels.
    void Box(const ScreenRect& rect, Color color, float radius, int kind = 0, int fillMethod = 0,
             float fill = 1);
    void Text(std::string_view utf8, const ScreenRect& rect, float pixelSize, Color color, int alignment,
              bool outline = true);
    void Glyphs(const std::vector<Font::Line>& lines, const ScreenRect& rect, float pixelSize, Color color,
                int alignment, Vec2 offset, float dilation);

    std::unique_ptr<Font> font;
    bool gles = false;
    GlProgram lit, colored, ui;
    std::array<MeshBuffers, 6> meshes{};
    GLuint instanceVbo = 0, colorVao = 0, colorVbo = 0, uiVao = 0, uiVbo = 0, atlas = 0;
    std::vector<MeshItem> opaque, seeThrough;
    std::vector<MeshInstance> instances;
    DrawStats stats;
    bool batching = true;
    std::vector<std::pair<const SceneObject*, Affine>> drawnCorrections;
    std::vector<ColorVertex> colorBatch;
    std::vector<UiVertex> uiBatch;
    Vec3 cameraPosition;
    Vec3 cameraRight, cameraUp;
    std::array<float, 4> fog{};
    Color fogColor;
};

}  // namespace engine

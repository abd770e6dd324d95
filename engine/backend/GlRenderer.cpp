/*
 * Draws one frame with OpenGL. Create builds the programs, fills the static mesh buffers and
 * uploads the glyph atlas; Draw then clears the target and layers scene, UI, interstitial and
 * notice over each other. Within a scene, meshes go out as instanced runs, while sprites and
 * particles are turned into world-space triangles on the CPU and leave in one batch. The passes
 * share state through members and through GL itself: the camera frame and fog are stored first and
 * read by later passes, and the blend and depth-write settings left by the mesh pass also serve
 * the batch after it.
 */
#include "engine/backend/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdService.h"
#include "engine/backend/Primitives.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

// Fills the screen when there is no scene or the scene has no main camera.
constexpr Color kDefaultBackground{0.19f, 0.30f, 0.47f, 1};
// Used unless the scene has an enabled RenderSettings.
constexpr Color kDefaultAmbient{0.55f, 0.58f, 0.65f, 1};
// Where a square's corners lie in its own frame, for the shader's shape test.
constexpr Vec2 kSquareCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// Works on whatever is bound: glVertexAttribPointer records the current GL_ARRAY_BUFFER in the
// current vertex array, so both must be bound before this is called. Offset and stride are in
// bytes, size in floats.
void Attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): with a bound buffer, OpenGL takes an offset as the pointer.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// A new vertex array with a new vertex buffer, both bound for the attributes that follow.
void BindNewBuffers(GLuint& vao, GLuint& vbo) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
}

// The matrix that takes object normals to world normals: rotation times the inverse scale.
std::array<float, 9> NormalMatrix(const Affine& placement) {
    // The three axes are laid end to end, so each group of three floats feeds one of the vec3
    // attributes at locations 6 to 8.
    const Affine normals = placement.NormalAxes();
    const Vec3* axes = normals.axes;
    return {axes[0].x, axes[0].y, axes[0].z, axes[1].x, axes[1].y,
            axes[1].z, axes[2].x, axes[2].y, axes[2].z};
}

}  // namespace

// Takes ownership of the font, which must not be null because its atlas is read below. When a
// program fails to build, the half-made renderer is destroyed on return; its buffer names are
// still 0, which the glDelete calls ignore.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::unique_ptr<Font> font, bool gles, std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    renderer->font = std::move(font);
    renderer->gles = gles;
    // The chain stops at the first program that fails, so the error is that program's.
    if (!renderer->lit.Build(gles, shaders::kLitVertex, shaders::kLitFragment, error) ||
        !renderer->colored.Build(gles, shaders::kColorVertex, shaders::kColorFragment, error) ||
        !renderer->ui.Build(gles, shaders::kUiVertex, shaders::kUiFragment, error))
        return nullptr;

    glGenBuffers(1, &renderer->instanceVbo);
    // The loop counter doubles as the PrimitiveMesh value and as the index into meshes, which
    // DrawInstanced looks up the same way. A new kind of mesh needs this bound and the array's
    // size raised together.
    for (int kind = 0; kind < 6; ++kind) {
        MeshData data = BuildPrimitive(static_cast<PrimitiveMesh>(kind));
        MeshBuffers& mesh = renderer->meshes[static_cast<size_t>(kind)];
        BindNewBuffers(mesh.vao, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.ibo);
        // The index buffer binding is stored in the vertex array, so mesh.vao must still be bound
        // here. That is why drawing later binds only the vertex array and passes a null index
        // pointer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // Each vertex is six floats, 24 bytes, with the second vec3 starting at byte 12.
        Attribute(0, 3, 6 * sizeof(float), 0);
        Attribute(1, 3, 6 * sizeof(float), 3 * sizeof(float));
        // The instance attributes take their buffer and offset when a run is drawn.
        for (GLuint location = 2; location < 10; ++location) {
            // Locations 2 to 5 take the model matrix's columns, 6 to 8 the normal matrix's, and 9
            // the colour. A divisor of 1 advances them once per instance instead of once per
            // vertex.
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        mesh.count = static_cast<GLsizei>(data.indices.size());
    }

    // The vertex array remembers the buffer's name and the offsets, not its storage, so the flush
    // can refill the buffer each frame without setting the attributes again.
    BindNewBuffers(renderer->colorVao, renderer->colorVbo);
    Attribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, x));
    Attribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, r));
    // One attribute covers sx, sy and shape, so these fields must stay adjacent and in this order.
    Attribute(2, 3, sizeof(ColorVertex), offsetof(ColorVertex, sx));

    BindNewBuffers(renderer->uiVao, renderer->uiVbo);
    Attribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, x));
    Attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, u));
    Attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, r));
    // This and the next attribute each read four neighbouring floats, boxX to halfH and kind to
    // fillAmount; reordering those fields of UiVertex would feed the shader the wrong values.
    Attribute(3, 4, sizeof(UiVertex), offsetof(UiVertex, boxX));
    Attribute(4, 4, sizeof(UiVertex), offsetof(UiVertex, kind));
    glBindVertexArray(0);

    const Font& baked = *renderer->font;
    glGenTextures(1, &renderer->atlas);
    glBindTexture(GL_TEXTURE_2D, renderer->atlas);
    // The atlas has one byte per pixel with no padding between rows. Under GL's default alignment
    // of 4, a row of 510 bytes would be read as 512 and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, baked.AtlasSize(), baked.AtlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 baked.Atlas().data());
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return renderer;
}

// The context that the objects were made in must be current here.
GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &instanceVbo);
    for (MeshBuffers& mesh : meshes) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    glDeleteBuffers(1, &colorVbo);
    glDeleteVertexArrays(1, &colorVao);
    glDeleteBuffers(1, &uiVbo);
    glDeleteVertexArrays(1, &uiVao);
    glDeleteTextures(1, &atlas);
}

void GlRenderer::Draw(Engine& engine, Vec2 pixels, float dp) {
    // Counting starts over with each frame, so LastFrame covers a single Draw.
    stats = {};
    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
    Scene* scene = engine.CurrentScene();
    // Without a main camera the scene itself is skipped, but its UI is still drawn.
    Camera* camera = scene ? Camera::Main(*scene) : nullptr;
    Color background = camera ? camera->backgroundColor : kDefaultBackground;
    // glClear obeys the depth mask: with writes off, the old depth values would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene) {
        if (camera) DrawScene(*scene, *camera, pixels);
        DrawUi(*scene, pixels);
    }
    AdService* ads = engine.Ads();
    if (InterstitialAd* showing = ads ? ads->Showing() : nullptr) DrawAd(*showing, pixels, dp);
    if (!engine.Settings().Saving()) DrawSavingNotice(pixels, dp);
}

// The order matters. SetUpCamera stores the eye and its axes, which lighting, distance sorting and
// particles read; SetUpLights stores the fog for FlushColor and leaves the lit program in use for
// DrawMeshes.
void GlRenderer::DrawScene(Scene& scene, const Camera& camera, Vec2 pixels) {
    Mat4 viewProjection = SetUpCamera(camera, pixels);
    SetUpLights(scene, viewProjection);
    DrawMeshes(scene);
    BatchSprites(scene);
    BatchParticles(scene);
    FlushColor(viewProjection);
    // DrawMeshes turned depth writes off, and the sprite and particle batch was drawn that way:
    // hidden by nearer opaque meshes, but leaving no depth of its own.
    glDepthMask(GL_TRUE);
}

Mat4 GlRenderer::SetUpCamera(const Camera& camera, Vec2 pixels) {
    const Transform& eye = camera.GetTransform();
    // The floor of 1 avoids dividing by zero when the target has no height. At 1920 by 1080 the
    // aspect is about 1.78, so an orthographic half height of 5 gives a half width of about 8.9.
    float aspect = pixels.x / std::max(pixels.y, 1.0f);
    Mat4 projection = camera.orthographic ? Mat4::Orthographic(camera.OrthographicHalfHeight() * aspect,
                                                               camera.OrthographicHalfHeight(),
                                                               camera.nearClipPlane, camera.farClipPlane)
                                          : Mat4::Perspective(camera.VerticalFieldOfView(), aspect,
                                                              camera.nearClipPlane, camera.farClipPlane);
    cameraPosition = eye.Position();
    cameraRight = eye.Right();
    cameraUp = eye.Up();
    return projection * Mat4::View(eye.Position(), eye.Rotation());
}

void GlRenderer::SetUpLights(const Scene& scene, const Mat4& viewProjection) {
    Color ambient = kDefaultAmbient;
    // A first component of 0 stands for no fog. The mode is stored plus one below, so that a mode
    // numbered 0 is not mistaken for it.
    fog = {0, 0, 0, 1};
    if (const RenderSettings* settings = RenderSettings::Find(scene); settings && settings->IsEnabled()) {
        ambient = settings->ambientColor;
        fogColor = settings->fogColor;
        if (settings->fog)
            fog = {static_cast<float>(settings->Mode()) + 1, settings->fogDensity, settings->fogStartDistance,
                   settings->fogEndDistance};
    }
    // Direction and colour of the light for a scene that has no main directional light.
    Vec3 lightDirection = Vec3{0.35f, -1, 0.55f}.Normalized();
    Color light{1, 0.96f, 0.9f, 1};
    if (const DirectionalLight* sun = DirectionalLight::Main(scene)) {
        lightDirection = sun->GetTransform().Forward();
        // Intensity is folded into the colour, so components may exceed 1. The alpha is not sent
        // to the shader.
        light = {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity,
                 1};
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of each triangle are drawn, so a mesh mirrored by a negative scale, whose winding
    // flips, still shows.
    glDisable(GL_CULL_FACE);
    // glUniform calls act on the program in use, so this must come before them.
    lit.Use();
    glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform3f(lit.Uniform("uLightDirection"), lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform3f(lit.Uniform("uLightColor"), light.r, light.g, light.b);
    glUniform3f(lit.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    glUniform3f(lit.Uniform("uCamera"), cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform4f(lit.Uniform("uFog"), fog[0], fog[1], fog[2], fog[3]);
    glUniform3f(lit.Uniform("uFogColor"), fogColor.r, fogColor.g, fogColor.b);
}

void GlRenderer::CollectDrawnCorrections(const Scene& scene) {
    // The list holds plain pointers to scene objects, so it is rebuilt for each mesh pass rather
    // than kept across frames.
    drawnCorrections.clear();
    for (const Rigidbody* body : scene.FindAll<Rigidbody>())
        if (body->Interpolate() && body->IsEnabled())
            drawnCorrections.push_back({&body->Object(), body->DrawnCorrection()});
}

Affine GlRenderer::DrawnPlacement(const SceneObject& object) const {
    // The correction multiplies from the left, so it acts in world space on the finished
    // placement. If a body stepped to x = 10 is to be drawn at 9.8, a child at x = 11 is drawn at
    // 10.8 and keeps its distance from the body.
    Affine placement = object.transform.WorldMatrix();
    if (drawnCorrections.empty()) return placement;
    // The nearest interpolated body up the chain carries the object; it is drawn with the body.
    for (const SceneObject* up = &object; up; up = up->Parent())
        for (const auto& [body, correction] : drawnCorrections)
            if (body == up) return correction * placement;
    return placement;
}

void GlRenderer::DrawMeshes(const Scene& scene) {
    CollectDrawnCorrections(scene);
    opaque.clear();
    seeThrough.clear();
    for (const MeshRenderer* renderer : scene.FindAll<MeshRenderer>()) {
        if (!renderer->IsEnabled()) continue;
        // Straight-line distance from the eye to the mesh's position; only the see-through list is
        // sorted by it.
        float distance = (renderer->GetTransform().Position() - cameraPosition).Length();
        (renderer->DrawColor().a < 0.999f ? seeThrough : opaque).push_back({renderer, distance});
    }
    // The depth test orders opaque meshes, so each kind of mesh can go in one draw.
    if (batching)
        std::stable_sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
            // Sorting brings equal kinds side by side, where DrawInstanced joins them into one
            // run: kinds 0, 2, 0 become 0, 0, 2, which is two draws instead of three. The stable
            // sort keeps scene order within a kind.
            return a.renderer->Mesh() < b.renderer->Mesh();
        });
    // See-through meshes last, farthest first, so that each blends over what lies behind it.
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const MeshItem& a, const MeshItem& b) { return a.distance > b.distance; });
    glDisable(GL_BLEND);
    DrawInstanced(opaque);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque. Drawing alpha 0.5 over 1 gives
    // 0.5 + 0.5 = 1, whereas the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are tested against depth but do not write it, or they would hide what
    // is drawn behind them later.
    glDepthMask(GL_FALSE);
    DrawInstanced(seeThrough);
}

void GlRenderer::DrawInstanced(std::span<const MeshItem> items) {
    if (items.empty()) return;
    instances.clear();
    for (const MeshItem& item : items)
        instances.push_back(InstanceOf(*item.renderer));
    // All instances are uploaded once for all the runs. This binding is not part of a vertex
    // array, so it survives the switches below and is what Attribute records.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
    // Each pass covers the run from begin up to, not including, end. Kinds 0, 0, 2 give the runs 0
    // to 2 and 2 to 3; with batching off the inner loop stops at once and each run is one item.
    for (size_t begin = 0, end = 0; begin < items.size(); begin = end) {
        PrimitiveMesh kind = items[begin].renderer->Mesh();
        for (end = begin + 1; batching && end < items.size() && items[end].renderer->Mesh() == kind;)
            ++end;
        const MeshBuffers& mesh = meshes[static_cast<size_t>(kind)];
        glBindVertexArray(mesh.vao);
        // Without a base instance in GLES 3, a run starts where its attributes point.
        size_t first = begin * sizeof(MeshInstance);
        // A MeshInstance is 29 floats, 116 bytes. For a run that begins at item 2, first is 232
        // and the second column of the model matrix is read from byte 248.
        for (GLuint column = 0; column < 4; ++column)
            Attribute(2 + column, 4, sizeof(MeshInstance),
                      first + offsetof(MeshInstance, model) + column * 4 * sizeof(float));
        for (GLuint column = 0; column < 3; ++column)
            Attribute(6 + column, 3, sizeof(MeshInstance),
                      first + offsetof(MeshInstance, normal) + column * 3 * sizeof(float));
        Attribute(9, 4, sizeof(MeshInstance), first + offsetof(MeshInstance, color));
        DrawElements(mesh, static_cast<int>(end - begin));
    }
}

GlRenderer::MeshInstance GlRenderer::InstanceOf(const MeshRenderer& renderer) const {
    // The exact matrix: position, rotation and lossy scale mis-draw a child turned under a parent
    // scaled unevenly, where the collider (sized in the parent's axes) is right.
    Affine placement = DrawnPlacement(renderer.Object());
    Mat4 model = Mat4::From(placement);
    std::array<float, 9> normal = NormalMatrix(placement);
    Color color = renderer.DrawColor();
    MeshInstance instance{};
    // Both matrices are stored column by column, as the attributes read them, so they are copied
    // without transposing.
    std::copy_n(model.m, 16, instance.model);
    std::copy_n(normal.data(), 9, instance.normal);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    return instance;
}

// The caller must have bound the mesh's vertex array, which supplies the indices.
void GlRenderer::DrawElements(const MeshBuffers& mesh, int count) {
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    // 36 indices drawn 5 times count as 12 * 5 = 60 triangles. The cast comes before the
    // multiplication, so the product is computed in 64 bits.
    stats.triangles += static_cast<int64_t>(mesh.count / 3) * count;
}

// Draws from the start of the bound vertex array. The batches hold whole triangles, so the count
// divides evenly by 3.
void GlRenderer::DrawTriangles(size_t vertices) {
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices));
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(vertices / 3);
}

void GlRenderer::BatchSprites(const Scene& scene) {
    for (SpriteRenderer* sprite : scene.FindAll<SpriteRenderer>()) {
        if (!sprite->IsEnabled()) continue;
        // The exact world matrix, as meshes are drawn with (and once, not per corner).
        const Affine t = sprite->GetTransform().WorldMatrix();
        float w = sprite->size.x * 0.5f, h = sprite->size.y * 0.5f;
        switch (sprite->Shape()) {
            case SpriteShape::Triangle:
                // The outline comes from the geometry itself, so the local coordinates are left at
                // zero and the shape is 0, as for a square.
                PushColor(t.Point({-w, -h, 0}), sprite->color, 0, 0, 0);
                PushColor(t.Point({w, -h, 0}), sprite->color, 0, 0, 0);
                PushColor(t.Point({0, h, 0}), sprite->color, 0, 0, 0);
                break;
            case SpriteShape::Cone: {
                // Unlike the other shapes, the cone is not centred: it starts at the sprite's
                // origin and reaches up its full height, so a size.y of 4 spans 0 to 4.
                Vec3 corners[4] = {t.Point({-w, 0, 0}), t.Point({w, 0, 0}), t.Point({w, 2 * h, 0}),
                                   t.Point({-w, 2 * h, 0})};
                const Vec2 local[4] = {{-0.7071f, 0}, {0.7071f, 0}, {0.7071f, 1}, {-0.7071f, 1}};
                PushQuad(corners, sprite->color, 2, local);
                break;
            }
            case SpriteShape::Square:
            case SpriteShape::Circle: {
                Vec3 corners[4] = {t.Point({-w, -h, 0}), t.Point({w, -h, 0}), t.Point({w, h, 0}),
                                   t.Point({-w, h, 0})};
                // Circle and square share the same quad; only the shape value, 1 or 0, tells the
                // fragment shader which to draw.
                PushQuad(corners, sprite->color, sprite->Shape() == SpriteShape::Circle ? 1.0f : 0.0f,
                         kSquareCorners);
                break;
            }
        }
    }
}

void GlRenderer::BatchParticles(const Scene& scene) {
    for (ParticleSystem* effect : scene.FindAll<ParticleSystem>()) {
        if (!effect->IsEnabled()) continue;
        for (const Particle& particle : effect->Particles()) {
            float angle = particle.spin * kDegToRad;
            // Paper tumbles: its width swings as it turns; sparks stay round.
            float tumble = effect->round ? 1.0f : 0.35f + 0.65f * std::fabs(std::cos(angle * 1.7f));
            // The quad is built from the camera's own axes, so it faces the viewer, and is turned
            // by the spin within that plane. At 90 degrees, right points along the camera's up and
            // up along its left.
            Vec3 right = (cameraRight * std::cos(angle) + cameraUp * std::sin(angle)) *
                         (particle.size * 0.5f * tumble);
            Vec3 up = (cameraUp * std::cos(angle) - cameraRight * std::sin(angle)) * (particle.size * 0.5f);
            Vec3 corners[4] = {particle.position - right - up, particle.position + right - up,
                               particle.position + right + up, particle.position - right + up};
            PushQuad(corners, effect->ParticleColor(particle), effect->round ? 1.0f : 0.0f, kSquareCorners);
        }
    }
}

void GlRenderer::PushColor(Vec3 p, Color c, float sx, float sy, float shape) {
    colorBatch.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a, sx, sy, shape});
}

void GlRenderer::PushQuad(const Vec3 corners[4], Color c, float shape, const Vec2 local[4]) {
    // Corners must go round the edge in order: the two triangles 0, 1, 2 and 0, 2, 3 share the
    // diagonal from 0 to 2.
    for (int i : {0, 1, 2, 0, 2, 3})
        PushColor(corners[i], c, local[i].x, local[i].y, shape);
}

void GlRenderer::FlushColor(const Mat4& viewProjection) {
    if (colorBatch.empty()) return;
    colored.Use();
    glUniformMatrix4fv(colored.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    // Uniforms belong to a program, so the camera and fog given to the lit program are set again
    // for this one.
    glUniform3f(colored.Uniform("uCamera"), cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform4f(colored.Uniform("uFog"), fog[0], fog[1], fog[2], fog[3]);
    glUniform3f(colored.Uniform("uFogColor"), fogColor.r, fogColor.g, fogColor.b);
    glBindVertexArray(colorVao);
    glBindBuffer(GL_ARRAY_BUFFER, colorVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colorBatch.size() * sizeof(ColorVertex)),
                 colorBatch.data(), GL_STREAM_DRAW);
    DrawTriangles(colorBatch.size());
    // Without this the next frame would draw these triangles again. The vector keeps its memory
    // for reuse.
    colorBatch.clear();
}

void GlRenderer::FlushUi(Vec2 pixels) {
    if (uiBatch.empty()) return;
    ui.Use();
    // Batch positions are in pixels, so this must be the size of the framebuffer being drawn to.
    Mat4 projection = Mat4::Pixels(pixels.x, pixels.y);
    glUniformMatrix4fv(ui.Uniform("uProjection"), 1, GL_FALSE, projection.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    // The sampler is given the texture unit's number, 0 for GL_TEXTURE0, not the texture's name.
    glUniform1i(ui.Uniform("uAtlas"), 0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBatch.size() * sizeof(UiVertex)), uiBatch.data(),
                 GL_STREAM_DRAW);
    DrawTriangles(uiBatch.size());
    uiBatch.clear();
}

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) {
    // Width and height must not be negative, since the casts would turn them into huge sizes.
    std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run from the bottom; images' from the top.
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(rows.size());
    // With a height of 3, output rows 0, 1 and 2 come from GL rows 2, 1 and 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * stride),
                    stride, flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride));
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;  // screenshots are opaque
    return flipped;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

struct SDL_Window;

namespace engine {

/// The SDL2 window with its OpenGL context (3.3 core, else GLES 3.0), and the multisampled
/// framebuffer every frame is drawn into before it is shown, so that a screenshot reads the same
/// pixels a player sees. Headless, the window stays hidden (SDL's offscreen driver needs no X
/// server) and nothing is shown.
class Window {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool headless = false;
        bool vsync = true;
        std::string title = "Toybox";
        bool preferGles = false;  ///< ask for GLES 3.0 before desktop GL, as a phone would have it
    };

    /// Null with `error` set when no window or context can be had.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size in pixels that frames are drawn at (the drawable size on high-DPI screens).
    Vec2 PixelSize() const { return {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)}; }
    /// The window's size in points, the unit of SDL's mouse coordinates.
    Vec2 PointSize() const;
    /// Drawable pixels per window point: what mouse and touch coordinates are multiplied by.
    float PixelRatio() const { return ratio; }
    bool IsGles() const { return gles; }
    /// The context's "GL_VERSION / GL_RENDERER", for the log.
    std::string Describe() const;

    /// Binds the frame's framebuffer, resized to the drawable first when the window changed size.
    void BeginFrame();
    /// Shows the frame (windowed) and swaps.
    void Present();
    /// Waits until the GPU has drawn all that was sent, for drawing times that include its work.
    void Finish();
    /// The last frame's pixels, RGBA rows from the top.
    std::vector<uint8_t> ReadFrame() const;

private:
    Window() = default;
    void Resize();
    void ReleaseTargets();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool gles = false;
    bool headless = false;
    int pixelWidth = 0, pixelHeight = 0;
    float ratio = 1;
    unsigned samples = 0, colorBuffer = 0, depthBuffer = 0, resolved = 0, resolvedColor = 0;
};

}  // namespace engine

/*
 * Opens an SDL window with an OpenGL context and carries each frame through two framebuffers. Open
 * tries its context requests in turn, loads the GL functions and builds the targets. After that a
 * frame runs BeginFrame, drawing, Present: Present resolves the multisampled image into a plain
 * one and, unless headless, copies that to the window. ReadFrame reads the plain copy, so it
 * returns what the last Present resolved.
 */
#include "engine/backend/Window.h"

#include <SDL.h>
#include "engine/backend/Gl.h"

#include <utility>

#include "engine/backend/GlRenderer.h"

namespace engine {
namespace {

constexpr GLsizei kSamples = 4;

struct ContextRequest {
    int profile, major, minor;
};

}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // From here on an early return runs ~Window, which cleans up whatever has been made so far and
    // shuts video down.
    std::unique_ptr<Window> opened(new Window());
    opened->headless = options.headless;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    ContextRequest requests[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    if (options.preferGles) std::swap(requests[0], requests[1]);
    for (const ContextRequest& request : requests) {
        // SDL applies these attributes when it creates the window, so they are set first and a
        // failed attempt starts again with a new window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        opened->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!opened->window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        opened->context = SDL_GL_CreateContext(opened->window);
        if (opened->context) {
            opened->gles = request.profile == SDL_GL_CONTEXT_PROFILE_ES;
            break;
        }
        error = std::string("no OpenGL 3.3 core or GLES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(opened->window);
        opened->window = nullptr;
    }
    // `error` then tells why the last attempt failed. A first failure leaves its text there even
    // if the second attempt succeeds, so success is judged by the returned pointer.
    if (!opened->context) return nullptr;
    SDL_GL_MakeCurrent(opened->window, opened->context);
    std::string missing;
    if (!LoadGlFunctions(missing)) {
        error = "the OpenGL driver has no " + missing;
        // The destructor would call ReleaseTargets, which needs the GL functions that failed to
        // load; clearing the context makes it skip that.
        SDL_GL_DeleteContext(opened->context);  // nothing was made in it to release
        opened->context = nullptr;
        return nullptr;
    }
    // Adaptive vsync where the driver has it, else plain vsync; headless runs never wait.
    if (options.headless || !options.vsync)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    // Needs the current context and the loaded functions, so it comes after both.
    opened->Resize();
    return opened;
}

Window::~Window() {
    if (context) {
        // GL objects must go while their context exists, and the context before its window.
        ReleaseTargets();
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::PointSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string Window::Describe() const {
    auto text = [](GLenum name) {
        // glGetString returns null on failure, which std::string can't be built from.
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_VERSION) + " / " + text(GL_RENDERER);
}

void Window::ReleaseTargets() {
    // OpenGL ignores the name 0 when deleting, so this also works before the first targets exist.
    glDeleteFramebuffers(1, &samples);
    glDeleteFramebuffers(1, &resolved);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteRenderbuffers(1, &resolvedColor);
    samples = resolved = colorBuffer = depthBuffer = resolvedColor = 0;
}

void Window::Resize() {
    int w = 0, h = 0, points = 0, unused = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    SDL_GetWindowSize(window, &points, &unused);
    // Updated before the early return below, because the size in points can change while the pixel
    // size stays the same.
    ratio = points > 0 ? static_cast<float>(w) / static_cast<float>(points) : 1.0f;
    // Testing `samples` makes the first call build the targets whatever the size.
    if (w == pixelWidth && h == pixelHeight && samples) return;
    // A drawable of zero size would give an incomplete framebuffer, so each side is at least 1.
    pixelWidth = std::max(w, 1);
    pixelHeight = std::max(h, 1);
    ReleaseTargets();
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, pixelWidth, pixelHeight);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    // The sample count must match the colour buffer's, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, pixelWidth,
                                     pixelHeight);
    glGenFramebuffers(1, &samples);
    glBindFramebuffer(GL_FRAMEBUFFER, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    // This target has one sample per pixel and no depth, since it just receives finished colour.
    glGenRenderbuffers(1, &resolvedColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixelWidth, pixelHeight);
    glGenFramebuffers(1, &resolved);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor);
}

void Window::BeginFrame() {
    // Comes before the bind, since a rebuild leaves the resolved framebuffer bound.
    Resize();
    glBindFramebuffer(GL_FRAMEBUFFER, samples);
}

void Window::Present() {
    // Blitting from several samples to one averages them. The step is needed headless too, as
    // glReadPixels can't read a multisampled framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    glBlitFramebuffer(0, 0, pixelWidth, pixelHeight, 0, 0, pixelWidth, pixelHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    if (!headless) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, pixelWidth, pixelHeight, 0, 0, pixelWidth, pixelHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        SDL_GL_SwapWindow(window);
    }
}

void Window::Finish() {
    glFinish();
}

std::vector<uint8_t> Window::ReadFrame() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    std::vector<uint8_t> pixels = GlRenderer::ReadPixels(pixelWidth, pixelHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace engine

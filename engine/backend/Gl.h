#pragma once

// OpenGL for the renderer. On the desktop, the functions the renderer calls are pointers that
// LoadGlFunctions fills through SDL from the context's own driver once a context is current: no
// loader library for the dynamic linker to bind at each start. In the browser, emscripten's GLES 3
// headers, which it serves with WebGL 2.
#include <string>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

namespace engine {
inline bool LoadGlFunctions(std::string&) {
    return true;
}
}  // namespace engine
#else
#define GL_GLEXT_PROTOTYPES  // the declarations name each pointer's type; nothing links them
#include <GL/glcorearb.h>

// Every GL function the backend calls, in GL 3.3 core and GLES 3.0 alike.
// clang-format off
#define TOYBOX_GL_FUNCTIONS(X)                                                                       \
    X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindFramebuffer) X(glBindRenderbuffer)  \
    X(glBindTexture) X(glBindVertexArray) X(glBlendFuncSeparate) X(glBlitFramebuffer)                \
    X(glBufferData) X(glClear) X(glClearColor) X(glCompileShader) X(glCreateProgram)                 \
    X(glCreateShader) X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram)                  \
    X(glDeleteRenderbuffers) X(glDeleteShader) X(glDeleteTextures) X(glDeleteVertexArrays)           \
    X(glDepthFunc) X(glDepthMask) X(glDisable) X(glDrawArrays) X(glDrawElementsInstanced)            \
    X(glEnable) X(glEnableVertexAttribArray) X(glFinish) X(glFramebufferRenderbuffer)                \
    X(glGenBuffers) X(glGenFramebuffers) X(glGenRenderbuffers) X(glGenTextures) X(glGenVertexArrays) \
    X(glGetProgramInfoLog) X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetString)   \
    X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei) X(glReadPixels)                        \
    X(glRenderbufferStorage) X(glRenderbufferStorageMultisample) X(glShaderSource) X(glTexImage2D)   \
    X(glTexParameteri) X(glUniform1i) X(glUniform3f) X(glUniform4f) X(glUniformMatrix4fv)            \
    X(glUseProgram) X(glVertexAttribDivisor) X(glVertexAttribPointer) X(glViewport)
// clang-format on

namespace engine {

// Inside namespace engine these names hide the global declarations, which no library defines:
// a call that bypasses the pointers fails to link.
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is the name being declared
#define TOYBOX_GL_DECLARE(name) extern decltype(&::name) name;
TOYBOX_GL_FUNCTIONS(TOYBOX_GL_DECLARE)
#undef TOYBOX_GL_DECLARE

// Looks every function up in the current context; false, with the first one missing named, when
// the driver lacks any.
bool LoadGlFunctions(std::string& missing);

}  // namespace engine
#endif

#pragma once

#include "engine/backend/Gl.h"

#include <string>

namespace engine {

/// A linked GLSL program. Sources are written once for both desktop GL 3.3 core and GLES 3.0:
/// the version line and precision are put in front by Build.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with `error` set (the compiler's log) when it fails.
    bool Build(bool gles, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program, name); }

private:
    GLuint program = 0;
};

/// The shaders of the renderer.
namespace shaders {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kColorVertex;
extern const char* const kColorFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace shaders

}  // namespace engine

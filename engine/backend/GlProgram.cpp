/*
 * Compiles and links shader pairs, and holds the GLSL for lit meshes, coloured shapes and the user
 * interface. The sources carry no version line: Compile puts one in front, so the same text serves
 * desktop GL and GLES. Attribute locations are fixed in the sources, so the vertex layouts fed to
 * them must use the same numbers.
 */
#include "engine/backend/GlProgram.h"

#include <vector>

namespace engine {
namespace {

GLuint Compile(GLenum stage, bool gles, const char* source, std::string& error) {
    // The version line must come before any other code, hence the separate first part. GLES
    // fragment shaders have no default float precision, so that header also sets one.
    const char* header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const char* parts[] = {header, source};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the log reads as an empty string when the driver reports no
    // length.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    // Zero means nothing was ever built. Otherwise the context that owns the program must still be
    // current.
    if (program) glDeleteProgram(program);
}

bool GlProgram::Build(bool gles, const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, gles, vertexSource, error);
    if (!vertex) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, gles, fragmentSource, error);
    if (!fragment) {
        // The fragment stage failed, so the vertex shader has no program to go to and must be
        // freed here.
        glDeleteShader(vertex);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // While attached, a shader is only marked for deletion; it goes when the program does, so
    // nothing else has to keep its id.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    // The failed program stays in `program`, and the destructor deletes it.
    error = std::string("link: ") + log;
    return false;
}

namespace shaders {

// Fog shared by the 3D shaders: uFog = (mode: 0 off, 1 linear, 2 exp, 3 exp2; density; start; end).
#define TOYBOX_FOG                                                                           \
    "uniform vec4 uFog;\n"                                                                   \
    "uniform vec3 uFogColor;\n"                                                              \
    "vec3 ApplyFog(vec3 color, float distance) {\n"                                          \
    "  float visible = 1.0;\n"                                                               \
    "  if (uFog.x > 2.5) visible = exp(-(uFog.y * distance) * (uFog.y * distance));\n"       \
    "  else if (uFog.x > 1.5) visible = exp(-uFog.y * distance);\n"                          \
    "  else if (uFog.x > 0.5) visible = (uFog.w - distance) / max(uFog.w - uFog.z, 1e-4);\n" \
    "  return mix(uFogColor, color, clamp(visible, 0.0, 1.0));\n"                            \
    "}\n"

// One instance a mesh drawn: its world matrix, normal matrix and colour come per instance.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;         // locations 2 to 5
layout(location = 6) in mat3 aNormalMatrix;  // locations 6 to 8
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// The fog block is joined in front so that ApplyFog is declared before main. The normal is turned
// toward the camera before the diffuse and rim terms use it, or back faces would come out dark and
// fully rimmed. The rim adds nothing where the surface faces the camera and up to 0.12 at grazing
// angles, whatever the mesh colour.
const char* const kLitFragment = TOYBOX_FOG R"(
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
uniform vec3 uLightDirection;  // where the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toCamera = normalize(uCamera - vWorld);
  if (dot(n, toCamera) < 0.0) n = -n;  // planes and quads are seen from both sides
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // Soft, bright toy shading: ambient fill, a gentle key light, a touch of rim.
  float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0) * 0.12;
  vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse * 0.62) + rim;
  fragColor = vec4(ApplyFog(lit, length(vWorld - uCamera)), vColor.a);
}
)";

// Positions arrive already in world space, so there is no model matrix, and the fog distance can
// be taken from them directly.
const char* const kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aShape;  // local x, y in -1..1 and the shape: 0 solid, 1 disc, 2 cone
uniform mat4 uViewProjection;
out vec4 vColor;
out vec3 vShape;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vShape = aShape;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The shape tests build on each other: a disc is cut at radius 1, and a cone takes that cut and
// then keeps only the wedge where y exceeds the absolute x. At (0.5, 0.2) the wedge value is -0.3,
// so a cone is clear there while a disc is not. `edge` is about one screen pixel of radius, which
// keeps the border equally soft at any size. Invisible fragments are discarded so they cannot
// write depth.
const char* const kColorFragment = TOYBOX_FOG R"(
in vec4 vColor;
in vec3 vShape;
in vec3 vWorld;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
  float alpha = vColor.a;
  float r = length(vShape.xy);
  float edge = fwidth(r) + 1e-4;
  if (vShape.z > 0.5) alpha *= 1.0 - smoothstep(1.0 - edge, 1.0, r);
  if (vShape.z > 1.5) alpha *= smoothstep(-edge, edge, vShape.y - abs(vShape.x));
  if (alpha <= 0.003) discard;
  fragColor = vec4(ApplyFog(vColor.rgb, length(vWorld - uCamera)), alpha);
}
)";

// Box, ellipse and text vertices share this one layout, with the kind carried per vertex, so a
// single program can draw them mixed.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin top left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBox;       // pixels from the shape's centre (x, y), its half size (z, w)
layout(location = 4) in vec4 aParams;    // kind (0 box, 1 ellipse, 2 text), radius or dilation, fill
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vBox;
out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vBox = aBox;
  vParams = aParams;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vBox;
in vec4 vParams;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float alpha;
  if (vParams.x > 1.5) {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-3);
    alpha = smoothstep(0.5 - vParams.y - w, 0.5 - vParams.y + w, d);
  } else if (vParams.x > 0.5) {
    vec2 q = vBox.xy / max(vBox.zw, vec2(1e-3));
    float d = (length(q) - 1.0) * min(vBox.z, vBox.w);
    alpha = 1.0 - smoothstep(-0.75, 0.75, d);
  } else {
    float r = min(vParams.y, min(vBox.z, vBox.w));
    vec2 q = abs(vBox.xy) - vBox.zw + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    alpha = 1.0 - smoothstep(-0.75, 0.75, d);
  }
  // Radial fill: the part clockwise from the top up to the fill amount.
  if (vParams.z > 0.5) {
    float turn = fract(atan(vBox.x, -vBox.y) / 6.2831853 + 1.0);
    if (turn > vParams.w) alpha = 0.0;
  }
  alpha *= vColor.a;
  if (alpha <= 0.003) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

#undef TOYBOX_FOG

}  // namespace shaders
}  // namespace engine

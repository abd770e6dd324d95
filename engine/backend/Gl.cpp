/*
 * Defines the GL function pointers and fills them through SDL, both from the one list in the
 * header, so a name added there is defined and loaded together. A GL context must be current
 * before loading.
 */
#include "engine/backend/Gl.h"

#include <SDL.h>

namespace engine {

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is the name being defined
#define TOYBOX_GL_DEFINE(name) decltype(&::name) name = nullptr;
TOYBOX_GL_FUNCTIONS(TOYBOX_GL_DEFINE)
#undef TOYBOX_GL_DEFINE

bool LoadGlFunctions(std::string& missing) {
#define TOYBOX_GL_LOAD(name)                                               \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress(#name)); \
    if (!(name)) {                                                         \
        missing = #name;                                                   \
        return false;                                                      \
    }
    // Stops at the first name not found, leaving the later pointers null.
    TOYBOX_GL_FUNCTIONS(TOYBOX_GL_LOAD)
#undef TOYBOX_GL_LOAD
    return true;
}

}  // namespace engine

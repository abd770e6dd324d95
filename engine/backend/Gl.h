#pragma once

// OpenGL for the renderer: libepoxy's loader on the desktop; in the browser, emscripten's GLES 3
// headers, which it serves with WebGL 2.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

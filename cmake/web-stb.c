/* The stb functions the engine uses, compiled for the browser build (the desktop build links
   Debian's libstb). */
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_truetype.h>
#include <stb_image_write.h>

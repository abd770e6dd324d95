# The browser build's libraries, under the names the desktop build finds them by: SDL2, Bullet and
# SQLite built for WebAssembly by scripts/web-libs.sh, and the header-only nlohmann-json and stb
# from Debian's packages.
set(TOYBOX_WEB_LIBS "${PROJECT_SOURCE_DIR}/build/web-libs" CACHE PATH "Libraries built by scripts/web-libs.sh")
set(TOYBOX_HEADERS_DIR "/usr/include" CACHE PATH "Where nlohmann/json.hpp and stb/ are")
if(NOT EXISTS "${TOYBOX_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${TOYBOX_WEB_LIBS}: run scripts/web-libs.sh")
endif()

# Only the header folders we use: the rest of the host's include tree is not for WebAssembly.
set(headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${headers}")
foreach(folder nlohmann stb)
  file(CREATE_LINK "${TOYBOX_HEADERS_DIR}/${folder}" "${headers}/${folder}" SYMBOLIC)
endforeach()

add_library(Threads::Threads INTERFACE IMPORTED)  # no threads in a page (engine/core/Threads.h)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${headers}")

add_library(web_stb STATIC "${CMAKE_CURRENT_LIST_DIR}/web-stb.c")
target_include_directories(web_stb SYSTEM PUBLIC "${headers}/stb")
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE web_stb)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${TOYBOX_WEB_LIBS}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${TOYBOX_WEB_LIBS}/include")

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${TOYBOX_WEB_LIBS}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${TOYBOX_WEB_LIBS}/include/SDL2")

set(BULLET_INCLUDE_DIRS "${TOYBOX_WEB_LIBS}/include/bullet")
set(BULLET_LIBRARIES)
foreach(library BulletDynamics BulletCollision LinearMath)
  list(APPEND BULLET_LIBRARIES "${TOYBOX_WEB_LIBS}/lib/lib${library}.a")
endforeach()

# What the libc++ of Debian's emscripten lacks of C++20 (see web-include/).
include_directories(SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web-include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The engine reports bad content and settings files with exceptions; emscripten drops them unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The desktop build's libraries, linked statically where the dynamic linker's work at a start
# would be large (bench/starts/linker.sh): SDL2 and Bullet built from Debian's source packages by
# scripts/native-libs.sh (run here the first time, shared by every native build of the checkout),
# Debian's own static SQLite and stb, and the header-only nlohmann-json.
set(TOYBOX_NATIVE_LIBS "${PROJECT_SOURCE_DIR}/build/native-libs" CACHE PATH "Libraries built by scripts/native-libs.sh")
# The script itself knows whether its libraries are built already (and returns at once then).
execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/native-libs.sh" "${TOYBOX_NATIVE_LIBS}" COMMAND_ERROR_IS_FATAL ANY)

# The game's executable links the C++ runtime in too (the tests and tools keep the shared one, as
# Google Benchmark's shared library needs it), except under the sanitizers, whose runtimes take
# over its allocation functions.
set(TOYBOX_STATIC_RUNTIME)
if(NOT TOYBOX_SANITIZE AND NOT TOYBOX_TSAN AND NOT TOYBOX_FUZZ)
  set(TOYBOX_STATIC_RUNTIME -static-libstdc++ -static-libgcc)
endif()

find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)

# SDL2 opens its platform libraries with dlopen when it first uses them.
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${TOYBOX_NATIVE_LIBS}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${TOYBOX_NATIVE_LIBS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "Threads::Threads;${CMAKE_DL_LIBS};m")

set(BULLET_INCLUDE_DIRS "${TOYBOX_NATIVE_LIBS}/include/bullet")
set(BULLET_LIBRARIES)
foreach(library BulletDynamics BulletCollision LinearMath)
  list(APPEND BULLET_LIBRARIES "${TOYBOX_NATIVE_LIBS}/lib/lib${library}.a")
endforeach()

# Debian's static archives of the same builds as its shared SQLite and stb.
find_library(TOYBOX_SQLITE_ARCHIVE libsqlite3.a REQUIRED)
find_path(TOYBOX_SQLITE_HEADERS sqlite3.h REQUIRED)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${TOYBOX_SQLITE_ARCHIVE}"
  INTERFACE_INCLUDE_DIRECTORIES "${TOYBOX_SQLITE_HEADERS}" INTERFACE_LINK_LIBRARIES "Threads::Threads;${CMAKE_DL_LIBS};m")

find_library(TOYBOX_STB_ARCHIVE libstb.a REQUIRED)
find_path(TOYBOX_STB_HEADERS stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(PkgConfig::STB STATIC IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES IMPORTED_LOCATION "${TOYBOX_STB_ARCHIVE}"
  INTERFACE_INCLUDE_DIRECTORIES "${TOYBOX_STB_HEADERS}" INTERFACE_LINK_LIBRARIES m)

// The app tests run headless and silent however they are started (ctest, by hand, CI), and so do
// the `toybox` runs they start, which inherit this environment.
#include <cstdlib>

// Mesa keeps a few bytes of an unloaded driver module that LeakSanitizer cannot name, in this
// binary and in the executable it runs; leaks of our own code are caught by the engine's tests.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks the hook up by this name.
extern "C" __attribute__((used)) const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    return true;
}();

}  // namespace

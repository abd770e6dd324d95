#pragma once

namespace engine {

/// Whether this build can start threads. The browser build has none (a page gets them only when
/// its host sends cross-origin isolation headers, which most static hosts do not), so the few
/// background jobs run on the main thread there, with the same results.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine

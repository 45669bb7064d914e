#pragma once

namespace eng {

// Whether the engine may start threads of its own. The browser build has none (threads there need
// isolation headers that ad scripts break), so background work runs on the frame loop instead.
#ifdef __EMSCRIPTEN__
inline constexpr bool kBackgroundThreads = false;
#else
inline constexpr bool kBackgroundThreads = true;
#endif

} // namespace eng

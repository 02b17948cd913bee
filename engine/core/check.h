#pragma once
// Checks for programmer errors: calls the engine's rules forbid, such as using the world before
// one exists or closing a scene build that was never opened. Each message says what to do
// ("construct a World first"), not only what went wrong.
//
//   RR_ASSERT(cond, msg)  stops a debug build at the failing line; compiled out of release.
//   RR_VERIFY(cond, msg)  stops every build: for checks that guard memory, where going on
//                         would read or write something that is gone.
//   RR_EXPECT(cond, msg)  for errors the caller can step around: a debug build stops; a release
//                         build logs "[error] Programmer error: msg (file:line)" and yields
//                         false so the caller returns safely:
//                             if (!RR_EXPECT(gameObject_, "add it with AddComponent first")) return {};
//
// Bad data from outside (a file, a preference, a script) is never a programmer error: it gets a
// warning and a safe default, not these.
#include <string_view>

namespace engine::detail {

[[noreturn]] void CheckFailedStop(const char* condition, const char* file, int line, std::string_view message);
// Logs the error; returns false (release) or stops (debug).
bool CheckFailedLog(const char* condition, const char* file, int line, std::string_view message);

}  // namespace engine::detail

#define RR_VERIFY(cond, msg) \
    ((cond) ? static_cast<void>(0) : ::engine::detail::CheckFailedStop(#cond, __FILE__, __LINE__, (msg)))

#ifdef NDEBUG
#define RR_ASSERT(cond, msg) static_cast<void>(sizeof((cond) ? 1 : 0))
#else
#define RR_ASSERT(cond, msg) RR_VERIFY(cond, msg)
#endif

#define RR_EXPECT(cond, msg) ((cond) ? true : ::engine::detail::CheckFailedLog(#cond, __FILE__, __LINE__, (msg)))

#pragma once
// Guard: the one place where the engine catches what the code it calls throws.
//
// Every component callback, physics callback, timed routine, hook and handler the engine calls runs
// inside Guard. An exception is logged as an error, "<what> (in <where>)", and the engine goes on with
// its next call; the caller learns that the call failed and decides what else that means (a routine
// ends, a tween stops).

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {
/// Logs `what`, thrown by the call that `where` names, as an error.
void LogGuardedError(std::string_view what, std::string_view where);

template <class Where>
std::string DescribeCall(const Where& where) {
  if constexpr (std::is_invocable_v<const Where&>)
    return std::string(where());
  else
    return std::string(std::string_view(where));
}
}  // namespace Detail

/// Runs `call` for the engine. Returns true when it returned, false when it threw (after logging the
/// error). `where` names the call: text, or a function that makes the text, which runs only after an
/// error (so a name built from a class name costs nothing while all goes well).
template <class Where, class Call>
bool Guard(const Where& where, Call&& call) {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (const std::exception& e) {
    Detail::LogGuardedError(e.what(), Detail::DescribeCall(where));
  } catch (...) {
    Detail::LogGuardedError("Unknown exception", Detail::DescribeCall(where));
  }
  return false;
}

}  // namespace Engine

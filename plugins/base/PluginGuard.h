// Keeps exceptions inside a plug-in: every ITvPlugin operation runs its body through GuardedCall.
#pragma once

// Runs `body` and answers its result, or `fallback` when it throws. An exception must not leave
// a plug-in call: on i686 it cannot unwind through the launcher's frames and ends the process.
//   int CClock::Execute() { return GuardedCall(0, [&] { return ShowMenu(); }); }
template <typename Result, typename Body>
Result GuardedCall(Result fallback, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

// The same for an operation without a result.
template <typename Body>
void GuardedCall(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

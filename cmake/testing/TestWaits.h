#pragma once

#include <chrono>

namespace VeltraneTesting {

// How long a test waits for an answer from outside (a bus, a server, a process, a worker thread)
// before it takes the answer as never coming. A wait ends as soon as the answer arrives, so the
// limit costs nothing when all is well; it is generous so that a loaded machine fails no test.
inline constexpr std::chrono::milliseconds answerLimit{60'000};
inline constexpr int answerLimitMs = static_cast<int>(answerLimit.count());

} // namespace VeltraneTesting

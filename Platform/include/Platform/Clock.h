#pragma once

#include <cstdint>

// The program's one reading of "now", as Unix seconds. Everything that asks for the current instant
// asks here, so a test can hold the whole program at an instant of its choosing.
namespace Platform::Clock {

// The current instant in Unix seconds, with its fraction.
[[nodiscard]] double unixSeconds() noexcept;

// The current instant in whole Unix seconds, floored.
[[nodiscard]] std::int64_t wholeUnixSeconds() noexcept;

// Holds the clock at an instant for as long as it lives; the clock runs again when it goes. Holds
// nest: the innermost wins, and the outer one returns when it goes. For tests.
class Hold {
public:
    explicit Hold(double unixSeconds) noexcept;
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // Moves the held instant on (or back) by `seconds`.
    void advance(double seconds) noexcept;

private:
    double m_previous;
};

} // namespace Platform::Clock

#pragma once

#include <functional>

namespace PlatformTesting {

enum class Privilege {
    same,      // the child keeps the test's user
    dropped,   // the child runs as nobody when the test runs as root, whom permission bits never stop
};

// Runs `body` in a forked child and returns its exit status (the body's result), or -1 when the
// child died by a signal. The child never returns into the test.
int inChild(const std::function<int()>& body, Privilege privilege = Privilege::same);

} // namespace PlatformTesting

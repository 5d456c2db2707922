/*
 * Runs a function in a forked child and hands its result back as the exit status, so a result of
 * 256 arrives as 0.
 */
#include "support/ChildProcess.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PlatformTesting {

int inChild(const std::function<int()>& body, Privilege privilege)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        constexpr uid_t nobody = 65534;
        // setuid comes last, since without root the other two calls would fail.
        if (privilege == Privilege::dropped && ::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace PlatformTesting

#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace soul::test {

/// Runs `body` in a child process that sees a fresh tmpfs of `size` (mount's size= option,
/// "64k") at `folder`, in a mount namespace of its own: the disk goes away with the child.
/// The child's exit status is `body`'s result (0 for all well), or 100 when no disk could be
/// made; a test uses this as root, as the tests run.
inline int WithSmallDisk(const std::string& folder, const std::string& size,
                         const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("soul-small-disk", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
            _exit(100);
        }
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace soul::test

#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace soul::test {

/// What a finished run of the game program left: its exit status (128 + signal when
/// killed) and everything it printed.
struct Ran {
    int code = -1;
    std::string output;
};

/// Starts `binary` with `args` in a trimmed environment (silent audio, no leak report, no
/// display) plus `extraEnv`, in `cwd` when one is given, its standard output and error going
/// to `log`. Returns the child's pid.
pid_t StartGame(const std::string& binary, const std::vector<std::string>& args,
                const std::string& log, const std::vector<std::string>& extraEnv = {},
                const std::string& cwd = "");
/// The exit status of a started game, once it has ended.
int WaitGame(pid_t pid);
/// Starts the game, waits for it and reads its log.
Ran RunGame(const std::string& binary, const std::vector<std::string>& args, const std::string& log,
            const std::vector<std::string>& extraEnv = {}, const std::string& cwd = "");
std::string ReadAll(const std::string& path);

}  // namespace soul::test

/*
 * Runs the game binary as a child process and collects what it leaves. RunGame chains the steps:
 * fork and exec with output redirected to a log, block until the child ends, then read the whole
 * log back.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace soul::test {

pid_t StartGame(const std::string& binary, const std::vector<std::string>& args,
                const std::string& log, const std::vector<std::string>& extraEnv,
                const std::string& cwd) {
    // The child gets this list alone through execve, so nothing from the caller's environment,
    // such as HOME, reaches it unless extraEnv carries it.
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        // The log is opened before this, so a relative log path resolves from the caller's
        // directory, but a relative binary path resolves from cwd.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        execve(binary.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

int WaitGame(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Ran RunGame(const std::string& binary, const std::vector<std::string>& args, const std::string& log,
            const std::vector<std::string>& extraEnv, const std::string& cwd) {
    Ran r;
    r.code = WaitGame(StartGame(binary, args, log, extraEnv, cwd));
    r.output = ReadAll(log);
    return r;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace soul::test

#pragma once

#include <string>

namespace soul {

/// The program: parses the command line, picks a backend and runs the frame loop.
/// Returns the process exit code.
int RunGame(int argc, char** argv);

/// How long a headless run was, for its summary: "120 s asked, 88 s of game time: slow
/// motion". Game time is held against the real seconds it ran (`ranSeconds`).
std::string DescribeRunLength(double askedSeconds, double ranSeconds, double gameSeconds);

}  // namespace soul

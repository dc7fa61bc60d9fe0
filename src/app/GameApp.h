#pragma once

namespace soul {

/// The program: parses the command line, picks a backend and runs the frame loop.
/// Returns the process exit code.
int RunGame(int argc, char** argv);

}  // namespace soul

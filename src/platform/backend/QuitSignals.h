#pragma once

#include <string>

namespace platform {

/// SIGINT and SIGTERM as a polite request to quit: the frame loop sees it, the
/// game saves and exits. A second signal while quitting ends the process at once.
class QuitSignals {
  public:
    /// Installs the handlers; before SDL starts, so SDL keeps its hands off them.
    static void Install();
    /// The signal received so far, or 0.
    static int received();
    /// A flat folder of files (a replay's scratch saves) that the second signal removes
    /// before it ends the process; empty for none.
    static void RemoveAtAbruptEnd(const std::string& folder);
};

}  // namespace platform

#pragma once

#include <string>
#include <vector>

namespace platform {

/// Named drawing layers, drawn in list order (later is on top). The engine starts
/// with Background, Default, Foreground, FinalBoss1, FinalBoss2 and UI.
class SortingLayers {
  public:
    /// Adds `name` on top of every layer so far (no-op if present); returns its index.
    static int Add(const std::string& name);
    /// Adds `name` just below `before`.
    static int Insert(const std::string& name, const std::string& before);
    /// The drawing index of `name`, or -1 when no such layer exists.
    static int IndexOf(const std::string& name);
    static const std::vector<std::string>& names();
    /// Grows whenever indices may have moved (callers cache IndexOf against it).
    static int version();
    /// Back to the starting layers (tests).
    static void Reset();
};

}  // namespace platform

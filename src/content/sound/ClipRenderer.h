#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace soul {

/// Renders many small sound tables at once on worker threads, so the start-up cost is
/// that of the longest one rather than of them all. Each table is rendered on its own,
/// so the clips are the same whatever the threads do.
class ClipRenderer {
  public:
    using Clips = std::vector<std::shared_ptr<const platform::AudioClip>>;

    /// The clips of each table (as SoundTable renders them), in the tables' order. Once all
    /// have finished, one ContentError lists the faults of every failing table, each named
    /// by its label (the table's file, when `labels` has one).
    static std::vector<Clips> RenderAll(const std::vector<nlohmann::json>& tables,
                                        const std::vector<std::string>& labels = {});

    static constexpr unsigned kMaxThreads = 8;
};

}  // namespace soul

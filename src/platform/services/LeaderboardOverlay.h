#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/services/LocalGameServices.h"

namespace platform {

/// The leaderboards screen: a dimmed full-screen panel over the game listing each board's
/// best scores, closed with its button or the back key (Escape).
class LeaderboardOverlay : public Component {
  public:
    /// Builds the overlay in the active scene and shows `boards`.
    static LeaderboardOverlay& Show(const std::vector<Leaderboard>& boards);
    /// Makes `services` show its boards through this overlay.
    static void Install(LocalGameServices& services);

    void Update() override;
    void Close();

    static constexpr int kRowsShown = 10;
};

}  // namespace platform

#include "platform/services/GameServices.h"

#include "platform/core/Debug.h"

namespace platform {
namespace {

GameServices* g_current = nullptr;

// What the game talks to before any services are started (tests, tools): calls go nowhere,
// as a failed online call would.
class OfflineGameServices final : public GameServices {
  public:
    void SignIn() override { Debug::Log("game services: not started, sign-in skipped"); }
    void ReportScore(int64_t score, const std::string& leaderboard, const ScoreDetails&) override {
        Debug::Log("game services: not started, score " + std::to_string(score) + " for '" +
                   leaderboard + "' dropped");
    }
    void ShowLeaderboards() override { Debug::Log("game services: not started, no leaderboards"); }
};

}  // namespace

GameServices::GameServices() : previous_(g_current) {
    g_current = this;
}

GameServices::~GameServices() {
    if (g_current == this) g_current = previous_;
}

GameServices& GameServices::Get() {
    if (g_current) return *g_current;
    static OfflineGameServices offline;
    return offline;
}

}  // namespace platform

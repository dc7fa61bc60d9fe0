#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// What a board shows beside a score: the group it is ranked in on screen (a difficulty, say)
/// and how far the run got. Either may be empty.
struct ScoreDetails {
    std::string group;
    std::string reached;
};

/// Sign-in and leaderboards. Every call is fire-and-forget: nothing is returned or awaited,
/// and a failure changes nothing in the game. The latest constructed implementation is the
/// one Get() returns.
class GameServices {
  public:
    GameServices();
    virtual ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    virtual void SignIn() = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboard,
                             const ScoreDetails& details = {}) = 0;
    virtual void ShowLeaderboards() = 0;

    /// The current services; when none were started, one that only logs the calls.
    static GameServices& Get();

  private:
    GameServices* previous_ = nullptr;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/services/GameServices.h"
#include "platform/store/SafeFile.h"
#include "platform/store/SaveFileSystem.h"

namespace platform {

struct LeaderboardEntry {
    int64_t score = 0;
    int64_t time = 0;  // when it was reported, Unix seconds (UTC)
    std::string group;
    std::string reached;

    bool operator==(const LeaderboardEntry&) const = default;
};

struct Leaderboard {
    std::string name;
    std::vector<LeaderboardEntry> entries;  // best first
};

/// Shows the leaderboards screen; set by the user interface.
using LeaderboardPresenter = std::function<void(const std::vector<Leaderboard>&)>;

/// Game services without a network: each leaderboard keeps its best kMaxEntries scores in
/// one file of the save folder, written the crash-safe way the save files are.
class LocalGameServices : public EngineService, public GameServices {
  public:
    static constexpr size_t kMaxEntries = 50;
    static constexpr const char* kFileName = "Leaderboards.json";

    /// `leaderboards` are always shown, even empty; scores for other names open new boards.
    /// `fs` null uses the real file system; `clock` (Unix seconds) defaults to the wall clock.
    LocalGameServices(std::string folder, std::vector<std::string> leaderboards,
                      std::unique_ptr<SaveFileSystem> fs = nullptr,
                      std::function<int64_t()> clock = nullptr);
    ~LocalGameServices() override;

    void SignIn() override;
    void ReportScore(int64_t score, const std::string& leaderboard,
                     const ScoreDetails& details = {}) override;
    void ShowLeaderboards() override;

    bool signedIn() const { return signedIn_; }
    /// The board's entries, best first (equal scores: the earlier first).
    std::vector<LeaderboardEntry> Entries(const std::string& leaderboard) const;
    std::vector<Leaderboard> Leaderboards() const;
    /// Where the run behind the board's best score is kept (when a run was being recorded).
    std::string ReplayPath(const std::string& leaderboard) const;
    void SetPresenter(LeaderboardPresenter presenter) { presenter_ = std::move(presenter); }

    /// Writes the file now if it changed; true when it is on disk.
    bool Flush();
    /// Whether a change has not reached the disk yet (after a flush: the write failed).
    bool pending() const { return dirty_; }

    using Boards = std::map<std::string, std::vector<LeaderboardEntry>>;
    /// Reads the whole of a leaderboard file: every board, best first and at most kMaxEntries
    /// long. False with a reason when any part is wrong. `checked` tells a file with its
    /// check from one written before files carried it.
    static bool ReadBoards(std::string_view bytes, Boards& boards, bool& checked, std::string& why);
    /// The bytes of a leaderboard file holding `boards`, with its check.
    static std::string WriteBoards(const Boards& boards);

    void OnPhase(FramePhase phase) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    static bool Insert(std::vector<LeaderboardEntry>& board, LeaderboardEntry entry);

    std::unique_ptr<SaveFileSystem> fs_;
    SafeFile file_;
    std::function<int64_t()> clock_;
    std::vector<std::string> configured_;
    Boards boards_;
    LeaderboardPresenter presenter_;
    bool signedIn_ = false;
    bool dirty_ = false;
    bool failing_ = false;
    int retryInFrames_ = 0;
};

}  // namespace platform

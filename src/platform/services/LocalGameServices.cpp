#include "platform/services/LocalGameServices.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/input/InputRecorder.h"
#include "platform/store/PosixSaveFileSystem.h"
#include "platform/store/SaveFileCodec.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr int kVersion = 2;
constexpr int kVersionWithoutCheck = 1;
constexpr const char* kBoardsField = "boards";
constexpr size_t kMaxNameBytes = 64;
// A failed write is retried at a frame end this many frames later (pause and quit at once).
constexpr int kRetryFrames = 120;

// The name becomes a JSON key, and the JSON library throws when asked to dump text that is not
// valid UTF-8, so bad names have to be stopped before they reach a board. The limit counts bytes,
// not characters.
bool IsValidBoardName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxNameBytes && SaveFileCodec::IsValidUtf8(name);
}

// Unsigned values are handled first because the library also reports them as integers, and a plain
// conversion would wrap the large ones: 9223372036854775808 is refused, not read as negative.
// Fractions such as 1.5 are refused too.
bool ReadInt64(const json& v, int64_t& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
        out = static_cast<int64_t>(v.get<uint64_t>());
        return true;
    }
    if (!v.is_number_integer()) return false;
    out = v.get<int64_t>();
    return true;
}

/// An optional text of an entry (boards written before entries carried it have none).
bool ReadDetail(const json& entry, const char* key, std::string& out) {
    if (!entry.contains(key)) return true;
    const json& v = entry[key];
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return IsValidBoardName(out);
}

// A strict ordering, as the binary search in Insert requires: the higher score comes first, then
// the earlier time. Entries equal in both are not better than each other.
bool Better(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    return a.score != b.score ? a.score > b.score : a.time < b.time;
}

}  // namespace

LocalGameServices::LocalGameServices(std::string folder, std::vector<std::string> leaderboards,
                                     std::unique_ptr<SaveFileSystem> fs,
                                     std::function<int64_t()> clock)
    : fs_(fs ? std::move(fs) : std::make_unique<PosixSaveFileSystem>()),
      file_(*fs_, std::move(folder)),
      clock_(clock ? std::move(clock) : [] { return static_cast<int64_t>(std::time(nullptr)); }),
      configured_(std::move(leaderboards)) {
    fs_->CreateFolder(file_.folder());
    bool checked = true;
    const SafeFile::Source source =
        file_.Read(kFileName, [this, &checked](std::string_view bytes, std::string& why) {
            return ReadBoards(bytes, boards_, checked, why);
        });
    // A good backup is written back as the file, an older file again with its check.
    dirty_ =
        source == SafeFile::Source::Backup || (source != SafeFile::Source::Missing && !checked);
}

LocalGameServices::~LocalGameServices() {
    // Catches changes still waiting for a frame end or for the retry countdown.
    if (dirty_) Flush();
}

void LocalGameServices::SignIn() {
    // Nothing to reach: the local player is always signed in.
    signedIn_ = true;
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboard,
                                    const ScoreDetails& details) {
    if (!IsValidBoardName(leaderboard)) {
        Debug::LogWarning("leaderboard name '" + leaderboard + "' refused; score dropped");
        return;
    }
    std::vector<LeaderboardEntry>& board = boards_[leaderboard];
    // A detail that would not survive the file is left off rather than losing the score.
    const auto kept = [](const std::string& text) {
        return IsValidBoardName(text) ? text : std::string();
    };
    const LeaderboardEntry entry{score, clock_(), kept(details.group), kept(details.reached)};
    // A score below a full board's last entry changes nothing.
    if (!Insert(board, entry)) return;
    dirty_ = true;
    // A new best keeps the run that made it beside the board, so the score can be checked.
    if (board.front() == entry) {
        if (InputRecorder* recorder = InputRecorder::active())
            recorder->KeepCopy(ReplayPath(leaderboard));
    }
}

std::string LocalGameServices::ReplayPath(const std::string& leaderboard) const {
    return file_.folder() + "/" + leaderboard + ".replay";
}

bool LocalGameServices::Insert(std::vector<LeaderboardEntry>& board, LeaderboardEntry entry) {
    // After every entry at least as good, so equal scores keep their order of arrival.
    const auto at = std::upper_bound(board.begin(), board.end(), entry,
                                     [](const auto& a, const auto& b) { return Better(a, b); });
    // With 50 entries kept, position 50 means worse than all of a full board. Position 49 is
    // accepted, and the resize below then drops the old last entry.
    if (static_cast<size_t>(at - board.begin()) >= kMaxEntries) return false;
    board.insert(at, entry);
    if (board.size() > kMaxEntries) board.resize(kMaxEntries);
    return true;
}

std::vector<LeaderboardEntry> LocalGameServices::Entries(const std::string& leaderboard) const {
    auto it = boards_.find(leaderboard);
    return it == boards_.end() ? std::vector<LeaderboardEntry>{} : it->second;
}

std::vector<Leaderboard> LocalGameServices::Leaderboards() const {
    std::vector<Leaderboard> out;
    // Configured boards come first, in the order given; the others follow in name order, since the
    // map is sorted.
    for (const std::string& name : configured_) out.push_back({name, Entries(name)});
    for (const auto& [name, entries] : boards_) {
        if (std::find(configured_.begin(), configured_.end(), name) == configured_.end()) {
            out.push_back({name, entries});
        }
    }
    return out;
}

void LocalGameServices::ShowLeaderboards() {
    const std::vector<Leaderboard> boards = Leaderboards();
    if (presenter_) {
        presenter_(boards);
        return;
    }
    // No screen yet (headless runs): the log is the screen.
    for (const Leaderboard& board : boards) {
        std::string line = "leaderboard " + board.name + ":";
        for (size_t i = 0; i < board.entries.size() && i < 10; ++i) {
            line += ' ';
            line += std::to_string(board.entries[i].score);
        }
        Debug::Log(line);
    }
}

std::string LocalGameServices::WriteBoards(const Boards& boards) {
    std::vector<std::string> lines;
    for (const auto& [name, entries] : boards) {
        json list = json::array();
        for (const LeaderboardEntry& e : entries) {
            json item = {{"score", e.score}, {"time", e.time}};
            if (!e.group.empty()) item["group"] = e.group;
            if (!e.reached.empty()) item["reached"] = e.reached;
            list.push_back(std::move(item));
        }
        lines.push_back(json(name).dump() + ":" + list.dump());
    }
    return SaveFileCodec::Seal(kBoardsField, lines);
}

bool LocalGameServices::ReadBoards(std::string_view bytes, Boards& out, bool& checked,
                                   std::string& why) {
    const std::optional<json> parsed = SaveFileCodec::ParseJson(bytes, why);
    if (!parsed) return false;
    const json& root = *parsed;
    if (!root.is_object() || !root.contains("version") || !root.contains(kBoardsField) ||
        !root[kBoardsField].is_object() || !root["version"].is_number_integer()) {
        why = "not a leaderboard file";
        return false;
    }
    const int64_t version = root["version"].get<int64_t>();
    checked = version == kVersion;
    if (!checked && version != kVersionWithoutCheck) {
        why = "unknown version";
        return false;
    }
    if (root.size() != (checked ? 3u : 2u) || (checked && !root.contains("crc32"))) {
        why = "not a leaderboard file";
        return false;
    }
    if (checked && !SaveFileCodec::SealMatches(bytes, kBoardsField, root["crc32"])) {
        why = "its check does not match (a torn or edited file)";
        return false;
    }
    Boards boards;
    for (const auto& [name, list] : root[kBoardsField].items()) {
        if (!IsValidBoardName(name) || !list.is_array()) {
            why = "a leaderboard is not a list";
            return false;
        }
        std::vector<LeaderboardEntry>& board = boards[name];
        for (const json& e : list) {
            LeaderboardEntry entry;
            if (!e.is_object() || !e.contains("score") || !e.contains("time") ||
                !ReadInt64(e["score"], entry.score) || !ReadInt64(e["time"], entry.time) ||
                !ReadDetail(e, "group", entry.group) || !ReadDetail(e, "reached", entry.reached)) {
                why = "an entry of '" + name + "' is not a score and a time";
                return false;
            }
            Insert(board, entry);
        }
    }
    out = std::move(boards);
    return true;
}

bool LocalGameServices::Flush() {
    if (!dirty_) return true;
    const IoStatus status = file_.Write(kFileName, WriteBoards(boards_));
    if (status.ok()) {
        dirty_ = failing_ = false;
        return true;
    }
    if (!failing_) Debug::LogWarning("leaderboards not written: " + status.what + "; will retry");
    failing_ = true;
    retryInFrames_ = kRetryFrames;
    return false;
}

void LocalGameServices::OnPhase(FramePhase phase) {
    if (phase != FramePhase::FrameEnd || !dirty_) return;
    // After a failure the counter goes from 120 to 0, one step per frame end, and the write
    // happens on the step that reaches 0. With no countdown running, the write happens at once.
    if (retryInFrames_ > 0 && --retryInFrames_ > 0) return;
    Flush();
}

// Runs on both pausing and resuming, and does not wait for the retry countdown.
void LocalGameServices::OnApplicationPause(bool) {
    Flush();
}

void LocalGameServices::OnApplicationQuit() {
    Flush();
}

}  // namespace platform

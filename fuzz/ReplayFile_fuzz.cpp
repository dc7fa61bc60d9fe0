// Feeds arbitrary bytes to the replay reader twice: as they are, and with their last line
// replaced by a good check, so the parser and its range checks see the bytes instead of the
// checksum turning nearly all of them away. Whatever the bytes, reading must not crash, leak
// or hang; a refusal must say why in one clean line; what is accepted must hold only values
// the game can play, survive a write and a reread unchanged, play through Input, and its
// starting saves must go into a store and come out again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MemoryFileSystem.h"
#include "app/StartingSaves.h"
#include "platform/core/Debug.h"
#include "platform/core/StateHasher.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplayer.h"
#include "platform/input/ReplayFile.h"
#include "platform/store/SaveFileStore.h"

using platform::InputEvent;
using platform::Replay;
using platform::ReplayFile;

namespace {

// Frames played through Input per accepted replay: enough to meet every event of a small file,
// few enough that a replay of millions of quiet frames stays a quick input.
constexpr size_t kPlayedFrames = 4096;
/// A running game of another version than `version`.
std::string OtherGame(const std::string& version) {
    return version + "-next";
}

void Check(bool ok) {
    if (!ok) std::abort();
}

/// The replay's own version (its second line), so a fuzzed file is read by the game that wrote
/// it and gets past the version check.
std::string VersionOf(std::string_view text) {
    const size_t start = text.find('\n');
    if (start == std::string_view::npos) return "";
    const std::string_view line = text.substr(start + 1, text.find('\n', start + 1) - start - 1);
    const std::string_view head = "version ";
    return line.substr(0, head.size()) == head ? std::string(line.substr(head.size())) : "";
}

/// The bytes with any check line they end in dropped and a good one written, as the writer
/// signs a file.
std::string WithGoodCheck(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        const size_t prev =
            text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string::npos;
        const size_t last = prev == std::string::npos ? 0 : prev + 1;
        if (text.compare(last, 6, "check ") == 0) text.resize(last);
    }
    if (text.empty() || text.back() != '\n') text += '\n';
    platform::StateHash check;
    check.Add(text.data(), text.size());
    return text + "check " + platform::StateHash::Hex(check.value()) + "\n";
}

bool IsWord(const std::string& s) {
    return !s.empty() && s.size() <= 256 && std::none_of(s.begin(), s.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
    });
}

/// A refusal is printed to the player's terminal: one line, no control bytes.
void CheckReason(const std::string& why) {
    Check(!why.empty());
    for (const char c : why) Check(static_cast<unsigned char>(c) >= ' ' && c != 0x7f);
}

void CheckEvent(const InputEvent& e) {
    using Type = InputEvent::Type;
    const int type = static_cast<int>(e.type);
    Check(type >= 0 && type <= static_cast<int>(Type::ReleaseAll));
    const int key = static_cast<int>(e.key);
    Check(key >= 0 && key < static_cast<int>(platform::Key::Count));
    // Input keeps three mouse buttons in arrays, and tells fingers from the rest by id >= 0.
    Check(e.id >= 0);
    if (e.type == Type::Button) Check(e.id < 3);
    Check(std::isfinite(e.pos.x) && std::isfinite(e.pos.y));
}

void CheckPlayable(const Replay& r, const std::string& version) {
    Check(r.version == version && IsWord(r.version));
    Check(IsWord(r.scene));
    for (const auto& [name, value] : r.settings) Check(IsWord(name) && IsWord(value));
    Check(r.frames.size() <= ReplayFile::kMaxFrames);
    for (const platform::ReplayFrame& f : r.frames) {
        Check(std::isfinite(f.dt) && f.dt >= 0.0f && f.dt <= ReplayFile::kMaxFrameTime);
        Check(f.events.size() <= ReplayFile::kMaxEventsPerFrame);
        for (const InputEvent& e : f.events) CheckEvent(e);
    }
}

void CheckRoundTrip(const Replay& r, const std::string& version) {
    const std::string text = ReplayFile::Encode(r);
    std::string why;
    const auto again = ReplayFile::Decode(text, version, why);
    Check(again.has_value());
    Check(*again == r);
    Check(ReplayFile::Encode(*again) == text);
    Check(!ReplayFile::Decode(text, OtherGame(version), why));
    CheckReason(why);
}

/// Plays the first frames the way a run does: the replayer hands each frame's events to Input.
void CheckPlays(const Replay& r) {
    Replay head = r;
    head.frames.resize(std::min(head.frames.size(), kPlayedFrames));
    platform::Input::Reset();
    {
        platform::InputReplayer replayer(std::move(head));
        const size_t frames = replayer.replay().frames.size();
        for (size_t i = 0; i < frames; ++i) {
            Check(!replayer.finished());
            Check(std::isfinite(replayer.nextFrameTime()));
            platform::Input::BeginFrame();
            for (int t = 0; t < platform::Input::touchCount(); ++t) {
                const platform::vec2 p = platform::Input::GetTouch(t).position;
                Check(std::isfinite(p.x) && std::isfinite(p.y));
            }
            const platform::vec3 mouse = platform::Input::mousePosition();
            Check(std::isfinite(mouse.x) && std::isfinite(mouse.y));
        }
        Check(replayer.finished());
    }
    Check(platform::Input::tape() == nullptr);
    platform::Input::Reset();
}

/// The saves a replay starts from, as a replay's start reads them and puts them in the store:
/// what lands there must be carried by the next recording unchanged.
void CheckStartingSaves(const Replay& r) {
    soul::StartingSaves saves;
    std::string why;
    if (!saves.Read(r.settings, why)) {
        CheckReason(why);
        return;
    }
    platform::SaveFileStore store("/save", std::make_unique<soul::fuzz::MemoryFileSystem>());
    Check(platform::SaveFileStore::current() == &store);
    saves.Restore();
    soul::StartingSaves again;
    Check(again.Read(soul::StartingSaves::Capture(), why));
}

void CheckDecode(const std::string& text) {
    const std::string version = VersionOf(text);
    std::string why;
    const auto replay = ReplayFile::Decode(text, version, why);
    if (!replay) {
        CheckReason(why);
        return;
    }
    CheckPlayable(*replay, version);
    CheckRoundTrip(*replay, version);
    CheckPlays(*replay);
    CheckStartingSaves(*replay);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The fuzzer signs files itself; if the writer's check ever changes, say so here rather
    // than fuzz nothing but the checksum's refusal.
    Replay r;
    r.version = "1.0";
    r.scene = "Sandbox";
    r.frames = {{0.016f, {}}, {0.016f, {InputEvent{InputEvent::Type::TouchDown, 1, {2.0f, 3.0f}}}}};
    const std::string text = ReplayFile::Encode(r);
    Check(WithGoodCheck(text) == text);
    Check(WithGoodCheck(text.substr(0, text.rfind("check "))) == text);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Debug::Capture quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckDecode(bytes);
    const std::string signed_ = WithGoodCheck(bytes);
    CheckDecode(signed_);
    // The same file read by a game of another version is refused, with the reason shown clean.
    std::string why;
    Check(!ReplayFile::Decode(signed_, OtherGame(VersionOf(signed_)), why));
    CheckReason(why);
    return 0;
}

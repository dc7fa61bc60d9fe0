/*
 * Ties a run to its replay tape, in either direction. Load has to come first, because the seed and
 * scene are answered from the loaded replay when there is one. Start then adds the hasher and at
 * most one of recorder and replayer, and the frame loop asks here how long each frame is and
 * whether the tape has ended. Finish hashes the final state, which goes into the recording or is
 * compared with the replay's.
 */
#include "app/ReplaySession.h"

#include <cstdio>
#include <ctime>

#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "content/GameStateHash.h"
#include "platform/core/Engine.h"
#include "platform/core/StateHasher.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"

namespace soul {

// Keeps a reference to the options, so they must outlive the session. Without --seed the clock's
// whole seconds serve as the seed.
ReplaySession::ReplaySession(const Options& options)
    : opt_(options), seed_(options.seed.value_or(static_cast<uint64_t>(std::time(nullptr)))) {}

// Defined here because destroying replayer_ needs the full InputReplayer type, which the header
// only declares.
ReplaySession::~ReplaySession() = default;

bool ReplaySession::Load(std::string& why) {
    if (opt_.replay.empty()) return true;
    loaded_ = platform::ReplayFile::Read(opt_.replay, SOUL_VERSION, why);
    if (!loaded_) return false;
    if (!startingSaves_.Read(loaded_->settings, why)) return false;
    seed_ = loaded_->seed;
    return true;
}

std::string ReplaySession::scene(const std::string& fallback) const {
    if (loaded_) return loaded_->scene;
    return opt_.scene.empty() ? fallback : opt_.scene;
}

void ReplaySession::Start(platform::Engine& engine, const std::string& scene) {
    // Added even without --hash: Finish uses the hasher unconditionally, so Start must run before
    // it.
    auto& hasher = engine.AddService(std::make_unique<platform::StateHasher>());
    hasher.AddContributor(std::make_unique<GameStateHash>());
    if (loaded_) {
        startingSaves_.Restore();
        replayer_ = std::make_unique<platform::InputReplayer>(*loaded_);
        return;
    }
    // A window run always records, so a new best score can keep the run that made it.
    if (opt_.record.empty() && opt_.headless) return;
    platform::Replay start;
    start.version = SOUL_VERSION;
    start.scene = scene;
    start.seed = seed_;
    start.settings = StartingSaves::Capture();
    recorder_ = &engine.AddService(std::make_unique<platform::InputRecorder>(std::move(start)));
}

bool ReplaySession::replayFinished() const {
    return replayer_ && replayer_->finished();
}

float ReplaySession::nextFrameTime(float live) const {
    return replayer_ && !replayer_->finished() ? replayer_->nextFrameTime() : live;
}

int ReplaySession::Finish(platform::Engine& engine, int code) {
    const auto* hasher = engine.FindService<platform::StateHasher>();
    const uint64_t hash = hasher->Hash(engine);
    if (opt_.hash) std::printf("state hash: %s\n", platform::StateHash::Hex(hash).c_str());
    // A window run without --record has a recorder too, but writes no file here.
    if (recorder_ && !opt_.record.empty()) {
        std::string why;
        if (!platform::ReplayFile::Write(opt_.record, recorder_->Take(hash), why)) {
            std::fprintf(stderr, "soul-arcade: cannot write the replay '%s': %s\n",
                         opt_.record.c_str(), why.c_str());
            // Only a success code is replaced, so an earlier failure is still the one reported.
            return code == kExitOk ? kExitCannotWrite : code;
        }
    }
    if (replayer_) {
        const uint64_t recorded = replayer_->replay().hash;
        // A run stopped early has not reached the recorded end state, so comparing hashes would
        // mean nothing.
        if (!replayer_->finished()) {
            std::printf("replay: stopped before its end; not checked\n");
            return code;
        }
        if (hash == recorded) {
            std::printf("replay: the state hash matches the recorded one (%s)\n",
                        platform::StateHash::Hex(hash).c_str());
            return code;
        }
        std::printf("replay: the state hash %s differs from the recorded %s\n",
                    platform::StateHash::Hex(hash).c_str(),
                    platform::StateHash::Hex(recorded).c_str());
        return code == kExitOk ? kExitReplayDiffers : code;
    }
    return code;
}

}  // namespace soul

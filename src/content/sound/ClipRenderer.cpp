/*
 * Shares a list of sound tables among a few threads. Each worker claims the next index and writes
 * to that index's slot alone, so results need no lock and keep the tables' order; errors are
 * gathered after the join.
 */
#include "content/sound/ClipRenderer.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <thread>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/SoundTable.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Errors.h"

namespace soul {

using namespace platform;

std::vector<ClipRenderer::Clips> ClipRenderer::RenderAll(const std::vector<nlohmann::json>& tables,
                                                         const std::vector<std::string>& labels) {
    std::vector<Clips> out(tables.size());
    std::vector<std::string> errors(tables.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment gives every index to one worker.
        for (size_t i = next++; i < tables.size(); i = next++) {
            try {
                out[i] = ClipCache::Fetch(tables[i], [&] {
                    AudioClipLibrary lib;
                    SoundTable::Render(tables[i], lib,
                                       i < labels.size() ? labels[i] : "sound table");
                    return lib.clips();
                });
            } catch (const std::exception& e) {
                // An exception leaving a thread would end the program, so it is kept as text,
                // never empty, since empty means success.
                errors[i] = e.what();
                if (errors[i].empty()) errors[i] = "render failed";
            }
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Three tables on 16 cores use three threads: two in the pool and the caller.
    const size_t threads = std::min<size_t>({cores, kMaxThreads, tables.size()});
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    ContentFaults faults;
    for (const std::string& e : errors) {
        if (!e.empty()) faults.AddReport(e);
    }
    faults.ThrowIfAny();
    return out;
}

}  // namespace soul

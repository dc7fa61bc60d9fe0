#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/sound/ClipRenderer.h"

namespace platform {
class AudioClipLibrary;
}

namespace soul {

/// A sequenced block (tempo, bars and stems, as the sound table reads them) whose stems
/// are layers of fewer clips: a stem named "musicMetal/kick" is the "kick" layer of the
/// clip "musicMetal". Layers are summed into their clip, which therefore loops as
/// seamlessly as the sequencer's stems do. An optional "shape" object saturates a layer
/// and then sets its level: {"musicMetal/guitar": {"drive": 3, "level": 0.4}} (no drive is
/// clean; more is dirtier).
class LayeredMusic {
  public:
    /// One sound table per layer, to render apart (ClipRenderer). A bad block throws
    /// ContentError naming `what` and the fault.
    static std::vector<nlohmann::json> LayerTables(const nlohmann::json& block,
                                                   const std::string& what);
    /// Shapes and sums the rendered layers (in LayerTables' order) into their clips and adds
    /// those to `library`; returns how many.
    static int Mix(const nlohmann::json& block, const std::string& what,
                   const std::vector<ClipRenderer::Clips>& layers,
                   platform::AudioClipLibrary& library);
    /// Both, for one block.
    static int Render(const nlohmann::json& block, const std::string& what,
                      platform::AudioClipLibrary& library);

    /// Peak a summed clip keeps, below the mixer's limiter.
    static constexpr float kCeiling = 0.9f;
};

}  // namespace soul

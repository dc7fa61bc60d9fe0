#pragma once

namespace platform {
class Transform;
}

namespace soul {

class ScoreBar;

/// Builds the score bar's HUD under a canvas: a framed juice meter across the top of the
/// screen, the multiplier at its left and the score at its right, with a pulse on every
/// gain ("add") and a shudder on every loss ("remove").
ScoreBar& BuildScoreBarHud(platform::Transform& canvas);

}  // namespace soul

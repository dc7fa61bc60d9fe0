/*
 * Writes the high score into its label whenever it is enabled, or clears the label while there is
 * no score.
 */
#include "content/menu/BestScoreText.h"

#include <string>

#include "platform/ui/Text.h"
#include "state/StatsHolder.h"

namespace soul {

void BestScoreText::OnEnable() {
    if (!label) return;
    const int best = StatsHolder::instance ? StatsHolder::instance->highScore : 0;
    label->text = best > 0 ? "BEST " + std::to_string(best) : "";
}

}  // namespace soul

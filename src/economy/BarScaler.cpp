#include "economy/BarScaler.h"

#include "state/StatsHolder.h"

namespace soul {

void BarScaler::Start() {
    ScaleBars();
}

void BarScaler::ScaleBars() {
    const StatsHolder* stats = StatsHolder::instance.get();
    if (!stats) return;
    const float w = stats->GetUpgradeStat(stat, 2);
    if (black) black->sizeDelta = platform::vec2(w, 45.6f);
    if (outline) outline->sizeDelta = platform::vec2(w - 5.0f, 33.9f);
    if (fill) fill->sizeDelta = platform::vec2(w - 15.0f, 25.8f);
}

}  // namespace soul

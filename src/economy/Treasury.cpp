/*
 * Redraws a counter every frame from one shared value, reset on Start.
 */
#include "economy/Treasury.h"

#include <string>

namespace soul {

void Treasury::Start() {
    cash = 0;
}

void Treasury::Update() {
    if (cashText) cashText->text = std::to_string(cash) + "$";
}

}  // namespace soul

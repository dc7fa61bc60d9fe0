#pragma once

#include <string>

#include "economy/BaseCollectable.h"

namespace soul {

/// The soul coin: a penny that the luck roll may turn into a nickel or a dime; banked into
/// the persistent state (and the score, where there is a score bar) when the ship takes it.
class CoinScript : public BaseCollectable {
  public:
    int value = 3;
    /// The "luck" upgrade value read at the last roll.
    float luck = 0.0f;
    std::string coinType = "penny";
    platform::vec4 penny{1.0f, 0.8f, 0.2f, 1.0f};
    platform::vec4 nickel{0.7f, 0.45f, 1.0f, 1.0f};
    platform::vec4 dime{0.85f, 0.97f, 1.0f, 1.0f};

    /// Upgrades the coin while a draw from 0..100 lands above "luck": penny to nickel, then
    /// nickel to dime.
    void RollUpgrade();

    void OnPlayerContact() override;
    void AdditionalStartFunctions() override;

  private:
    void Become(const char* type, int coinValue, float scale, platform::vec4 colour);
};

}  // namespace soul

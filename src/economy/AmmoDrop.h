#pragma once

#include "economy/BaseCollectable.h"

namespace soul {

/// The ammunition pickup: gives every weapon that uses ammunition back a share of its
/// maximum.
class AmmoDrop : public BaseCollectable {
  public:
    /// Share of each weapon's maximum ammunition, read from "ammoPotency" at activation.
    float refill = 0.2f;

    void OnPlayerContact() override;
    void AdditionalStartFunctions() override;
};

}  // namespace soul

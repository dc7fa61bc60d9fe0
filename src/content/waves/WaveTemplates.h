#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/Prefab.h"

namespace soul {

/// The boss and mini-boss templates that wave plans name, registered by the content that
/// builds each boss.
class WaveTemplates {
  public:
    static void Register(const std::string& name, platform::Prefab prefab);
    static bool Has(const std::string& name);
    /// Throws ContentError for a name nothing registered.
    static const platform::Prefab& Get(const std::string& name);
    /// Forgets every template registered since start; the content's own bosses stay.
    static void Clear();

  private:
    static std::unordered_map<std::string, platform::Prefab>& table();
};

}  // namespace soul

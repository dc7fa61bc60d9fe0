#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace soul {

class GenericPool;

/// Rides on every copy to tell its pool when the copy is switched off.
class PoolSlot : public platform::Component {
  public:
    platform::Ref<GenericPool> pool;
    size_t index = 0;
    void OnDisable() override;
};

/// One object pool: copies of a template, switched on when handed out and returned by being
/// switched off. Copies are never destroyed; a pool only grows.
class GenericPool : public platform::Component {
  public:
    platform::Prefab pooledObject;
    /// Copies made on the first frame; grows by one for every copy made later.
    int poolSize = 0;
    /// The copies, in creation order.
    std::vector<platform::Ref<platform::GameObject>> poolList;
    /// May make a new copy when every copy is in use.
    bool canResize = true;

    /// The first copy not in use, placed and switched on; null when all are in use and the
    /// pool may not grow.
    platform::GameObject* GetObject(platform::vec3 position, platform::quat rotation);
    /// Makes `poolSize` new switched-off copies and appends them.
    void populatePools();

    void Start() override;

  private:
    friend class PoolSlot;
    platform::GameObject& MakeCopy();
    /// Remembers that copy `index` may be free (checked when handed out).
    void Returned(size_t index);
    platform::GameObject* FirstFree();
    /// The first frame's fill, at the latest when a copy is first asked for.
    void FillOnce();
    bool filled_ = false;
    // Indices of copies that went off, smallest on top: the first free copy in list order
    // without a walk past the copies in use. Entries are checked when taken.
    std::vector<size_t> free_;
};

}  // namespace soul

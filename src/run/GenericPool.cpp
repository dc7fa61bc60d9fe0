#include "run/GenericPool.h"

#include <algorithm>
#include <functional>

namespace soul {

using platform::GameObject;

void GenericPool::Start() {
    FillOnce();
}

void GenericPool::FillOnce() {
    if (filled_) return;
    filled_ = true;
    populatePools();
}

GameObject& GenericPool::MakeCopy() {
    // Built inside one construction so the copy never wakes: an enemy made switched-off must
    // not register and leave the register on its way into the pool.
    GameObject* copy = nullptr;
    {
        platform::ConstructionScope scope;
        copy = &platform::Instantiate(pooledObject);
        auto& slot = copy->AddComponent<PoolSlot>();
        slot.pool = this;
        slot.index = poolList.size();
        copy->SetActive(false);
    }
    poolList.emplace_back(copy);
    return *copy;
}

void GenericPool::populatePools() {
    for (int i = 0; i < poolSize; ++i) Returned(MakeCopy().GetComponent<PoolSlot>()->index);
}

void PoolSlot::OnDisable() {
    if (pool) pool->Returned(index);
}

void GenericPool::Returned(size_t index) {
    free_.push_back(index);
    std::push_heap(free_.begin(), free_.end(), std::greater<>());
}

GameObject* GenericPool::FirstFree() {
    while (!free_.empty()) {
        const size_t i = free_.front();
        std::pop_heap(free_.begin(), free_.end(), std::greater<>());
        free_.pop_back();
        GameObject* o = i < poolList.size() ? poolList[i].get() : nullptr;
        if (o && !o->activeSelf()) return o;
    }
    // A copy switched off while already off in the hierarchy sends no word: look once more
    // before growing.
    for (const auto& ref : poolList) {
        GameObject* o = ref.get();
        if (o && !o->activeSelf()) return o;
    }
    return nullptr;
}

GameObject* GenericPool::GetObject(platform::vec3 position, platform::quat rotation) {
    FillOnce();  // asked for earlier in the first frame than this pool's own start
    GameObject* found = FirstFree();
    if (!found) {
        if (!canResize) return nullptr;
        ++poolSize;
        found = &MakeCopy();
    }
    found->transform().SetPosition(position);
    found->transform().SetRotation(rotation);
    found->SetActive(true);
    return found;
}

}  // namespace soul

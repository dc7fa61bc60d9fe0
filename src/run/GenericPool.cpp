#include "run/GenericPool.h"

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
        copy->SetActive(false);
    }
    poolList.emplace_back(copy);
    return *copy;
}

void GenericPool::populatePools() {
    for (int i = 0; i < poolSize; ++i) MakeCopy();
}

GameObject* GenericPool::GetObject(platform::vec3 position, platform::quat rotation) {
    FillOnce();  // asked for earlier in the first frame than this pool's own start
    GameObject* found = nullptr;
    for (const auto& ref : poolList) {
        GameObject* o = ref.get();
        if (o && !o->activeSelf()) {
            found = o;
            break;
        }
    }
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

/*
 * Gives each Object a slot index and generation in one static table, through which weak references
 * look it up. Construction reuses a freed slot or appends one; release empties the slot, raises
 * its generation and offers it again.
 */
#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
    Object* target = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out: a null Ref
    std::vector<uint32_t> freeList;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (t.freeList.empty()) {
        t.slots.push_back(Slot{});
        handleIndex_ = static_cast<uint32_t>(t.slots.size() - 1);
    } else {
        handleIndex_ = t.freeList.back();
        t.freeList.pop_back();
    }
    Slot& s = t.slots[handleIndex_];
    s.target = this;
    handleGeneration_ = s.generation;
}

Object::~Object() {
    ReleaseHandle();
}

void Object::ReleaseHandle() {
    // Zero marks a handle already given back, so the destructor may follow an early release.
    if (handleIndex_ == 0) return;
    HandleTable& t = Table();
    Slot& s = t.slots[handleIndex_];
    s.target = nullptr;
    // A handle taken at generation 1 stops matching once the slot is at 2, even after another
    // object moves in.
    ++s.generation;
    t.freeList.push_back(handleIndex_);
    handleIndex_ = 0;
}

Object* Object::Resolve(uint32_t index, uint32_t generation) {
    if (index == 0) return nullptr;
    const HandleTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.target : nullptr;
}

}  // namespace platform

/*
 * Owns the process's sprites in a map by key and lists them by id in the order they were added;
 * nothing here removes one, so references and ids stay good.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/core/Errors.h"

namespace platform {

SpriteLibrary& SpriteLibrary::Get() {
    static SpriteLibrary library;
    return library;
}

Sprite& SpriteLibrary::Insert(const std::string& key) {
    auto s = std::make_unique<Sprite>();
    s->key = key;
    s->id = static_cast<uint32_t>(byId_.size());
    // The sprite sits on the heap, so this reference outlives the move into the map and any
    // rehash.
    Sprite& ref = *s;
    byId_.push_back(&ref);
    sprites_.emplace(key, std::move(s));
    return ref;
}

const Sprite& SpriteLibrary::GetOrBake(const std::string& key,
                                       const std::function<void(Sprite&)>& bake) {
    if (auto it = sprites_.find(key); it != sprites_.end()) return *it->second;
    Sprite& s = Insert(key);
    bake(s);
    return s;
}

const Sprite* SpriteLibrary::Find(const std::string& key) const {
    auto it = sprites_.find(key);
    return it == sprites_.end() ? nullptr : it->second.get();
}

const Sprite& SpriteLibrary::Require(const std::string& key) const {
    if (const Sprite* s = Find(key)) return *s;
    throw ContentError("sprite '" + key + "' was never baked");
}

Sprite& SpriteLibrary::Mutable(const std::string& key) {
    if (auto it = sprites_.find(key); it != sprites_.end()) return *it->second;
    // A new key yields a sprite with default fields, which the caller must fill.
    return Insert(key);
}

}  // namespace platform

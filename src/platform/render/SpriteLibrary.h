#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

/// Every sprite of the process, cached by key. Baking is CPU work, so it runs
/// headless too; window backends upload textures lazily.
class SpriteLibrary {
  public:
    static SpriteLibrary& Get();

    /// The sprite under `key`, baked by `bake` on first use.
    const Sprite& GetOrBake(const std::string& key, const std::function<void(Sprite&)>& bake);
    /// Null when nothing was baked under `key`.
    const Sprite* Find(const std::string& key) const;
    /// Throws ContentError naming `key` when nothing was baked under it.
    const Sprite& Require(const std::string& key) const;
    /// A sprite whose pixels the caller keeps changing (bump `revision` after each change).
    Sprite& Mutable(const std::string& key);

    const Sprite* byId(uint32_t id) const { return id < byId_.size() ? byId_[id] : nullptr; }
    size_t count() const { return byId_.size(); }

  private:
    Sprite& Insert(const std::string& key);
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::vector<Sprite*> byId_;
};

}  // namespace platform

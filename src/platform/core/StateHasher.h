#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"

namespace platform {

class Engine;

/// A running 64-bit FNV-1a hash of values. Floats are hashed by their bits (with -0 as 0), so
/// two runs hash alike only when they computed exactly the same numbers.
class StateHash {
  public:
    void Add(const void* bytes, size_t size);
    void Add(std::string_view text);
    void Add(int64_t v);
    void Add(float v);
    void Add(vec2 v);
    void Add(vec3 v);
    void Add(quat q);

    uint64_t value() const { return value_; }
    /// Sixteen lower-case hex digits.
    static std::string Hex(uint64_t value);

  private:
    uint64_t value_ = 14695981039346656037ull;
};

/// Game values the engine cannot see (health, score), folded into the state hash.
class StateHashContributor {
  public:
    virtual ~StateHashContributor() = default;
    virtual void AddTo(StateHash& hash) const = 0;
};

/// The state hash of a run: every active object's name, position, rotation and velocity in
/// both live scenes, the random generator's state, then each contributor in the order added.
class StateHasher : public EngineService {
  public:
    void AddContributor(std::unique_ptr<StateHashContributor> contributor);
    uint64_t Hash(Engine& engine) const;

  private:
    std::vector<std::unique_ptr<StateHashContributor>> contributors_;
};

}  // namespace platform

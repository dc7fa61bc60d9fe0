#include "platform/effects/Material.h"

#include <memory>
#include <vector>

namespace platform {

const Shader* Shader::Find(const std::string& name) {
    // The glitch pass answers to both of its names: one without a tint, one with.
    static const std::vector<std::unique_ptr<Shader>> builtIn = [] {
        std::vector<std::unique_ptr<Shader>> v;
        v.emplace_back(new Shader("Custom/Mobile Glitchy Footage Shader"));
        v.emplace_back(new Shader("Custom/Glitchy Footage Shader"));
        return v;
    }();
    for (const auto& s : builtIn) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

vec4 Material::GetColor(const std::string& property, vec4 fallback) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

}  // namespace platform

#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace platform {

/// A shader the engine knows by name. Its properties are read from the material it draws with.
class Shader {
  public:
    /// The built-in shader named `name`, or null.
    static const Shader* Find(const std::string& name);
    const std::string& name() const { return name_; }

  private:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

/// A shader with named float and colour properties; unset properties read as the shader's
/// defaults.
class Material {
  public:
    explicit Material(const Shader& shader) : shader_(&shader) {}

    const Shader& shader() const { return *shader_; }
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    void SetColor(const std::string& property, vec4 value) { colors_[property] = value; }
    float GetFloat(const std::string& property, float fallback) const;
    vec4 GetColor(const std::string& property, vec4 fallback) const;

  private:
    const Shader* shader_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, vec4> colors_;
};

}  // namespace platform

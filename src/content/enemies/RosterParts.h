#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/enemies/EnemyBody.h"
#include "platform/core/Math.h"

namespace platform {
class AnimationClip;
class AnimatorController;
class AnimatorControllerBuilder;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace soul {

class BaseEnemy;

/// The designer values every roster template sets.
struct EnemyValues {
    std::string type;
    float maxHealth = 1.0f;
    float turnRate = 2.0f;
    float excitementRange = 0.0f;
    float dangerFactor = 1.0f;
    float innactiveTime = 0.5f;
    float freezeTime = 0.03f;
    int coins = 1;
    /// Slows what the enemy itself does not drive (the shooter coasting to a stop).
    float drag = 0.0f;
};

/// The look of a roster enemy: its colour and collider radius (world units).
struct EnemyLook {
    platform::vec4 colour;
    float radius = 0.5f;
};

/// An enemy template's root as the roster shares it: tagged "ENEMY", a dynamic body that
/// does not spin from contacts, a circle collider, the two sound sources with the enemy's
/// sounds from the sound table, its designer values and its drawn body with `controller`.
EnemyBodyParts RosterEnemy(BaseEnemy& enemy, const EnemyValues& values, const EnemyLook& look,
                           const platform::Sprite& body,
                           std::shared_ptr<const platform::AnimatorController> controller,
                           const std::vector<std::string>& excited = {"shock"});

/// A neon outline through `points` (closed), as the roster draws its bodies.
const platform::Sprite& Outline(const std::vector<platform::vec2>& points, float width = 0.07f);
/// An open neon line through `points`.
const platform::Sprite& Line(const std::vector<platform::vec2>& points, float width = 0.06f);
/// A star of `points` tips between `inner` and `outer` radius, first tip up.
std::vector<platform::vec2> StarPoints(int points, float inner, float outer, float turn = 0.0f);

/// A sprite on a new child of `parent`, drawn additively in the body's colour.
platform::SpriteRenderer& Decal(platform::Transform& parent, const char* name,
                                const platform::Sprite& sprite, platform::vec4 colour,
                                platform::vec2 at = platform::vec2(0.0f), int order = 11);

/// A clip of `seconds` that only turns `path` steadily, `degrees` per pass.
std::shared_ptr<platform::AnimationClip> SpinClip(const char* name, const std::string& path,
                                                  float seconds, float degrees, bool loop = true);
/// A looping clip that pulses `path`'s scale between 1 and `peak` every `seconds`.
std::shared_ptr<platform::AnimationClip> PulseClip(const char* name, const std::string& path,
                                                   float seconds, float peakX, float peakY);

/// The sound-table clips the roster templates play; start-up checks they exist.
const std::vector<std::string>& RosterClipNames();

}  // namespace soul

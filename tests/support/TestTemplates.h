#pragma once

#include <memory>

#include "enemies/MaceEnemy.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "run/MaceSetup.h"
#include "ship/Projectile.h"

namespace soul::test {

/// An enemy shot as its pool holds it: a dynamic body, a small trigger circle and a sprite.
/// With `explosion` it also has an animator whose "explode" trigger waits for an animation
/// that is not there, so the shot stays until told DestroyBullet.
inline platform::Prefab TestProjectile(bool explosion = false) {
    return {"projectile", [explosion](platform::GameObject& root) {
                auto& body = root.AddComponent<platform::Rigidbody2D>();
                auto& circle = root.AddComponent<platform::CircleCollider2D>();
                circle.SetRadius(0.2f);
                circle.SetIsTrigger(true);
                auto& rend = root.AddComponent<platform::SpriteRenderer>();
                rend.sprite = &platform::SpriteFactory::Circle(0.2f);
                auto& shot = root.AddComponent<Projectile>();
                shot.myRb = &body;
                shot.myRend = &rend;
                if (explosion) {
                    auto& anim = root.AddComponent<platform::Animator>();
                    platform::AnimatorControllerBuilder b;
                    b.Trigger("explode");
                    b.State("Fly", std::make_shared<platform::AnimationClip>("fly", 1.0f, true));
                    anim.SetController(b.Build());
                    shot.myAnim = &anim;
                }
            }};
}

/// The chain picture for `links` links: a thin bar a quarter unit long per link, plus one.
inline const platform::Sprite& TestChain(int links) {
    return platform::SpriteFactory::RoundedRect(platform::vec2(0.125f, 0.25f * (links + 1)), 0.0f);
}

/// A mace as the enemy pool "mace" holds it: a trap enemy, and its set-up with a bolt at the
/// root, a chain with a picture for every length up to 29 links, and a head.
inline platform::Prefab TestMace() {
    return {"mace", [](platform::GameObject& root) {
                auto& mace = root.AddComponent<MaceEnemy>();
                mace.trap = true;
                auto& setup = root.AddComponent<MaceSetup>();
                platform::Scene& s = root.scene();
                platform::GameObject& bolt = s.CreateObject("Bolt", &root.transform());
                platform::GameObject& chain = s.CreateObject("Chain", &bolt.transform());
                platform::GameObject& head = s.CreateObject("Head", &root.transform());
                setup.bolt = &bolt.transform();
                setup.chain = &chain.transform();
                setup.head = &head.transform();
                setup.chainRend = &chain.AddComponent<platform::SpriteRenderer>();
                for (int n = 0; n < 30; ++n) setup.chainImages.push_back(&TestChain(n));
                setup.script = &mace;
            }};
}

}  // namespace soul::test

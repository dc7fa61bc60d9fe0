#include "bosses/spider/Web.h"

#include <algorithm>
#include <cmath>

#include "bosses/spider/WebConnectors.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/AudioManager.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {

constexpr float kDegrees = 57.29578f;
/// Closer than this, a moving point has arrived.
constexpr float kArrived = 0.2f;

/// `from` moved toward `to` by `fraction` of the way left (never past it).
vec2 Toward(vec2 from, vec2 to, float fraction) {
    return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}

float AngleOf(vec2 v) {
    return std::atan2(v.y, v.x) * kDegrees;
}

}  // namespace

vec3 Web::Point(int i) const {
    return web ? web->positions.at(static_cast<size_t>(i)) : vec3(0.0f);
}

void Web::SetPoint(int i, vec2 p) {
    if (web) web->SetPosition(i, vec3(p, 0.0f));
}

void Web::StartSetup(vec2 start, vec3 end) {
    StartRoutine(Setup(start, end));
}

Routine Web::Setup(vec2 start, vec3 end) {
    startPos = start;
    endPos = vec2(end);
    setup = true;
    if (web) web->SetPositions({vec3(start, 0.0f), vec3(start, 0.0f), vec3(start, 0.0f)});
    if (shootSound) shootSound->Play();
    while (setup) {
        const vec2 p = Toward(vec2(Point(2)), endPos, 5.0f * Time::deltaTime);
        SetPoint(1, p);
        SetPoint(2, p);
        if (glm::length(p - endPos) < kArrived) {
            SetPoint(1, endPos);
            SetPoint(2, endPos);  // the strand reaches its anchor
            setup = false;
            break;
        }
        co_await NextFrame();
    }
    const vec2 span = endPos - startPos;
    const float length = glm::length(span);
    midPoint = (startPos + endPos) * 0.5f;
    transform().SetPosition(vec3(midPoint, 0.0f));
    const float slope =
        span.x == 0.0f ? (span.y >= 0.0f ? 90.0f : -90.0f) : std::atan(span.y / span.x) * kDegrees;
    transform().SetRotation(transform().rotation() * QuatZ(slope));
    if (!col) {
        auto& box = gameObject().AddComponent<BoxCollider2D>();
        box.SetIsTrigger(true);
        col = &box;
    }
    col->SetSize(vec2(length, 0.1f));
    col->SetOffset(vec2(0.0f));
    col->SetEnabled(true);
    if (WebConnectors* a = startConnect.get()) {
        a->gameObject().SetActive(true);
        a->transform().SetPosition(vec3(startPos, 0.0f));
        a->transform().SetRotation(QuatZ(AngleOf(startPos - endPos) + 90.0f));
    }
    if (WebConnectors* b = endConnect.get()) {
        b->gameObject().SetActive(true);
        b->transform().SetPosition(vec3(endPos, 0.0f));
        b->transform().SetRotation(QuatZ(AngleOf(endPos - startPos) + 90.0f));
    }
}

void Web::Update() {
    if (setup || !web) return;
    const float dt = Time::deltaTime;
    if (dead) {
        if (col) col->SetEnabled(false);
        Release();
        if (deathEnd) {
            const vec2 p = Toward(vec2(Point(2)), startPos, 5.0f * dt);
            SetPoint(1, p);
            SetPoint(2, p);
        } else {
            const vec2 p = Toward(vec2(Point(0)), endPos, 5.0f * dt);
            SetPoint(0, p);
            SetPoint(1, p);
        }
        if (glm::length(vec2(Point(0)) - vec2(Point(2))) < kArrived) gameObject().SetActive(false);
        return;
    }
    if (sticky) {
        if (AudioManager* audio = AudioManager::instance.get()) audio->StopPlaying("screaming");
        GameObject* ship = held_.get();
        if (!ship) {
            // The ship went away while caught: nothing to hold.
            sticky = false;
            if (col) col->SetEnabled(true);
        } else {
            const vec2 at(ship->transform().position());
            SetPoint(1, at);
            if (glm::length(at - gripPoint) > kBreakFree) {
                Release();
                if (col) col->SetEnabled(true);
                if (TimeManager* tm = TimeManager::instance.get()) tm->StartFreezeFrame(0.2f);
                if (snapSound) snapSound->Play();
            }
        }
    } else {
        SetPoint(1, Toward(vec2(Point(1)), midPoint, 40.0f * dt));
    }
    TurnAnchors();
}

void Web::TurnAnchors() {
    const vec2 middle(Point(1));
    for (WebConnectors* a : {startConnect.get(), endConnect.get()}) {
        if (!a || !a->gameObject().activeSelf()) continue;
        const vec2 to = middle - vec2(a->transform().position());
        if (glm::length(to) < 1e-5f) continue;
        // Up along `to`: the angle of `to` less a quarter turn.
        a->transform().SetRotation(QuatZ(AngleOf(to) - 90.0f));
    }
}

void Web::OnTriggerEnter2D(Collider2D& other) {
    if (setup || dead || sticky || !other.gameObject().CompareTag("PLAYER")) return;
    GameObject& shipObj =
        other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    ShipMain* ship = shipObj.GetComponent<ShipMain>();
    if (!ship) ship = other.gameObject().GetComponent<ShipMain>();
    if (!ship) return;
    sticky = true;
    held_ = &ship->gameObject();
    gripPoint = vec2(ship->transform().position());
    ship->setGrip(gameObject());
    ship->extraGrip += 1.0f;
    if (col) col->SetEnabled(false);
}

void Web::Release() {
    if (!sticky) return;
    sticky = false;
    if (GameObject* ship = held_.get()) {
        if (ShipMain* sm = ship->GetComponent<ShipMain>()) sm->extraGrip -= 1.0f;
    }
    held_.reset();
}

void Web::OnDisable() {
    // A strand that goes while it holds the ship must not keep its grip on it.
    Release();
}

}  // namespace soul

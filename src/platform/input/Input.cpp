/*
 * Collects pushed events in one queue and turns them, once a frame, into the touch, mouse and key
 * state that the getters read. The Push functions only append; BeginFrame clears the previous
 * frame's edges, shows new arrivals to the tape, then runs the queue through Apply. An event Apply
 * refuses goes back to the front of the queue for the next frame, along with later events of the
 * same finger, key or button. All of it lives in one State reached through S(), without locking,
 * so pushes and reads belong on one thread.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <set>

namespace platform {
namespace {

using EventType = InputEvent::Type;
using Event = InputEvent;

constexpr int kButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(Key::Count);

// keys and buttons hold what is down now; the Down and Up arrays mark changes made in the current
// frame and also tell Apply when an opposite event must wait.
struct State {
    std::vector<Event> queue;
    std::vector<Touch> touches;
    // Copies of the touches not owned by the UI, rebuilt by BeginFrame; MarkOverUI removes entries
    // in between.
    std::vector<Touch> gameTouches;
    std::array<bool, kKeys> keys{}, keysDown{}, keysUp{};
    std::array<bool, kButtons> buttons{}, buttonsDown{}, buttonsUp{};
    vec2 mouse{0.0f};
    vec2 wheel{0.0f};
    // The queue's first `waiting` events are held over from an earlier frame.
    size_t waiting = 0;
    InputTape* tape = nullptr;
};

// A function-local static is built on first use, so input can be pushed even while other statics
// are being constructed.
State& S() {
    static State s;
    return s;
}

// The pointer goes into the touches vector, so it is good only until a touch is added or erased.
Touch* FindTouch(int id) {
    for (Touch& t : S().touches) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

bool Finished(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

/// Applies one event; false when it must wait for the next frame.
bool Apply(const Event& e) {
    State& s = S();
    switch (e.type) {
        case EventType::TouchDown: {
            Touch* t = FindTouch(e.id);
            // The ended touch keeps its id until the next BeginFrame erases it; adding a second
            // one now would make FindTouch ambiguous.
            if (t && Finished(*t)) return false;  // ended this frame: begin again next frame
            if (t) return true;                   // already down
            s.touches.push_back(Touch{e.id, e.pos, vec2(0.0f), TouchPhase::Began, false});
            return true;
        }
        case EventType::TouchMove: {
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            if (Finished(*t)) return false;
            // A touch still in its Began frame takes the new position but keeps its phase and a
            // zero delta, so the start stays visible to readers.
            if (t->phase != TouchPhase::Began) {
                // Several moves in one frame add up: from x 10 to 14 to 19 gives a delta of 9.
                t->deltaPosition += e.pos - t->position;
                if (t->deltaPosition != vec2(0.0f)) t->phase = TouchPhase::Moved;
            }
            t->position = e.pos;
            return true;
        }
        case EventType::TouchUp:
        case EventType::TouchCancel: {
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            // Began must last a whole frame. BeginFrame turns it to Stationary, after which the
            // waiting release is accepted.
            if (t->phase == TouchPhase::Began || Finished(*t)) return false;
            if (e.type == EventType::TouchUp) {
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                t->phase = TouchPhase::Ended;
            } else {
                t->phase = TouchPhase::Canceled;
            }
            return true;
        }
        case EventType::Button: {
            // Used as an index without a check here; PushMouseButton and the replay decoder both
            // keep it within 0 to 2.
            const auto b = static_cast<size_t>(e.id);
            if (e.down) {
                if (s.buttonsUp[b]) return false;
                // A repeated press of a held button sets no second Down edge.
                if (!s.buttons[b]) s.buttonsDown[b] = true;
                s.buttons[b] = true;
            } else {
                if (s.buttonsDown[b]) return false;
                if (s.buttons[b]) s.buttonsUp[b] = true;
                s.buttons[b] = false;
            }
            return true;
        }
        case EventType::MouseMove:
            s.mouse = e.pos;
            return true;
        case EventType::MouseWheel:
            s.wheel += e.pos;
            return true;
        case EventType::KeyEvent: {
            const auto k = static_cast<size_t>(e.key);
            if (e.down) {
                if (s.keysUp[k]) return false;
                if (!s.keys[k]) s.keysDown[k] = true;
                s.keys[k] = true;
            } else {
                if (s.keysDown[k]) return false;
                if (s.keys[k]) s.keysUp[k] = true;
                s.keys[k] = false;
            }
            return true;
        }
        case EventType::ReleaseAll:
            return true;  // expanded when queued
    }
    return true;
}

int FingerOf(const Event& e) {
    switch (e.type) {
        case EventType::TouchDown:
        case EventType::TouchMove:
        case EventType::TouchUp:
        case EventType::TouchCancel:
            return e.id;
        default:
            return -1;
    }
}

}  // namespace

void Input::BeginFrame() {
    State& s = S();
    // Finished touches go before the queue runs, so a waiting TouchDown with the same id can start
    // afresh in this frame.
    std::erase_if(s.touches, Finished);
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = vec2(0.0f);
    }
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.buttonsDown.fill(false);
    s.buttonsUp.fill(false);
    s.wheel = vec2(0.0f);

    if (s.tape) {
        // Held-over events were shown to the tape in the frame they arrived. Passing them again
        // would record them twice, or let a replayer drop them.
        std::vector<Event> arrived(s.queue.begin() + static_cast<ptrdiff_t>(s.waiting),
                                   s.queue.end());
        s.tape->OnFrameInput(arrived);
        s.queue.resize(s.waiting);
        s.queue.insert(s.queue.end(), arrived.begin(), arrived.end());
    }
    // Once one event of a finger, key or button waits, every later one of it waits too.
    std::vector<Event> waiting;
    std::set<int> blockedFingers;
    // Down, up, down of one key in a frame: the first down applies, the up is refused and blocks
    // the last down. The next frame applies the up, the one after it the down.
    std::set<std::pair<int, int>> blocked;  // (kind, id) for keys and buttons
    std::vector<Event> queue;
    queue.swap(s.queue);
    for (const Event& e : queue) {
        const int finger = FingerOf(e);
        // Mouse moves and wheel events keep {-1, -1}, which is never inserted, so they are never
        // blocked.
        std::pair<int, int> other{-1, -1};
        if (e.type == EventType::KeyEvent) other = {0, static_cast<int>(e.key)};
        if (e.type == EventType::Button) other = {1, e.id};
        const bool isBlocked =
            finger >= 0 ? blockedFingers.contains(finger) : blocked.contains(other);
        if (isBlocked || !Apply(e)) {
            waiting.push_back(e);
            if (finger >= 0) blockedFingers.insert(finger);
            if (other.first >= 0) blocked.insert(other);
        }
    }
    // Counted before the append below, so anything pushed since the swap would still go to the
    // tape as new.
    s.waiting = waiting.size();
    waiting.insert(waiting.end(), s.queue.begin(), s.queue.end());
    s.queue = std::move(waiting);

    // Rebuilt from scratch because the entries are copies whose phase and position are now stale.
    s.gameTouches.clear();
    for (const Touch& t : s.touches) {
        if (!t.overUI) s.gameTouches.push_back(t);
    }
}

void Input::Reset() {
    InputTape* tape = S().tape;
    S() = State{};
    S().tape = tape;
}

void Input::SetTape(InputTape* tape) {
    S().tape = tape;
}

InputTape* Input::tape() {
    return S().tape;
}

int Input::touchCount() {
    return static_cast<int>(S().gameTouches.size());
}

Touch Input::GetTouch(int index) {
    assert(index >= 0 && index < touchCount() && "touch index out of range");
    return S().gameTouches.at(static_cast<size_t>(index));
}

const std::vector<Touch>& Input::allTouches() {
    return S().touches;
}

bool Input::IsPointerOverUI(int fingerId) {
    const Touch* t = FindTouch(fingerId);
    return t && t->overUI;
}

// Takes effect at once: the finger leaves gameTouches in this frame, and the flag keeps it out
// until the touch is erased.
void Input::MarkOverUI(int fingerId) {
    if (Touch* t = FindTouch(fingerId)) t->overUI = true;
    std::erase_if(S().gameTouches, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kButtons && S().buttons[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && S().buttonsDown[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && S().buttonsUp[static_cast<size_t>(b)];
}
vec3 Input::mousePosition() {
    return vec3(S().mouse, 0.0f);
}
vec2 Input::mouseScrollDelta() {
    return S().wheel;
}

// Indexes directly, so k must be below Key::Count; the mouse button getters answer false for a bad
// index instead.
bool Input::GetKey(Key k) {
    return S().keys[static_cast<size_t>(k)];
}
bool Input::GetKeyDown(Key k) {
    return S().keysDown[static_cast<size_t>(k)];
}
bool Input::GetKeyUp(Key k) {
    return S().keysUp[static_cast<size_t>(k)];
}
bool Input::anyKeyDown() {
    const auto& d = S().keysDown;
    return std::any_of(d.begin(), d.end(), [](bool b) { return b; });
}

void Input::PushTouchDown(int id, vec2 p) {
    S().queue.push_back({EventType::TouchDown, id, p});
}
void Input::PushTouchMove(int id, vec2 p) {
    S().queue.push_back({EventType::TouchMove, id, p});
}
void Input::PushTouchUp(int id, vec2 p) {
    S().queue.push_back({EventType::TouchUp, id, p});
}
void Input::PushTouchCancel(int id) {
    S().queue.push_back({EventType::TouchCancel, id});
}

void Input::PushMouseMove(vec2 p) {
    State& s = S();
    s.queue.push_back({EventType::MouseMove, 0, p});
    // While the left button is held, the mouse finger follows.
    bool held = s.buttons[0];
    for (const Event& e : s.queue) {
        if (e.type == EventType::Button && e.id == 0) held = e.down;
    }
    if (held) s.queue.push_back({EventType::TouchMove, kMouseFingerId, p});
}

void Input::PushMouseWheel(vec2 notches) {
    S().queue.push_back({EventType::MouseWheel, 0, notches});
}

void Input::PushMouseButton(int button, bool down) {
    if (button < 0 || button >= kButtons) return;
    State& s = S();
    // s.mouse is only as new as the last frame; the latest queued move tells where the pointer is
    // at the click.
    vec2 pos = s.mouse;
    for (const Event& e : s.queue) {
        if (e.type == EventType::MouseMove) pos = e.pos;
    }
    s.queue.push_back({EventType::Button, button, pos, Key::None, down});
    if (button == 0) {
        s.queue.push_back({down ? EventType::TouchDown : EventType::TouchUp, kMouseFingerId, pos});
    }
}

void Input::PushKey(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    S().queue.push_back({EventType::KeyEvent, 0, vec2(0.0f), key, down});
}

// Queues ordinary release events instead of clearing the state, so Up edges still appear and the
// tape sees them.
void Input::PushReleaseAll() {
    State& s = S();
    for (size_t k = 0; k < kKeys; ++k) {
        if (s.keys[k]) PushKey(static_cast<Key>(k), false);
    }
    for (int b = 0; b < kButtons; ++b) {
        // Pushed directly, because PushMouseButton would also queue a TouchUp and finger 0 would
        // finish as Ended rather than Canceled.
        if (s.buttons[static_cast<size_t>(b)])
            s.queue.push_back({EventType::Button, b, s.mouse, Key::None, false});
    }
    for (const Touch& t : s.touches) {
        if (!Finished(t)) PushTouchCancel(t.fingerId);
    }
}

}  // namespace platform

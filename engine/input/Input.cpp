/*
 * Holds axes, buttons, keys, the pointer and fingers in one shared state that drivers write and
 * the game reads. A press or release stores the number of the coming frame, and the down and up
 * queries compare that stamp with the frame running now. Finger events carry the same stamp into a
 * TouchTracker, and reading the touches first publishes them for the current frame.
 */
#include "engine/input/Input.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/TouchTracker.h"

namespace engine {
namespace {

struct ButtonState {
    bool held = false;
    // 0 means never pressed; real stamps start at 1 because Press adds 1 to the current frame.
    std::uint64_t downFrame = 0;  // the frame that sees the latest press
    std::uint64_t upFrame = 0;    // the frame that sees the latest release
};

using ButtonMap = std::map<std::string, ButtonState, std::less<>>;

struct InputState {
    std::map<std::string, float, std::less<>> axes;
    ButtonMap buttons;
    ButtonMap keys;
    std::map<int, ButtonState> mouseButtons;
    glm::vec2 mousePosition{0.0f};
    TouchTracker touches;
};

// Built on the first call, so it is ready whatever the order of static initialisation.
InputState& state() {
    static InputState s;
    return s;
}

// The frame running now, or the last one to have run; 0 before the first.
std::uint64_t currentFrame() { return Engine::exists() ? Time::frameCount() : 0; }

// Looks up without inserting, so asking about an unknown name or button gives null and leaves the
// map unchanged.
template <class Map, class Key>
const ButtonState* Find(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The std::string is built only for a new name. Map references survive later insertions, so the
// result stays usable.
ButtonState& FindOrAdd(ButtonMap& map, std::string_view key) {
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(std::string(key), ButtonState{}).first;
    return it->second;
}

bool Held(const ButtonState* b) { return b && b->held; }
// Without the test against 0, a button that was released but never pressed would read as down
// while currentFrame() is still 0.
bool WentDown(const ButtonState* b) { return b && b->downFrame != 0 && b->downFrame == currentFrame(); }
bool WentUp(const ButtonState* b) { return b && b->upFrame != 0 && b->upFrame == currentFrame(); }

void Press(ButtonState& b) {
    // A repeated press of a held button must not renew the stamp, or it would show as a second
    // press.
    if (b.held) return;
    b.held = true;
    // Pressed during frame 7, the stamp is 8: WentDown holds throughout frame 8 and fails from 9
    // on. Release leaves this stamp alone, so a quick release still lets frame 8 see the press.
    b.downFrame = currentFrame() + 1;
}

void Release(ButtonState& b) {
    if (!b.held) return;
    b.held = false;
    b.upFrame = currentFrame() + 1;
}

}  // namespace

float Input::GetAxis(std::string_view axis) {
    const auto& axes = state().axes;
    auto it = axes.find(axis);
    return it == axes.end() ? 0.0f : it->second;
}

bool Input::GetButton(std::string_view button) { return Held(Find(state().buttons, button)); }
bool Input::GetButtonDown(std::string_view button) { return WentDown(Find(state().buttons, button)); }
bool Input::GetButtonUp(std::string_view button) { return WentUp(Find(state().buttons, button)); }

void Input::SetAxis(std::string_view axis, float value) {
    auto& axes = state().axes;
    auto it = axes.find(axis);
    if (it == axes.end())
        axes.emplace(std::string(axis), value);
    else
        it->second = value;
}

void Input::PressButton(std::string_view button) { Press(FindOrAdd(state().buttons, button)); }
void Input::ReleaseButton(std::string_view button) { Release(FindOrAdd(state().buttons, button)); }

bool Input::GetKey(std::string_view key) { return Held(Find(state().keys, key)); }
bool Input::GetKeyDown(std::string_view key) { return WentDown(Find(state().keys, key)); }
bool Input::GetKeyUp(std::string_view key) { return WentUp(Find(state().keys, key)); }
void Input::PressKey(std::string_view key) { Press(FindOrAdd(state().keys, key)); }
void Input::ReleaseKey(std::string_view key) { Release(FindOrAdd(state().keys, key)); }

bool Input::GetMouseButton(int button) { return Held(Find(state().mouseButtons, button)); }
bool Input::GetMouseButtonDown(int button) { return WentDown(Find(state().mouseButtons, button)); }
bool Input::GetMouseButtonUp(int button) { return WentUp(Find(state().mouseButtons, button)); }
// Indexing adds a released ButtonState for a button number not seen before.
void Input::PressMouseButton(int button) { Press(state().mouseButtons[button]); }
void Input::ReleaseMouseButton(int button) { Release(state().mouseButtons[button]); }
glm::vec2 Input::mousePosition() { return state().mousePosition; }
void Input::setMousePosition(glm::vec2 screenPoint) { state().mousePosition = screenPoint; }

int Input::touchCount() { return static_cast<int>(state().touches.Publish(currentFrame()).size()); }

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = state().touches.Publish(currentFrame());
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Warning("Input: GetTouch was asked for a touch index that is not on the screen");
        return Touch{};
    }
    // Returned by value, so the caller's touch is unaffected when a later Publish changes the
    // list.
    return touches[static_cast<size_t>(index)];
}

void Input::TouchDown(int fingerId, glm::vec2 screenPoint) {
    state().touches.Down(fingerId, screenPoint, currentFrame() + 1);
}
void Input::TouchMove(int fingerId, glm::vec2 screenPoint) {
    state().touches.Move(fingerId, screenPoint, currentFrame() + 1);
}
void Input::TouchUp(int fingerId, glm::vec2 screenPoint) { state().touches.Up(fingerId, screenPoint, currentFrame() + 1); }
void Input::TouchCancel(int fingerId) { state().touches.Cancel(fingerId, currentFrame() + 1); }

// The stamps must go too: once frame numbers restart, an old downFrame of 8 would match the new
// frame 8 and report a press again.
void Input::Reset() { state() = InputState{}; }

}  // namespace engine

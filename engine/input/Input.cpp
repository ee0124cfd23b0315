#include "engine/input/Input.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct ButtonState {
    bool held = false;
    std::uint64_t downFrame = 0;  // the frame that sees the latest press
    std::uint64_t upFrame = 0;    // the frame that sees the latest release
};

struct InputState {
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, ButtonState, std::less<>> buttons;
};

InputState& state() {
    static InputState s;
    return s;
}

// The frame running now, or the last one to have run; 0 before the first.
std::uint64_t currentFrame() { return Engine::exists() ? Time::frameCount() : 0; }

const ButtonState* Find(std::string_view button) {
    const auto& buttons = state().buttons;
    auto it = buttons.find(button);
    return it == buttons.end() ? nullptr : &it->second;
}

ButtonState& FindOrAdd(std::string_view button) {
    auto& buttons = state().buttons;
    auto it = buttons.find(button);
    if (it == buttons.end()) it = buttons.emplace(std::string(button), ButtonState{}).first;
    return it->second;
}

}  // namespace

float Input::GetAxis(std::string_view axis) {
    const auto& axes = state().axes;
    auto it = axes.find(axis);
    return it == axes.end() ? 0.0f : it->second;
}

bool Input::GetButton(std::string_view button) {
    const ButtonState* b = Find(button);
    return b && b->held;
}

bool Input::GetButtonDown(std::string_view button) {
    const ButtonState* b = Find(button);
    return b && b->downFrame != 0 && b->downFrame == currentFrame();
}

bool Input::GetButtonUp(std::string_view button) {
    const ButtonState* b = Find(button);
    return b && b->upFrame != 0 && b->upFrame == currentFrame();
}

void Input::SetAxis(std::string_view axis, float value) {
    auto& axes = state().axes;
    auto it = axes.find(axis);
    if (it == axes.end())
        axes.emplace(std::string(axis), value);
    else
        it->second = value;
}

void Input::PressButton(std::string_view button) {
    ButtonState& b = FindOrAdd(button);
    if (b.held) return;
    b.held = true;
    b.downFrame = currentFrame() + 1;
}

void Input::ReleaseButton(std::string_view button) {
    ButtonState& b = FindOrAdd(button);
    if (!b.held) return;
    b.held = false;
    b.upFrame = currentFrame() + 1;
}

void Input::Reset() {
    state().axes.clear();
    state().buttons.clear();
}

}  // namespace engine

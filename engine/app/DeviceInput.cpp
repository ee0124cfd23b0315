/*
 * Translates SDL events into calls on Input and Pointer, turning SDL's downward y into one that
 * grows upward. Keys, buttons, touches and the right trigger are passed on as their events arrive,
 * while mouse motion and the left stick wait in members until PublishAxes turns them into axes. So
 * Handle should be given a frame's events before PublishAxes is called for that frame.
 */
#include "engine/app/DeviceInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Pointer.h"

namespace engine {
namespace {

// A motion of 25 pixels in one frame gives an axis value of 2.5; the mouse axes are not clamped.
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kStickDeadZone = 0.2f;
constexpr float kAxisFullScale = 32767.0f;

// Flips y: in a window 720 high, SDL's y of 700 becomes 20 and its 0 becomes 720.
glm::vec2 ScreenPoint(int x, int y, glm::ivec2 windowSize) {
    return {static_cast<float>(x), static_cast<float>(windowSize.y - y)};
}

// The pointer's button number of an SDL mouse button; -1 for the extra buttons.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

float StickValue(Sint16 raw) {
    // The clamp matters at one end: a raw -32768 divided by 32767 falls just below -1.
    const float value = std::clamp(static_cast<float>(raw) / kAxisFullScale, -1.0f, 1.0f);
    // Values past the dead zone are not rescaled: raw 6000 is about 0.18 and gives 0, while 8000
    // gives about 0.24 as it is.
    return std::abs(value) < kStickDeadZone ? 0.0f : value;
}

// Two keys for the same direction count once, and opposite directions held together cancel to 0.
float KeyPair(const char* positive, const char* positiveToo, const char* negative, const char* negativeToo) {
    const bool plus = Input::GetKey(positive) || Input::GetKey(positiveToo);
    const bool minus = Input::GetKey(negative) || Input::GetKey(negativeToo);
    return static_cast<float>(plus) - static_cast<float>(minus);
}

}  // namespace

DeviceInput::~DeviceInput() {
    // Closes the pads still plugged in; a removed pad was closed and dropped from the list when
    // its event came.
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
}

bool DeviceInput::Handle(const SDL_Event& event, glm::ivec2 windowSize) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats of a held key are swallowed, so Input gets one press for each time the key
            // goes down.
            if (event.key.repeat) return true;
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            // SDL gives an empty name to a key it has no name for; the event still counts as
            // handled.
            if (!name || !*name) return true;
            if (event.type == SDL_KEYDOWN)
                Input::PressKey(name);
            else
                Input::ReleaseKey(name);
            return true;
        }
        case SDL_MOUSEMOTION: {
            const glm::vec2 point = ScreenPoint(event.motion.x, event.motion.y, windowSize);
            // Summed, because several motion events can arrive within one frame.
            mouseMotion_ += glm::vec2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel));
            Input::setMousePosition(point);
            if (Pointer::isDown()) Pointer::Drag(point);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = MouseButton(event.button.button);
            if (button < 0) return true;
            const glm::vec2 point = ScreenPoint(event.button.x, event.button.y, windowSize);
            // The position is set before the button changes, so whatever reacts to the press finds
            // the mouse at the right place.
            Input::setMousePosition(point);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down)
                Input::PressMouseButton(button);
            else
                Input::ReleaseMouseButton(button);
            // Only the left button drives the UI pointer. A release is passed on only while the
            // pointer is down, so one without a matching press does nothing there.
            if (button == 0) {
                if (down)
                    Pointer::Down(point);
                else if (Pointer::isDown())
                    Pointer::Up(point);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window from the top: y 0.25 in a
            // window 720 high becomes 540.
            const glm::vec2 point{event.tfinger.x * static_cast<float>(windowSize.x),
                                  (1.0f - event.tfinger.y) * static_cast<float>(windowSize.y)};
            const int finger = static_cast<int>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN)
                Input::TouchDown(finger, point);
            else if (event.type == SDL_FINGERMOTION)
                Input::TouchMove(finger, point);
            else
                Input::TouchUp(finger, point);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleController(event);
            return true;
        default:
            return false;
    }
}

void DeviceInput::HandleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad, which is a device index; for a removed one it is an instance id,
            // hence the different lookup below.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
                controllers_.push_back(controller);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* controller) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != event.cdevice.which)
                    return false;
                // Closed inside the predicate, because erase_if drops the pointer right after and
                // nothing else here holds it.
                SDL_GameControllerClose(controller);
                return true;
            });
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The trigger goes to Input at once and without a dead zone, while the stick is stored
            // until it can be added to the keys.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                Input::SetAxis("RightTrigger", std::clamp(static_cast<float>(event.caxis.value) / kAxisFullScale,
                                                          0.0f, 1.0f));
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                leftStick_.x = StickValue(event.caxis.value);
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                leftStick_.y = -StickValue(event.caxis.value);  // SDL's stick counts down as positive
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                for (const char* button : {"Fire1", "Submit"}) {
                    if (down)
                        Input::PressButton(button);
                    else
                        Input::ReleaseButton(button);
                }
            } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                if (down)
                    Input::PressKey("Escape");
                else
                    Input::ReleaseKey("Escape");
            }
            break;
        }
        default:
            break;
    }
}

void DeviceInput::PublishAxes() {
    PublishDeviceAxes(mouseMotion_, leftStick_);
    // Only the motion is cleared. SDL reports a stick when it moves, so leftStick_ must keep its
    // value while the stick is held still.
    mouseMotion_ = glm::vec2(0.0f);
}

void PublishDeviceAxes(glm::vec2 mouseMotionPixels, glm::vec2 leftStick) {
    Input::SetAxis("Mouse X", mouseMotionPixels.x * kMouseAxisPerPixel);
    Input::SetAxis("Mouse Y", mouseMotionPixels.y * kMouseAxisPerPixel);
    // The clamp keeps keys and stick together within range: D held with the stick at 0.5 adds up
    // to 1.5 and is published as 1.
    Input::SetAxis("Horizontal", std::clamp(KeyPair("Right", "D", "Left", "A") + leftStick.x, -1.0f, 1.0f));
    Input::SetAxis("Vertical", std::clamp(KeyPair("Up", "W", "Down", "S") + leftStick.y, -1.0f, 1.0f));
}

}  // namespace engine

/*
 * Plays the game without a window: it runs frames through a FrameLoop at a chosen length and
 * imitates the player by calling Input, Pointer and the UI elements directly. Input given between
 * frames is there for the next frame to read. Buttons are found by path or by the operation they
 * call, and actions that can be refused answer with a DriverOutcome carrying the reason.
 */
#include "engine/app/HeadlessDriver.h"

#include <cmath>

#include "engine/app/DeviceInput.h"
#include "engine/app/TopCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/WebClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Why a button that exists cannot be pressed.
std::string WhyNotPressable(const Button& button) {
    const std::string what = "button " + button.gameObject().path();
    // The last reason is reached by elimination, so this should be called only for a button
    // already found not pressable.
    if (!button.gameObject().activeInHierarchy()) return what + " is inactive";
    if (!button.enabled()) return what + " is disabled";
    return what + " is not interactable";
}

glm::vec2 CanvasCenterOf(const Selectable& element) { return RectTransform::CanvasRectOf(element.gameObject()).center(); }

glm::vec2 ScreenCenterOf(const Selectable& element) {
    const Canvas* canvas = Canvas::Of(element.gameObject());
    // An element outside any canvas has no conversion to apply, so its own centre serves as the
    // screen point.
    return canvas ? canvas->CanvasToScreen(CanvasCenterOf(element)) : CanvasCenterOf(element);
}

float SaneFrameSeconds(float seconds) {
    // A bad length is replaced by the default here, whereas RunWindowFrame refuses one.
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : HeadlessDriver::kDefaultFrameSeconds;
}

}  // namespace

HeadlessDriver::HeadlessDriver(Engine& engine, float frameSeconds)
    : loop_(engine), frameSeconds_(SaneFrameSeconds(frameSeconds)) {}

void HeadlessDriver::RunFrame() {
    // Game time here runs ahead of real time, so downloads take none: whatever was
    // started has finished before the next frame looks.
    WebClient::AwaitInFlight(kLongestDownloadSeconds);
    loop_.RunFrame(frameSeconds_);
    // Keys from KeyDown last for one frame. They are released before afterFrame_ runs, so a key
    // that callback presses through KeyDown stays down for the next frame.
    for (const std::string& key : keysToRelease_) Input::ReleaseKey(key);
    keysToRelease_.clear();
    if (afterFrame_) afterFrame_();
}

void HeadlessDriver::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

DriverOutcome HeadlessDriver::RunSeconds(float seconds) {
    if (!(std::isfinite(seconds) && seconds >= 0.0f))
        return DriverOutcome::Refused("cannot let " + std::to_string(seconds) + " seconds pass");
    const double frames = static_cast<double>(seconds) / frameSeconds_;
    const double whole = std::round(frames);
    // A time that is a whole number of frames up to float rounding is that many frames.
    const double count = std::abs(frames - whole) < 1e-4 ? whole : std::ceil(frames);
    for (double i = 0; i < count; ++i) RunFrame();
    return {};
}

bool HeadlessDriver::RunUntilStopped(std::uint64_t maxFrames) {
    // The request is tested before each frame, so one already pending returns true without running
    // any, and the frame that makes a request still finishes.
    for (std::uint64_t i = 0; i < maxFrames && !loop_.stopRequested(); ++i) RunFrame();
    const bool stopped = loop_.stopRequested();
    // Cleared so that a later call can run frames again.
    loop_.ClearStopRequest();
    return stopped;
}

DriverOutcome HeadlessDriver::RunWindowFrame(float seconds) {
    if (!(std::isfinite(seconds) && seconds > 0.0f))
        return DriverOutcome::Refused("a frame cannot last " + std::to_string(seconds) + " seconds");
    // Published before the frame so that its code reads this motion; the zero vector stands for a
    // stick at rest.
    PublishDeviceAxes(mouseMotion_, glm::vec2(0.0f));
    mouseMotion_ = glm::vec2(0.0f);
    const float usualSeconds = frameSeconds_;
    // RunFrame takes its length from the member, so the usual one is swapped out and restored for
    // later frames.
    frameSeconds_ = seconds;
    RunFrame();
    frameSeconds_ = usualSeconds;
    return {};
}

DriverOutcome HeadlessDriver::FindButton(std::string_view operationOrPath, Button*& found) const {
    // On refusal found may still be set, as for a button that exists but is not pressable, so
    // callers must go by the outcome and not by the pointer.
    found = nullptr;
    if (operationOrPath.starts_with('/')) {
        GameObject* object = GameObject::Find(operationOrPath);
        if (!object) return DriverOutcome::Refused("no active object at " + std::string(operationOrPath));
        found = object->GetComponent<Button>();
        if (!found) return DriverOutcome::Refused(std::string(operationOrPath) + " is not a button");
        if (!found->IsPressable()) return DriverOutcome::Refused(WhyNotPressable(*found));
        return {};
    }
    // Where several buttons call the same operation, a pressable one is preferred. The full list
    // is fetched only to explain a failure, and the reason given is that of its first button.
    found = Button::FindPressable(operationOrPath);
    if (found) return {};
    const std::vector<Button*> all = Button::FindAll(operationOrPath);
    if (all.empty()) return DriverOutcome::Refused("no button calls '" + std::string(operationOrPath) + "'");
    return DriverOutcome::Refused(WhyNotPressable(*all.front()));
}

DriverOutcome HeadlessDriver::Press(std::string_view operationOrPath) {
    Button* button = nullptr;
    if (DriverOutcome found = FindButton(operationOrPath, button); !found) return found;
    button->Press();
    return {};
}

DriverOutcome HeadlessDriver::PointerDown(std::string_view operationOrPath) {
    Button* button = nullptr;
    if (DriverOutcome found = FindButton(operationOrPath, button); !found) return found;
    // Input takes the point in screen coordinates, while the button itself is given it in canvas
    // coordinates.
    Input::setMousePosition(ScreenCenterOf(*button));
    Input::PressMouseButton(0);
    button->PointerDown(CanvasCenterOf(*button));
    return {};
}

DriverOutcome HeadlessDriver::PointerUp(std::string_view operationOrPath) {
    Button* button = nullptr;
    if (DriverOutcome found = FindButton(operationOrPath, button); !found) return found;
    // Checked before anything is released, so a refusal leaves the mouse button as it was.
    if (!button->isPressed()) return DriverOutcome::Refused("button " + button->gameObject().path() + " is not held down");
    Input::ReleaseMouseButton(0);
    button->PointerUp(CanvasCenterOf(*button), true);
    return {};
}

DriverOutcome HeadlessDriver::DragSlider(std::string_view path, float value) {
    GameObject* object = GameObject::Find(path);
    if (!object) return DriverOutcome::Refused("no active object at " + std::string(path));
    Slider* slider = object->GetComponent<Slider>();
    if (!slider) return DriverOutcome::Refused(std::string(path) + " is not a slider");
    // Sorted, because a slider's minimum may be the larger: with 10 and 0 as its ends, a value of
    // 4 is accepted.
    const float low = std::min(slider->minValue(), slider->maxValue());
    const float high = std::max(slider->minValue(), slider->maxValue());
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(value >= low && value <= high))
        return DriverOutcome::Refused("value " + std::to_string(value) + " is outside the range of " + std::string(path));
    if (!slider->DragTo(value)) return DriverOutcome::Refused("slider " + std::string(path) + " is not interactable");
    return {};
}

void HeadlessDriver::Tap(glm::vec2 canvasPoint) {
    // Canvas points are turned into screen points through the top canvas, as in MouseEvent.
    const glm::vec2 screenPoint = TopCanvasToScreen(canvasPoint);
    Input::setMousePosition(screenPoint);
    Input::PressMouseButton(0);
    Input::ReleaseMouseButton(0);
    Pointer::Tap(screenPoint);
}

void HeadlessDriver::KeyDown(std::string_view key) {
    Input::PressKey(key);
    // Noted for release at the end of the next frame; HoldKey leaves this out, so its key stays
    // down until LetGoKey.
    keysToRelease_.emplace_back(key);
}

void HeadlessDriver::HoldKey(std::string_view key) { Input::PressKey(key); }

void HeadlessDriver::LetGoKey(std::string_view key) { Input::ReleaseKey(key); }

void HeadlessDriver::MouseEvent(PointerPhase phase, glm::vec2 canvasPoint) {
    const glm::vec2 screenPoint = TopCanvasToScreen(canvasPoint);
    switch (phase) {
        case PointerPhase::Down:
            Input::setMousePosition(screenPoint);
            Input::PressMouseButton(0);
            Pointer::Down(screenPoint);
            break;
        case PointerPhase::Move:
            // Must come before the position is overwritten, as the motion is the difference from
            // the old one. Moves from (100, 100) to (110, 100) and on to (110, 130) add up to (10,
            // 30), which RunWindowFrame publishes as axes of 1 and 3.
            mouseMotion_ += screenPoint - Input::mousePosition();
            Input::setMousePosition(screenPoint);
            if (Pointer::isDown()) Pointer::Drag(screenPoint);
            break;
        case PointerPhase::Up:
            Input::setMousePosition(screenPoint);
            Input::ReleaseMouseButton(0);
            // As with a real mouse, the UI hears of a release only while the pointer is down.
            if (Pointer::isDown()) Pointer::Up(screenPoint);
            break;
    }
}

}  // namespace engine

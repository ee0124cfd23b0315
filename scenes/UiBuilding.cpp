/*
 * Assembles canvas elements from engine components, so that scenes can lay out their UI in a line
 * or two per element. Canvas makes a root object, and the other builders hang a child under the
 * parent they are given. All of those but Panel go through one placing helper, then add and set up
 * their own components. The returned references let the caller adjust the element or attach
 * handlers.
 */
#include "scenes/UiBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace uibuild {
namespace {

constexpr glm::vec4 kButtonColor{0.16f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 kTrackColor{0.2f, 0.2f, 0.25f, 0.9f};

// Shared first step of the placed builders: the RectTransform is added and set here, so callers
// add only what the element shows or does.
engine::GameObject& Placed(engine::Transform& parent, const std::string& name, const Place& place) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(place.anchor);
    rect.SetSize(place.size);
    rect.setAnchoredPosition(place.offset);
    return object;
}

}  // namespace

engine::GameObject& Canvas(const std::string& name, int sortOrder) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<engine::Canvas>().setSortOrder(sortOrder);
    return object;
}

engine::GameObject& Panel(engine::Transform& parent, const std::string& name, bool active, glm::vec4 backdrop) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with no extra size make the rect equal to its parent's: under a
    // 1280 by 720 parent the panel is 1280 by 720, and it follows the parent's size.
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    // An alpha of exactly 0 adds no Image at all, which leaves the caller free to add its own.
    if (backdrop.a > 0.0f) object.AddComponent<engine::Image>().setColor(backdrop);
    object.SetActive(active);
    return object;
}

engine::GameObject& Element(engine::Transform& parent, const std::string& name, const Place& place) {
    return Placed(parent, name, place);
}

engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text, const Place& place,
                    int fontSize) {
    auto& label = Placed(parent, name, place).AddComponent<engine::Text>();
    label.setText(text);
    label.setFontSize(fontSize);
    label.setAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

engine::Image& Picture(engine::Transform& parent, const std::string& name, const Place& place, glm::vec4 color) {
    auto& image = Placed(parent, name, place).AddComponent<engine::Image>();
    image.setColor(color);
    return image;
}

engine::Button& Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                       const Place& place, const std::string& operation, std::function<void()> call) {
    engine::GameObject& object = Placed(parent, name, place);
    object.AddComponent<engine::Image>().setColor(kButtonColor);
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener(operation, std::move(call));
    // The caption is a child centred on the button with the button's own size, so a 200 by 60
    // button has a 200 by 60 text area.
    Label(object.transform(), "Text", caption, {{0.5f, 0.5f}, place.size}, 26);
    return button;
}

engine::Slider& Slider(engine::Transform& parent, const std::string& name, const Place& place, float min,
                       float max) {
    engine::GameObject& object = Placed(parent, name, place);
    // Only the track is drawn by this builder; a fill or a handle is up to the caller, as is
    // listening for changes.
    object.AddComponent<engine::Image>().setColor(kTrackColor);
    auto& slider = object.AddComponent<engine::Slider>();
    slider.setMinValue(min);
    slider.setMaxValue(max);
    return slider;
}

}  // namespace uibuild

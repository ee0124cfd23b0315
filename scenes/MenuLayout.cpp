/*
 * Builds menu objects out of engine components and hands back references, so callers can go on
 * adjusting what they get. Positioned widgets are layered: a button starts as a picture, a picture
 * or label starts as a plain rectangle, and each layer adds its component to the same object.
 * Canvas, full-screen panels and the sound object are created directly, without that chain. Clicks
 * are listeners registered under a text name, and one button can carry several.
 */
#include "scenes/MenuLayout.h"

#include <memory>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/SoundController.h"

namespace menulayout {

engine::SpritePtr MakeSprite(std::string name, glm::vec2 size) {
    // The sprite is shared and const, so several images can hold it and none can change it through
    // the pointer.
    return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name), size});
}

engine::GameObject& MakeCanvas() {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    return canvas;
}

engine::GameObject& Element(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f});
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return object;
}

engine::GameObject& FullScreen(const std::string& name, engine::Transform& parent) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({1.0f, 1.0f});
    // With the anchors on opposite corners, the size delta is added to the parent's size, so zero
    // means an exact fit: a 1280 x 720 parent gives a 1280 x 720 panel.
    rect.setSizeDelta({0.0f, 0.0f});
    return object;
}

engine::Text& Label(const std::string& name, engine::Transform& parent, glm::vec2 at, std::string text,
                    int fontSize) {
    // The box is fixed at 360 x 48 whatever the text or font size; centred at x = 640 it spans 460
    // to 820.
    auto& label = Element(name, parent, at, {360.0f, 48.0f}).AddComponent<engine::Text>();
    label.setText(std::move(text));
    label.setFontSize(fontSize);
    label.setAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

engine::Image& Picture(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size,
                       engine::SpritePtr sprite) {
    auto& image = Element(name, parent, at, size).AddComponent<engine::Image>();
    image.setSprite(std::move(sprite));
    return image;
}

engine::Button& ButtonAt(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size,
                         const std::string& operation, std::function<void()> call) {
    engine::Image& face = Picture(name, parent, at, size, MakeSprite(name, size));
    // The button joins the image's own object, so both share one rectangle.
    auto& button = face.gameObject().AddComponent<engine::Button>();
    button.onClick.AddListener(operation, std::move(call));
    return button;
}

void AlsoSetsActive(engine::Button& button, engine::GameObject& panel, bool active) {
    // The panel's name is read once, here, so renaming it later leaves the listener's name
    // unchanged. The click itself follows the object through a Ref and does nothing once the panel
    // is gone.
    button.onClick.AddListener(panel.name() + (active ? ".SetActive(true)" : ".SetActive(false)"),
                               [target = engine::Ref<engine::GameObject>(panel), active] {
                                   if (target) target->SetActive(active);
                               });
}

SoundController& MakeSoundController() {
    engine::GameObject& object = engine::GameObject::Create("SoundController");
    object.AddComponent<engine::AudioSource>().setPlayOnAwake(false);
    auto& sound = object.AddComponent<SoundController>();
    const auto clip = [](const char* name, float seconds) { return std::make_shared<engine::AudioClip>(name, seconds); };
    // Clips are assigned after the component is added, so code running during AddComponent can't
    // see them yet.
    sound.menu_music_clip = clip("menu_music_clip", 60.0f);
    sound.ingame_music_clip = clip("ingame_music_clip", 90.0f);
    sound.btn_sound_clip = clip("btn_sound_clip", 0.2f);
    sound.In_Game_Siren = clip("In_Game_Siren", 4.0f);
    sound.level_complete = clip("level_complete", 5.0f);
    sound.game_over = clip("game_over", 4.0f);
    sound.Excited_Sound = clip("Excited_Sound", 1.5f);
    sound.Fear_Sound = clip("Fear_Sound", 1.5f);
    sound.timerCounter = clip("timerCounter", 0.5f);
    sound.finalTimeCounter = clip("finalTimeCounter", 0.8f);
    sound.carCrash = clip("carCrash", 1.5f);
    sound.starsCollect = clip("starsCollect", 0.6f);
    return sound;
}

}  // namespace menulayout

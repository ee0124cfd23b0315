#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

class SoundController;

// The settings panel: the music and sound switches and the choice of vehicle control
// ("tilt" or "buttons"), shown as they are stored each time the panel starts.
class OptionsUIController : public engine::Component {
public:
    engine::SpritePtr btnOn_Img;
    engine::SpritePtr btnOff_Img;
    engine::Ref<engine::Image> music_Img;
    engine::Ref<engine::Image> sound_Img;
    engine::Ref<SoundController> soundController;
    engine::SpritePtr checkboxOn;
    engine::SpritePtr checkboxOff;
    engine::Ref<engine::Image> tilt_Img;
    engine::Ref<engine::Image> button_Img;

    void setBtns();
    void VehicleControlsUpdateUI();
    void MusicClicked();
    void SoundClicked();
    void CheckBoxClicked(const std::string& val);
    void BackPressed();

protected:
    void Start() override;

private:
    void ShowSwitch(const engine::Ref<engine::Image>& image, bool on) const;
    void TickControl(bool tilt) const;
};

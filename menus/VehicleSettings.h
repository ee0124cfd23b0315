#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SoundController;

// A one-question panel: which vehicle control the player wants; it closes once answered.
class VehicleSettings : public engine::Component {
public:
    engine::Ref<SoundController> soundController;

    void ControlSelection(const std::string& val);

protected:
    void Start() override;
};

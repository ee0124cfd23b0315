#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/SoundController.h"
#include "play/UIManager.h"
#include "progress/RideCounters.h"
#include "progress/SelectionValues.h"
#include "tests/support/EngineFixture.h"

namespace playtest {

// A fresh game for each test: a store in memory, the process-wide values as at a fresh
// start, a silent sound backend, and helpers that lay out the gameplay HUD and the audio
// controller the way the scene does.
class GameplayFixture : public testsupport::EngineFixture {
protected:
    GameplayFixture() {
        engine::Prefs::Use(store);
        SelectionValues::ResetForGameStart();
        RideCounters::ResetForGameStart();
        SoundController::ResetForGameStart();
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        audio = backend.get();
        engine::AudioBackend::install(std::move(backend));
        engine::AudioListener::setVolume(1.0f);
        engine::AudioListener::setPause(false);
    }

    // Every clip of the controller named after its field.
    SoundController& MakeSoundController(const std::string& name = "SoundController") {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.AddComponent<engine::AudioSource>();
        SoundController& sound = object.AddComponent<SoundController>();
        const auto clip = [](const char* clipName) { return std::make_shared<engine::AudioClip>(clipName, 2.0f); };
        sound.menu_music_clip = clip("menu_music_clip");
        sound.ingame_music_clip = clip("ingame_music_clip");
        sound.btn_sound_clip = clip("btn_sound_clip");
        sound.In_Game_Siren = clip("In_Game_Siren");
        sound.level_complete = clip("level_complete");
        sound.game_over = clip("game_over");
        sound.Excited_Sound = clip("Excited_Sound");
        sound.Fear_Sound = clip("Fear_Sound");
        sound.timerCounter = clip("timerCounter");
        sound.finalTimeCounter = clip("finalTimeCounter");
        sound.carCrash = clip("carCrash");
        sound.starsCollect = clip("starsCollect");
        return sound;
    }

    // The HUD with every panel it shows or hides, each an object named after its field;
    // the panels start hidden, the controls shown.
    UIManager& MakeHud() {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        engine::GameObject& object = engine::GameObject::Create("UIManager", &canvas.transform());
        UIManager& hud = object.AddComponent<UIManager>();
        const auto panel = [&](const char* name, bool active) {
            engine::GameObject& child = engine::GameObject::Create(name, &canvas.transform());
            child.SetActive(active);
            return engine::Ref<engine::GameObject>(child);
        };
        hud.canvas = canvas;
        hud.vehicleContrlsPanel = panel("vehicleContrlsPanel", false);
        hud.Tip1 = panel("Tip1", false);
        hud.Tip2 = panel("Tip2", false);
        hud.pausePanel = panel("pausePanel", false);
        hud.gameOverPanel = panel("gameOverPanel", false);
        hud.levelClearPanel = panel("levelClearPanel", false);
        hud.BtnsPanel = panel("BtnsPanel", true);
        hud.Scoree = panel("Scoree", false);
        hud.Scoree_negitive = panel("Scoree_negitive", false);
        hud.StartTimer = panel("StartTimer", true)->AddComponent<engine::Text>();
        hud.StatepanelExcited = panel("StatepanelExcited", true)->AddComponent<engine::Image>();
        hud.StatepanelFear = panel("StatepanelFear", true)->AddComponent<engine::Image>();
        return hud;
    }

    static bool IsShown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

    // The clips of the one-shots played since the previous call.
    std::vector<std::string> TakeEffects() {
        std::vector<std::string> clips;
        for (const auto& shot : audio->TakeOneShots()) clips.push_back(shot.clip);
        return clips;
    }

    engine::SettingsStore store;
    engine::SilentAudioBackend* audio = nullptr;
};

}  // namespace playtest

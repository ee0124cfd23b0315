/*
 * Switches on the chosen level's object, keeps its Level component as the current level, and sets
 * the sky some levels start with. setInitialSkybox goes by levelNo, so CheckLevelToEnable must
 * have run before it.
 */
#include "play/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "play/AdsManagerPort.h"
#include "play/Level.h"
#include "progress/SelectionValues.h"

void LevelManager::CheckLevelToEnable() {
    const int mode = SelectionValues::SelectedMissionMode;
    // Mode 2 with level 3 gives 3 + 10 = 13, entry 12 of the list. With a mode outside 1 to 3,
    // levelNo keeps its value.
    if (mode >= 1 && mode <= 3) levelNo = SelectionValues::SelectedLevel + (mode - 1) * 10;
    const int index = levelNo - 1;
    if (index < 0 || index >= static_cast<int>(LevelList.size()) || !LevelList[index]) {
        engine::Log::Error("No level object for level " + std::to_string(levelNo) + " (the scene holds " +
                               std::to_string(LevelList.size()) + ")",
                           &gameObject());
        return;
    }
    engine::GameObject& level = *LevelList[index];
    level.SetActive(true);
    currlevel = level.GetComponent<Level>();
}

void LevelManager::Start() {
    if (AdsManagerPort* ads = AdsManagerPort::Instance) {
        ads->HideBanner();
        ads->ShowBanner();
    }
    setInitialSkybox();
}

void LevelManager::setInitialSkybox() {
    const int sky = InitialSkyboxIndex(levelNo);
    // An index of -1, a short list or an empty entry leaves the current sky alone.
    if (sky >= 0 && sky < static_cast<int>(skybox.size()) && skybox[sky]) engine::RenderSettings::setSkybox(skybox[sky]);
}

int LevelManager::InitialSkyboxIndex(int levelNo) {
    switch (levelNo) {
        case 1:
        case 5:
        case 9: return 0;
        case 3:
        case 7: return 1;
        default: return -1;
    }
}

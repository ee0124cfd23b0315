/*
 * Counts the level's time down by frame time and asks the HUD for game over at zero.
 */
#include "play/Level.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "play/UIManager.h"

void Level::Start() { uimanager = UIManager::Find(); }

void Level::Update() {
    if (time > 0.0f) {
        // Whole seconds, halves to the even neighbour: 99.5 shows 100, 98.5 shows 98.
        if (TimeText) TimeText->setText(std::to_string(static_cast<long>(std::nearbyint(time))));
        time -= engine::Time::deltaTime();
    }
    // Tested after the subtraction, so the frame that uses up the time also reports it.
    if (time <= 0.0f) {
        if (UIManager* hud = UIManager::Find()) hud->ShowGameOver();
    }
}

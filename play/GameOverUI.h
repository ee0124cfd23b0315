#pragma once

#include "play/BaseUI.h"

// The game-over panel: shown, it freezes the game; when the ads manager exists it lets
// the game run on behind its interstitial.
class GameOverUI : public BaseUI {
protected:
    void Start() override;
};

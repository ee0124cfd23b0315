#include "play/UIManager.h"

void UIManager::ResetForGameStart() {
    ex = 0;
    fr = 0;
    isPause = false;
    isPlayerDieOnce = false;
}

/*
 * Sends the "Fail" level event on start, with or without an ads manager.
 */
#include "play/GameOverUI.h"

#include "engine/core/Time.h"
#include "play/AdsManagerPort.h"

void GameOverUI::Start() {
    if (AdsManagerPort* ads = AdsManagerPort::Instance) {
        engine::Time::setTimeScale(1.0f);
        ads->ShowInterstitial(false);
    }
    SendLevelEvents("Fail");
}

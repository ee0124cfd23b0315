/*
 * Starts a background scene load, holds back its activation, and lets Update follow its progress
 * each frame. Update feeds the bar and the text, asks for the ad past half-way and finally
 * releases the scene; until a load has been started it does nothing.
 */
#include "menus/Loading.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/AdsManagerPort.h"

bool Loading::IsGameplayScene(std::string_view sceneName) {
    constexpr std::string_view kGameplay = "gameplay";
    // The lengths must match first, because std::equal reads as many characters from kGameplay as
    // sceneName has.
    return sceneName.size() == kGameplay.size() &&
           std::equal(sceneName.begin(), sceneName.end(), kGameplay.begin(),
                      [](char c, char wanted) { return std::tolower(static_cast<unsigned char>(c)) == wanted; });
}

std::string Loading::PercentageText(float progress) {
    const float percent = progress * 100.0f;
    const double rounded = std::nearbyint(static_cast<double>(percent) * 100.0) / 100.0;
    char digits[32];
    // to_chars writes the shortest form, so 0.9 gives "90 %" without trailing zeros. Adding 0.0
    // turns a negative zero into plain 0, which would otherwise print as "-0".
    const auto end = std::to_chars(digits, digits + sizeof digits, rounded + 0.0).ptr;
    return std::string(digits, end) + " %";
}

void Loading::LoadScene(const std::string& SceneName) {
    asynchOperation = engine::SceneManager::LoadSceneAsync(SceneName);
    asynchOperation->allowSceneActivation = false;
    ShowAds = IsGameplayScene(SceneName);
}

void Loading::LoadScene(int SceneIndex) {
    const std::string name = engine::SceneManager::SceneNameAt(SceneIndex);
    if (name.empty()) {
        engine::Log::Error("Loading: no scene has the build index " + std::to_string(SceneIndex), this);
        return;
    }
    LoadScene(name);
}

void Loading::Update() {
    if (!asynchOperation) return;
    const float progress = asynchOperation->progress();
    if (LoadingFiller) LoadingFiller->setFillAmount(progress);
    if (progress > 0.5f && ShowAds) {
        if (AdsManagerPort* ads = AdsManagerPort::Instance) ads->ShowInterstitial(false);
        // Cleared even when there is no ads manager, so the request is tried once per load and not
        // on every later frame.
        ShowAds = false;
    }
    if (progress == 0.9f) asynchOperation->allowSceneActivation = true;
    if (LoadingPercentage) LoadingPercentage->setText(PercentageText(progress));
}

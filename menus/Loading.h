#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}  // namespace engine

// A scene loader with a bar and a percentage ("45.5 %"): the scene loads in the background
// and the switch waits until the load has reached 0.9. A load of the gameplay scene asks
// for one interstitial once it is past half-way.
class Loading : public engine::Component {
public:
    std::shared_ptr<engine::AsyncOperation> asynchOperation;
    engine::Ref<engine::Text> LoadingPercentage;
    engine::Ref<engine::Image> LoadingFiller;
    bool ShowAds = false;

    void LoadScene(const std::string& SceneName);
    // The same for the scene with that build index; a number that names no scene loads
    // nothing, with an error in the log.
    void LoadScene(int SceneIndex);

    // progress × 100, rounded to two decimals (ties to even), then " %": "90 %", "45.5 %".
    static std::string PercentageText(float progress);
    // Whether a scene name names the gameplay scene, in whatever case it is written.
    static bool IsGameplayScene(std::string_view sceneName);

protected:
    void Update() override;
};

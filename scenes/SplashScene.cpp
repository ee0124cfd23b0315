#include "scenes/SplashScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TransformTweens.h"
#include "menus/AlphaFade.h"
#include "menus/splash.h"
#include "scenes/MenuLayout.h"

using namespace menulayout;

void BuildSplashScene(engine::Scene& /*scene*/) {
    MakeSoundController();
    engine::GameObject& canvas = MakeCanvas();

    engine::Image& picture = Picture("scaler", canvas.transform(), {640.0f, 360.0f}, {640.0f, 360.0f},
                                     MakeSprite("SplashPicture", {640.0f, 360.0f}));
    auto& scaler = picture.gameObject().AddComponent<engine::TweenScale>();
    scaler.from = glm::vec3(0.8f);
    scaler.to = glm::vec3(1.2f);
    scaler.setDuration(5.0f);
    scaler.setEnabled(false);

    // Two covers: the first starts black and clears, the second starts clear and closes.
    const auto cover = [&](const char* name, float alpha) -> engine::GameObject& {
        engine::GameObject& object = FullScreen(name, canvas.transform());
        object.AddComponent<engine::Image>().setColor({0.0f, 0.0f, 0.0f, alpha});
        return object;
    };
    auto& fadeOut = cover("fadeOut", 1.0f).AddComponent<FadeOutController>();
    fadeOut.setEnabled(false);
    auto& fadeIn = cover("fadeIn", 0.0f).AddComponent<FadeInController>();
    fadeIn.setEnabled(false);

    auto& sequence = engine::GameObject::Create("splash").AddComponent<splash>();
    sequence.fadeOut = fadeOut;
    sequence.fadeIn = fadeIn;
    sequence.scaler = scaler;
}

/*
 * Builds the splash's audio, ads and picture objects in code, then hands the moving parts to one
 * sequencing component. The scale tween and both fade controllers are added switched off, so none
 * of them runs until something enables it. The sequence gets its references last, once everything
 * it points to exists.
 */
#include "scenes/SplashScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TransformTweens.h"
#include "menus/AlphaFade.h"
#include "menus/splash.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/MenuWiring.h"
#include "scenes/MoreGamesViews.h"
#include "scenes/SceneAudio.h"
#include "scenes/UiBuilding.h"

using menuwiring::At;

void BuildSplashScene(engine::Scene& /*scene*/) {
    AddSoundController();
    AddAdsManager();
    moregames::AddMoreGameData();
    engine::GameObject& canvas = uibuild::Canvas("Canvas");

    engine::Image& picture =
        uibuild::Picture(canvas.transform(), "scaler", At({640.0f, 360.0f}, {640.0f, 360.0f}), glm::vec4(1.0f));
    picture.setSprite(menuwiring::MakeSprite("SplashPicture", {640.0f, 360.0f}));
    auto& scaler = picture.gameObject().AddComponent<engine::TweenScale>();
    // The picture grows about its own size: a width of 640 units runs from 512 to 768 over the
    // five seconds.
    scaler.from = glm::vec3(0.8f);
    scaler.to = glm::vec3(1.2f);
    scaler.setDuration(5.0f);
    scaler.setEnabled(false);

    // Two covers: the first starts black and clears, the second starts clear and closes.
    const auto cover = [&](const char* name, float alpha) -> engine::GameObject& {
        engine::GameObject& object = uibuild::Panel(canvas.transform(), name, true);
        // Panel gets no backdrop colour here and so adds no Image; this one carries the black at
        // the cover's starting alpha.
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

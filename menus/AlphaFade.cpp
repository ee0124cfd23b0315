/*
 * Runs the fade as a routine, started by OnEnable, that steps the image's alpha once a frame.
 */
#include "menus/AlphaFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Image.h"

void AlphaFade::OnEnable() {
    // Must come before the routine, which takes its first alpha from the image.
    PrepareStart();
    StartRoutine(Fade());
}

engine::Routine AlphaFade::Fade() {
    auto* image = GetComponent<engine::Image>();
    if (!image) co_return;
    while (true) {
        glm::vec4 color = image->color();
        // Exact comparison is enough, because MoveTowards stops on the target itself.
        if (color.a == target_) {
            setEnabled(false);
            co_return;
        }
        color.a = engine::math::MoveTowards(color.a, target_, rate_ * engine::Time::deltaTime());
        image->setColor(color);
        co_await engine::NextFrame();
    }
}

void FadeOutController::PrepareStart() {
    if (auto* image = GetComponent<engine::Image>()) image->setColor({0.0f, 0.0f, 0.0f, 1.0f});
}

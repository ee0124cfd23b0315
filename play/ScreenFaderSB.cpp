/*
 * Fades a screen image by stepping its alpha once a frame while a flag is set. Each fade clears
 * its own flag at its limit, or at once without an image.
 */
#include "play/ScreenFaderSB.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void ScreenFaderSB::Update() {
    if (IsFadeIn) FadeIn();
    if (IsFadeOut) FadeOut();
}

// The fixed 0.01 moves the fade on even in frames that last no time.
void ScreenFaderSB::Step(float direction) {
    if (!FaderImage) return;
    glm::vec4 color = FaderImage->color();
    // At speed 1 and 0.02 seconds a frame, a step is 0.03.
    color.a += direction * (0.01f + speed * engine::Time::deltaTime());
    FaderImage->setColor(color);
}

void ScreenFaderSB::FadeIn() {
    IsFadeIn = true;
    Step(1.0f);
    if (!FaderImage || FaderImage->color().a >= 1.0f) IsFadeIn = false;
}

void ScreenFaderSB::FadeOut() {
    IsFadeOut = true;
    Step(-1.0f);
    if (!FaderImage || FaderImage->color().a <= 0.0f) IsFadeOut = false;
}

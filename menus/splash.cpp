/*
 * Plays the splash as one routine that is suspended at each wait and ends by loading the main
 * menu; effects left unset are skipped.
 */
#include "menus/splash.h"

#include "engine/core/SceneManager.h"

engine::Routine splash::Sequence() {
    co_await engine::WaitForSeconds(1.0f);
    if (fadeOut) fadeOut->setEnabled(true);
    if (scaler) scaler->setEnabled(true);
    co_await engine::WaitForSeconds(3.0f);
    if (fadeIn) fadeIn->setEnabled(true);
    co_await engine::WaitForSeconds(2.0f);
    engine::SceneManager::LoadScene("MainMenu");
}

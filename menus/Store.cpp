/*
 * Plays the entrance tween at start, and closes the pop-up by destroying or hiding it according to
 * the active scene's name.
 */
#include "menus/Store.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

void Store::Start() {
    if (!tweenPos) return;
    tweenPos->setEnabled(true);
    // Without the rewind the slide would go on from wherever the tween stood.
    tweenPos->ResetToBeginning();
    tweenPos->PlayForward();
}

void Store::BackBtnClicked() {
    if (engine::SceneManager::GetActiveScene().name() == "MainMenu")
        engine::GameObject::Destroy(gameObject());
    else
        gameObject().SetActive(false);
}

void Store::Back_BtnClicked() { gameObject().SetActive(false); }

/*
 * Owns one run of the game at a time: the engine, its physics world and, for headless runs, a
 * driver. Start and Launch share Begin, which ends any earlier run, builds the engine, registers
 * the scenes and asks for the first one; Start then adds the driver and runs the launch frames.
 * Stop tears this down and resets the process-wide values, and returns at once when there is no
 * engine.
 */
#include "scenes/GameSession.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "play/BaseUI.h"
#include "play/ScreenFaderSB.h"
#include "play/SoundController.h"
#include "progress/RideCounters.h"
#include "progress/SelectionValues.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "services/AdsManager.h"

namespace {

// What every run of the game starts with, whatever the one before left.
void ForgetProcessValues() {
    SelectionValues::ResetForGameStart();
    RideCounters::ResetForGameStart();
    SoundController::ResetForGameStart();
    AdsManager::ResetForGameStart();
    BaseUI::show = false;
    ScreenFaderSB::SF_Instance = nullptr;
}

}  // namespace

GameSession::GameSession(const LevelLibrary& levels) : levels_(levels) {}

GameSession::~GameSession() { Stop(); }

void GameSession::RegisterScenes() {
    engine::SceneManager::Register(std::string(kFirstScene), BuildSplashScene);
    engine::SceneManager::Register("MainMenu", BuildMainMenuScene);
    engine::SceneManager::Register(kGamePlayScene, [this](engine::Scene& scene) {
        BuildGamePlayScene(levels_);
        if (gamePlayAddition_) gamePlayAddition_(scene);
    });
}

bool GameSession::Begin(std::string_view scene, std::string& why) {
    Stop();
    engine_ = std::make_unique<engine::Engine>();
    physics_ = std::make_unique<engine::PhysicsWorld>();
    physics_->AttachTo(*engine_);
    RegisterScenes();
    const std::string_view first = scene.empty() ? kFirstScene : scene;
    if (!engine::SceneManager::IsRegistered(first)) {
        why = "the game has no scene named '" + std::string(first) + "'";
        // Drops the engine just built, so running() is false after a refused name.
        Stop();
        return false;
    }
    engine::Application::ClearQuitRequest();
    engine::Application::ForgetOpenedUrls();
    quitRequested_ = false;
    engine::Application::setQuitHandler([this] { quitRequested_ = true; });
    engine::SceneManager::LoadScene(first);
    return true;
}

bool GameSession::Launch(std::string_view scene) {
    std::string why;
    return Begin(scene, why);
}

bool GameSession::Start(std::string_view scene, std::string& why) {
    if (!Begin(scene, why)) return false;
    driver_ = std::make_unique<engine::HeadlessDriver>(*engine_);
    // The driver gets the callback as it is now; a later setAfterFrame reaches the next Start
    // only.
    driver_->setAfterFrame(afterFrame_);
    // The load happens at the end of the first frame; the scene starts in the next.
    driver_->RunFrames(engine::HeadlessDriver::kLaunchFrames);
    return true;
}

void GameSession::Stop() {
    if (!engine_) return;
    // The handler captures this session, so it must not stay installed after the run.
    engine::Application::setQuitHandler(nullptr);
    // Quit comes while the physics world and driver still exist, for components that react to it;
    // the engine they were built on goes last.
    engine_->Quit();
    driver_.reset();
    physics_.reset();
    engine_.reset();
    ForgetProcessValues();
}

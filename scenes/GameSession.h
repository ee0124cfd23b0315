#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "scenes/LevelLibrary.h"

namespace engine {
class Engine;
class HeadlessDriver;
class PhysicsWorld;
class Scene;
}  // namespace engine

// One run of the game in this process: its engine, physics world and scenes, started at a
// scene and stopped the way a player quits. The settings store outlives it, so a restart
// keeps the player's progress while every process-wide value starts afresh.
class GameSession {
public:
    explicit GameSession(const LevelLibrary& levels);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Launches the game at the scene named (its first scene when empty) under the headless
    // driver, and runs it until the scene has started; false, with the reason, when there
    // is no such scene.
    bool Start(std::string_view scene, std::string& why);
    // Launches the game at the scene named (its first scene when empty) for a frame loop of
    // the caller's (a window's); the scene loads at the end of the first frame. False, with
    // nothing launched, when there is no such scene.
    bool Launch(std::string_view scene = {});
    engine::Engine& engine() const { return *engine_; }
    // Quits as a player would (every component hears the application quit) and forgets
    // the process-wide values of the run.
    void Stop();
    bool running() const { return engine_ != nullptr; }
    // The game asked to end itself (the quit dialog's Yes); the caller stops it between frames.
    bool quitRequested() const { return quitRequested_; }

    engine::HeadlessDriver* driver() const { return driver_.get(); }
    // Runs after every frame of the headless drivers this session starts, from now on.
    void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

    // Runs each time the gameplay scene has been laid out, before any of it wakes (to put
    // a recorder beside the cart, say); kept across starts.
    void setGamePlayAddition(std::function<void(engine::Scene&)> addition) { gamePlayAddition_ = std::move(addition); }

    // The scene a launch without a name starts at.
    static constexpr std::string_view kFirstScene = "Splash";

private:
    void RegisterScenes();
    // A fresh engine with its physics world and the game's scenes; false when `scene` is
    // none of them.
    bool Begin(std::string_view scene, std::string& why);

    const LevelLibrary& levels_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::function<void()> afterFrame_;
    bool quitRequested_ = false;
    std::function<void(engine::Scene&)> gamePlayAddition_;
};

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Builds the objects of a scene; it runs with activation held, so every Awake and
// OnEnable happens after the whole scene exists.
using SceneBuilder = std::function<void(Scene&)>;

// A background scene load: progress runs to 0.9 while the scene is built and holds
// there until allowSceneActivation is set; the switch then happens at the end of a
// frame and progress becomes 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool built_ = false;
};

class SceneManager {
public:
    // Scenes get build indices in registration order.
    static void Register(std::string name, SceneBuilder builder);
    static int sceneCountInBuildSettings();

    // Loads happen at the end of the current frame and replace every loaded scene
    // except the one holding objects kept across loads.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // The name of the scene with that build index; empty when there is none.
    static std::string SceneNameAt(int buildIndex);
    static void ReloadActiveScene();

    static Scene& GetActiveScene();
    static bool IsRegistered(std::string_view name);

    // Used by the engine's frame loop.
    struct State;
    static void ProcessEndOfFrame(State& state);
};

}  // namespace engine

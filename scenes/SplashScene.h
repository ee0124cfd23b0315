#pragma once

namespace engine {
class Scene;
}

// "Splash": the game's picture under a cover that fades out as the picture grows, fades in
// again, and gives way to the main menu after six seconds. The game's audio controller is
// first created here.
void BuildSplashScene(engine::Scene& scene);

#pragma once

class LevelLibrary;

// The name the end screens and the loading panel know the gameplay scene by.
inline constexpr const char* kGamePlayScene = "GamePlay";

// Lays out the gameplay scene: the audio controller, the intro story with its skip button
// and fader, and the gameplay group (the level manager with its thirty levels, the speed
// control with the ten courses of the chosen mode, the cart on the chosen level's course
// with its riders and the camera that follows it, the HUD with its end panels).
void BuildGamePlayScene(const LevelLibrary& levels);

#pragma once

class SoundController;

// The game's one audio controller with a clip named after each of its fields, on an object
// "SoundController". Every scene holds one, so the game can start in any of them; a copy in
// a later scene removes itself.
SoundController& AddSoundController();

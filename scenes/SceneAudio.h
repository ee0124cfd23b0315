#pragma once

class SoundController;

// The game's one audio controller with its synthesised clips (each named after its field), on an object
// "SoundController". Every scene holds one, so the game can start in any of them; a copy in
// a later scene removes itself.
SoundController& AddSoundController();

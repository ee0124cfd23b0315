#pragma once

namespace engine {

// Installs the backend of a windowed run: the sound device through OpenAL, or, when
// there is none, the silent backend, saying so once in the log. Returns whether the
// game has sound.
bool InstallDeviceAudio();

}  // namespace engine

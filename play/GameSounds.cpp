/*
 * Synthesises the game's sound clips from notes instead of loading them. Each recipe adds its
 * notes to a Synth of a fixed length, normalises the mix and takes it out as a one-shot clip or as
 * a loop. Make finds a recipe by the name of a controller field and runs it, and GiveClipsTo fills
 * the controller through Make, one field at a time. CartRolling stands outside that table and is
 * asked for directly. Nothing is cached, so every request renders its clip again.
 */
#include "play/GameSounds.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/Synth.h"
#include "play/SoundController.h"

namespace {

using engine::AudioClipPtr;
using engine::Synth;
using Wave = Synth::Wave;

// Seconds a loop's synth runs past the loop's own length. TakeLoop must be given the same figure
// the synth was lengthened by, or the loop comes out at the wrong length.
constexpr float kLoopCrossfade = 0.05f;
// Every recipe but CartRolling is normalised to this peak, so the amplitudes of notes matter only
// relative to the others in the same clip.
constexpr float kPeak = 0.9f;

// Equal temperament from the MIDI note number (69 is the A at 440 Hz).
float Hz(int midiNote) { return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f); }

using Chord = std::array<int, 3>;

// Four bars of a chord each: a soft pad, the root in the bass and an arpeggio over it,
// written one beat (or half-beat) at a time. The synth is a crossfade longer than the
// loop so the last notes ring on into its beginning.
AudioClipPtr ChordLoop(std::string name, float seconds, const std::array<Chord, 4>& chords, Wave lead, int stepsPerBar) {
    Synth synth(seconds + kLoopCrossfade);
    // The menu loop has 8 s / 4 = 2 s a bar and 2 / 8 = 0.25 s a step; the in-game loop has 1.6 s
    // a bar and 0.1 s a step.
    const float bar = seconds / 4.0f;
    const float step = bar / static_cast<float>(stepsPerBar);
    for (size_t b = 0; b < chords.size(); ++b) {
        const float barStart = bar * static_cast<float>(b);
        for (int note : chords[b])
            synth.AddNote({.start = barStart, .duration = bar, .hz = Hz(note), .amplitude = 0.12f,
                           .wave = Wave::Triangle, .attack = 0.08f, .release = 0.2f});
        // The chord's first note must be its root, since it is the one repeated an octave down: 60
        // gives a bass of 48.
        synth.AddNote({.start = barStart, .duration = bar, .hz = Hz(chords[b][0] - 12), .amplitude = 0.3f,
                       .wave = Wave::Sine, .attack = 0.01f, .release = 0.3f});
        for (int s = 0; s < stepsPerBar; ++s) {
            // Three steps an octave above the chord, then three steps two octaves above. For 60,
            // 64, 67 the steps play 72, 76, 79, 84, 88, 91 and start over; with eight steps the
            // bar breaks off after a second 72, 76, and the next bar begins again at step 0.
            const int octave = (s / 3) % 2 == 0 ? 12 : 24;
            synth.AddNote({.start = barStart + step * static_cast<float>(s), .duration = step * 0.9f,
                           .hz = Hz(chords[b][static_cast<size_t>(s) % 3] + octave), .amplitude = 0.18f, .wave = lead,
                           .attack = 0.004f, .release = step * 0.6f});
        }
    }
    synth.Normalize(kPeak);
    return synth.TakeLoop(std::move(name), kLoopCrossfade);
}

// A MIDI note with its start and duration in seconds, counted from the beginning of the clip.
// Tones may overlap, as they do in StarChime.
struct Tone {
    int note;
    float start;
    float duration;
};

// A short tune of single notes with a faint octave above each.
template <size_t N>
AudioClipPtr Tune(std::string name, float seconds, const std::array<Tone, N>& tones, Wave wave) {
    // The length has to cover the end of the latest tone: GameOver's last one ends at 1.35 + 1.0 =
    // 2.35 s, within its 2.4 s.
    Synth synth(seconds);
    for (const Tone& tone : tones) {
        synth.AddNote({.start = tone.start, .duration = tone.duration, .hz = Hz(tone.note), .amplitude = 0.5f,
                       .wave = wave, .attack = 0.01f, .release = tone.duration * 0.5f});
        synth.AddNote({.start = tone.start, .duration = tone.duration, .hz = Hz(tone.note + 12), .amplitude = 0.12f,
                       .wave = Wave::Sine, .attack = 0.01f, .release = tone.duration * 0.5f});
    }
    synth.Normalize(kPeak);
    return synth.Take(std::move(name));
}

AudioClipPtr Blip(std::string name, float seconds, float hz, Wave wave) {
    Synth synth(seconds);
    synth.AddNote({.start = 0.0f, .duration = seconds, .hz = hz, .amplitude = 1.0f, .wave = wave, .attack = 0.002f,
                   .release = seconds * 0.8f});
    synth.Normalize(kPeak);
    return synth.Take(std::move(name));
}

AudioClipPtr MenuMusic() {
    // C, A minor, F, G: an easy-going arpeggio in eighths.
    return ChordLoop("menu_music_clip", GameSounds::kMenuMusicSeconds,
                     {Chord{60, 64, 67}, Chord{57, 60, 64}, Chord{53, 57, 60}, Chord{55, 59, 62}}, Wave::Sine, 8);
}

AudioClipPtr IngameMusic() {
    // A minor, F, C, G in driving sixteenths.
    return ChordLoop("ingame_music_clip", GameSounds::kIngameMusicSeconds,
                     {Chord{57, 60, 64}, Chord{53, 57, 60}, Chord{60, 64, 67}, Chord{55, 59, 62}}, Wave::Square, 16);
}

AudioClipPtr Click() {
    Synth synth(0.06f);
    // The body of the click drops an octave while it sounds; the noise added next covers only the
    // first 15 ms.
    synth.AddNote({.start = 0.0f, .duration = 0.06f, .hz = 1800.0f, .amplitude = 0.6f, .attack = 0.001f,
                   .release = 0.05f, .glideToHz = 900.0f});
    synth.AddNote({.start = 0.0f, .duration = 0.015f, .hz = 6000.0f, .amplitude = 0.3f, .wave = Wave::Noise,
                   .attack = 0.001f, .release = 0.01f});
    synth.Normalize(kPeak);
    return synth.Take("btn_sound_clip");
}

AudioClipPtr Crash() {
    Synth synth(1.2f);
    synth.AddNote({.start = 0.0f, .duration = 1.2f, .hz = 2500.0f, .amplitude = 1.0f, .wave = Wave::Noise,
                   .attack = 0.002f, .release = 1.1f});
    // The saw falls two octaves, from 140 to 35 Hz, and stops 0.3 s before the noise does.
    synth.AddNote({.start = 0.0f, .duration = 0.9f, .hz = 140.0f, .amplitude = 0.8f, .wave = Wave::Saw,
                   .attack = 0.002f, .release = 0.8f, .glideToHz = 35.0f});
    synth.Normalize(kPeak);
    return synth.Take("carCrash");
}

AudioClipPtr StarChime() {
    return Tune("starsCollect", 0.7f, std::array{Tone{88, 0.0f, 0.3f}, Tone{91, 0.08f, 0.3f}, Tone{96, 0.16f, 0.5f}},
                Wave::Sine);
}

AudioClipPtr Excited() {
    Synth synth(0.7f);
    synth.AddNote({.start = 0.0f, .duration = 0.7f, .hz = 400.0f, .amplitude = 0.5f, .wave = Wave::Triangle,
                   .attack = 0.02f, .release = 0.25f, .glideToHz = 1000.0f});
    // Notes 72, 76, 80 and 84, one every 0.1 s. Each lasts 0.25 s, so they overlap, and the last
    // ends at 0.55 s, before the sweep beneath them.
    for (int i = 0; i < 4; ++i)
        synth.AddNote({.start = 0.1f * static_cast<float>(i), .duration = 0.25f, .hz = Hz(72 + 4 * i),
                       .amplitude = 0.25f, .attack = 0.005f, .release = 0.15f});
    synth.Normalize(kPeak);
    return synth.Take("Excited_Sound");
}

AudioClipPtr Fear() {
    // A falling tritone: the interval of unease.
    Synth synth(0.9f);
    synth.AddNote({.start = 0.0f, .duration = 0.9f, .hz = 300.0f, .amplitude = 0.4f, .wave = Wave::Saw,
                   .attack = 0.03f, .release = 0.4f, .glideToHz = 180.0f});
    // Both ends of the glide keep the ratio to the first voice near 1.414, six semitones: 424 /
    // 300 and 255 / 180. Change the two voices together.
    synth.AddNote({.start = 0.0f, .duration = 0.9f, .hz = 424.0f, .amplitude = 0.3f, .wave = Wave::Saw,
                   .attack = 0.03f, .release = 0.4f, .glideToHz = 255.0f});
    synth.Normalize(kPeak);
    return synth.Take("Fear_Sound");
}

AudioClipPtr GameOver() {
    // Four falling semitones, each starting as the one before ends, with the last held longest.
    return Tune("game_over", 2.4f,
                std::array{Tone{67, 0.0f, 0.45f}, Tone{66, 0.45f, 0.45f}, Tone{65, 0.9f, 0.45f}, Tone{64, 1.35f, 1.0f}},
                Wave::Triangle);
}

AudioClipPtr LevelComplete() {
    return Tune("level_complete", 2.4f,
                std::array{Tone{60, 0.0f, 0.2f}, Tone{64, 0.2f, 0.2f}, Tone{67, 0.4f, 0.2f}, Tone{72, 0.6f, 0.5f},
                           Tone{67, 1.1f, 0.2f}, Tone{72, 1.3f, 1.0f}},
                Wave::Square);
}

AudioClipPtr Siren() {
    // Wailing between 650 and 950 Hz once a second; whole swings, so the loop ends where it began.
    Synth synth(GameSounds::kSirenSeconds + kLoopCrossfade);
    // No attack or release, as a fade at either end would be heard as a dip at the seam. The
    // siren's length times wobbleHz must stay a whole number, here 2 x 1.
    synth.AddNote({.start = 0.0f, .duration = synth.seconds(), .hz = 800.0f, .amplitude = 0.6f,
                   .wave = Wave::Triangle, .attack = 0.0f, .release = 0.0f, .wobbleHz = 1.0f, .wobbleDepthHz = 150.0f});
    synth.Normalize(kPeak);
    return synth.TakeLoop("In_Game_Siren", kLoopCrossfade);
}

}  // namespace

AudioClipPtr GameSounds::CartRolling() {
    // Rumble of wheels on steel: low partials that repeat exactly over the loop, under
    // filtered noise.
    constexpr float kFade = 0.2f;
    Synth synth(kCartRollingSeconds + kFade);
    // Each partial fits a whole number of cycles into the 2 s loop: 110, 165, 220 and 330. The
    // amplitude falls as the pitch rises, from 0.25 at 55 Hz to 0.083 at 165 Hz.
    for (float hz : {55.0f, 82.5f, 110.0f, 165.0f})
        synth.AddNote({.start = 0.0f, .duration = synth.seconds(), .hz = hz, .amplitude = 0.25f * 55.0f / hz,
                       .attack = 0.0f, .release = 0.0f});
    // Noise has no period to line up with the loop, so its seam depends on the crossfade, which is
    // longer here than in the other loops.
    synth.AddNote({.start = 0.0f, .duration = synth.seconds(), .hz = 400.0f, .amplitude = 3.0f, .wave = Wave::Noise,
                   .attack = 0.0f, .release = 0.0f});
    synth.Normalize(0.7f);
    return synth.TakeLoop("CartRolling", kFade);
}

AudioClipPtr GameSounds::Make(std::string_view fieldName) {
    using Recipe = AudioClipPtr (*)();
    // The count must match the entries. A spare slot would hold an empty name and a null recipe,
    // which Make would call when given an empty name.
    static constexpr std::array<std::pair<std::string_view, Recipe>, 12> kRecipes{{
        {"menu_music_clip", MenuMusic},
        {"ingame_music_clip", IngameMusic},
        {"btn_sound_clip", Click},
        {"In_Game_Siren", Siren},
        {"level_complete", LevelComplete},
        {"game_over", GameOver},
        {"Excited_Sound", Excited},
        {"Fear_Sound", Fear},
        {"timerCounter", [] { return Blip("timerCounter", 0.15f, 880.0f, Wave::Sine); }},
        {"finalTimeCounter", [] { return Blip("finalTimeCounter", 0.5f, 1760.0f, Wave::Sine); }},
        {"carCrash", Crash},
        {"starsCollect", StarChime},
    }};
    for (const auto& [name, recipe] : kRecipes)
        if (name == fieldName) return recipe();
    return nullptr;
}

void GameSounds::GiveClipsTo(SoundController& controller) {
    // Fields and names are paired by hand: a misspelt name still compiles and leaves its field
    // null.
    controller.menu_music_clip = Make("menu_music_clip");
    controller.ingame_music_clip = Make("ingame_music_clip");
    controller.btn_sound_clip = Make("btn_sound_clip");
    controller.In_Game_Siren = Make("In_Game_Siren");
    controller.level_complete = Make("level_complete");
    controller.game_over = Make("game_over");
    controller.Excited_Sound = Make("Excited_Sound");
    controller.Fear_Sound = Make("Fear_Sound");
    controller.timerCounter = Make("timerCounter");
    controller.finalTimeCounter = Make("finalTimeCounter");
    controller.carCrash = Make("carCrash");
    controller.starsCollect = Make("starsCollect");
}

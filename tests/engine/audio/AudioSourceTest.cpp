/*
 * Checks the rules of AudioSource and AudioListener without any sound output, through a backend
 * that only keeps records. A test sets up sources, calls Play, Pause or PlayOneShot, moves the
 * clock by hand with Advance, and then asks the source whether it is playing or the backend for
 * its voices, one-shots or report. Time passes only through Advance, so the results do not depend
 * on the machine's speed. The backend and the listener's settings are shared by the whole process,
 * which is why the fixture sets them anew for each test.
 */
#include <cmath>
#include <memory>

#include <gmock/gmock.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using engine::Log;
using engine::LogLevel;
using engine::SilentAudioBackend;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Each test hears through a fresh silent backend, with the listener at full volume.
class AudioSourceTest : public testsupport::EngineFixture {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<SilentAudioBackend>();
        // The plain pointer is taken before the move, because install receives the ownership and
        // the local pointer is empty afterwards.
        silent = backend.get();
        engine::AudioBackend::install(std::move(backend));
        AudioListener::setVolume(1.0f);
        AudioListener::setPause(false);
    }

    // A source on its own object, playOnAwake off, holding the one-second clip.
    AudioSource& quietSource(const char* name) {
        AudioSource& source = GameObject::Create(name).AddComponent<AudioSource>();
        // Switched off so that a test decides when a source starts; playOnAwake is on unless it is
        // changed.
        source.setPlayOnAwake(false);
        source.setClip(clip);
        return source;
    }

    SilentAudioBackend* silent = nullptr;
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>("rattle", 1.0f);
};

TEST_F(AudioSourceTest, PlayRecordsTheVoiceWithTheSourcesCurrentSettings) {
    AudioSource& source = quietSource("cart");
    source.setLoop(true);
    source.setVolume(0.4f);
    source.setPitch(1.5f);
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    source.setVolume(0.25f);  // read live, not copied at Play

    const auto voices = silent->Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].source, &source);
    EXPECT_EQ(voices[0].object, "cart");
    EXPECT_EQ(voices[0].clip, "rattle");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(voices[0].pitch, 1.5f);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_FALSE(voices[0].paused);
}

// A value out of range is moved to the nearest limit, not refused: a volume of 1.7 becomes 1 and a
// pitch of 7 becomes 3.
TEST_F(AudioSourceTest, SettingsAreClampedIntoTheirRanges) {
    AudioSource& source = quietSource("cart");
    source.setVolume(1.7f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.setVolume(-0.2f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    source.setPitch(7.0f);
    EXPECT_FLOAT_EQ(source.pitch(), 3.0f);
    source.setPriority(400);
    EXPECT_EQ(source.priority(), 256);
    AudioListener::setVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, ADisabledSourceOrOneOnAnInactiveObjectDoesNotPlay) {
    AudioSource& disabled = quietSource("disabled");
    disabled.setEnabled(false);
    AudioSource& hidden = quietSource("hidden");
    hidden.gameObject().SetActive(false);

    // The two sources are silent for different reasons, one by its own switch and one through its
    // object. Both ways of making a sound have to respect both.
    for (AudioSource* source : {&disabled, &hidden}) {
        source->Play();
        source->PlayOneShot(clip);
        EXPECT_FALSE(source->isPlaying()) << source->name();
    }
    EXPECT_THAT(silent->Voices(), IsEmpty());
    EXPECT_THAT(silent->TakeOneShots(), IsEmpty());
    EXPECT_TRUE(Log::Contains("Can not play a disabled audio source", LogLevel::Warning));
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingAPlayingSourceStopsIt) {
    AudioSource& a = quietSource("a");
    AudioSource& b = quietSource("b");
    a.Play();
    b.Play();
    a.setEnabled(false);
    b.gameObject().SetActive(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_THAT(silent->Voices(), IsEmpty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceComesAlive) {
    GameObject& object = GameObject::Create("music");
    // Inactive before the component is added, so the clip can be assigned before the source first
    // comes alive.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.setClip(clip);
    EXPECT_FALSE(source.isPlaying());

    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.setEnabled(false);
    // Changed while the source is disabled, so the enabling that follows reads the new value and
    // starts nothing.
    source.setPlayOnAwake(false);
    source.setEnabled(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayAfterPauseResumesWhereTheClipWas) {
    AudioSource& source = quietSource("cart");
    source.Play();
    silent->Advance(0.6f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    silent->Advance(5.0f);  // paused: time passes it by
    // Resuming leaves 0.4 s of the clip, so the 0.5 s below ends it. A restart from the beginning
    // would still be playing then.
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    silent->Advance(0.5f);  // 1.1 s heard of a 1 s clip
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthOverThePitch) {
    AudioSource& once = quietSource("once");
    // At double pitch the one-second clip lasts 0.5 s: still playing at 0.4 s, over at 0.6 s.
    once.setPitch(2.0f);
    AudioSource& looping = quietSource("looping");
    looping.setLoop(true);
    once.Play();
    looping.Play();

    silent->Advance(0.4f);
    EXPECT_TRUE(once.isPlaying());
    silent->Advance(0.2f);
    EXPECT_FALSE(once.isPlaying());
    silent->Advance(10.0f);
    EXPECT_TRUE(looping.isPlaying());
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsSourcesThatDoNotIgnoreIt) {
    AudioSource& held = quietSource("held");
    AudioSource& menu = quietSource("menu");
    menu.setIgnoreListenerPause(true);
    held.Play();
    menu.Play();

    AudioListener::setPause(true);
    // Longer than the clip, so the menu source runs to its end while the held one does not move. A
    // source held by the listener still counts as playing, unlike one stopped by its own Pause.
    silent->Advance(2.0f);
    EXPECT_TRUE(held.isPlaying());
    EXPECT_FALSE(menu.isPlaying());
    AudioListener::setPause(false);
    // Exactly the clip's length, which is enough to end it; none of the two seconds under the
    // pause was counted.
    silent->Advance(1.0f);
    EXPECT_FALSE(held.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsMixOverTheMusicAndAreReadOnceInTheOrderTheyPlayed) {
    AudioSource& music = quietSource("SoundController");
    music.setLoop(true);
    music.setVolume(0.8f);
    music.Play();
    music.PlayOneShot(std::make_shared<AudioClip>("btn_sound", 0.2f));
    music.PlayOneShot(std::make_shared<AudioClip>("starsCollect", 0.5f), 0.5f);
    music.PlayOneShot(std::make_shared<AudioClip>("negative", 0.5f), -2.0f);
    // The one-shot's scale is multiplied by the source's volume of 0.8: no scale gives 0.8 and 0.5
    // gives 0.4. A negative scale is still recorded, at volume 0, but one that is not a number is
    // dropped with a warning, so three shots remain of four.
    music.PlayOneShot(std::make_shared<AudioClip>("broken", 0.5f), std::nanf(""));

    const auto shots = silent->TakeOneShots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].clip, "btn_sound");
    EXPECT_EQ(shots[0].object, "SoundController");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.8f);
    EXPECT_EQ(shots[1].clip, "starsCollect");
    EXPECT_FLOAT_EQ(shots[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(shots[2].volume, 0.0f);
    EXPECT_TRUE(Log::Contains("PlayOneShot was called with a volume scale that is not a number", LogLevel::Warning));
    // Taking the list also empties it, so each one-shot is reported once.
    EXPECT_THAT(silent->TakeOneShots(), IsEmpty());
    EXPECT_TRUE(music.isPlaying());  // the music plays on under them
    EXPECT_EQ(silent->Voices().at(0).clip, "rattle");
}

TEST_F(AudioSourceTest, TheReportNamesTheMusicTheEffectsSinceTheLastOneAndTheListener) {
    AudioSource& music = quietSource("music");
    music.setLoop(true);
    AudioSource& effects = quietSource("effects");
    effects.setClip(std::make_shared<AudioClip>("whoosh", 0.3f));
    music.Play();
    effects.Play();  // a later voice that does not loop is no music
    effects.PlayOneShot(std::make_shared<AudioClip>("btn_sound", 0.2f));
    AudioListener::setVolume(0.5f);
    AudioListener::setPause(true);

    // With no source named, the report picks the looping voice as the music, although the other
    // one started later.
    const SilentAudioBackend::Report report = silent->TakeReport();
    EXPECT_EQ(report.music, "rattle");
    EXPECT_FALSE(report.musicPlaying);  // held by the listener's pause
    EXPECT_THAT(report.effects, ElementsAre("btn_sound"));
    EXPECT_FLOAT_EQ(report.volume, 0.5f);
    EXPECT_TRUE(report.paused);

    AudioListener::setPause(false);
    // Naming a source makes its clip the music even though it does not loop. The effects are empty
    // because the first report already took them.
    const SilentAudioBackend::Report named = silent->TakeReport(&effects);
    EXPECT_EQ(named.music, "whoosh");
    EXPECT_TRUE(named.musicPlaying);
    EXPECT_THAT(named.effects, IsEmpty());
}

TEST_F(AudioSourceTest, AssigningAnotherClipStopsThePlayingOne) {
    AudioSource& source = quietSource("music");
    source.Play();
    // Assigning the clip it already holds changes nothing; only a different clip stops the source.
    source.setClip(clip);
    EXPECT_TRUE(source.isPlaying());
    source.setClip(std::make_shared<AudioClip>("menu_music", 30.0f));
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace

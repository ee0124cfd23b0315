#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// What comes out of the device, written by OpenAL Soft's wave writer into a file: mono
// 16-bit, so a sample in the file is the mix itself. OpenAL reads its drivers once per
// process, so every recording is made in a fresh one.
class OpenAlWaveOutputTest : public testsupport::EngineFixture {
protected:
    // The recording process runs this test again from its start: it finds the parent's
    // folder in the environment it inherits.
    OpenAlWaveOutputTest() {
        const std::string own = (fs::temp_directory_path() / ("velocor-wave-" + std::to_string(getpid()))).string();
        setenv("VELOCOR_WAVE_FOLDER", own.c_str(), 0);
        folder = std::getenv("VELOCOR_WAVE_FOLDER");
        fs::create_directories(folder);
    }
    ~OpenAlWaveOutputTest() override { fs::remove_all(folder); }

    // Plays a steady tone on a looping source for a moment, in a process of its own, and
    // returns the loudest sample that reached the file (0..1).
    float Record(const std::string& name, float sourceVolume, float listenerVolume, bool mute) {
        const fs::path wave = folder / (name + ".wav");
        const fs::path config = folder / (name + ".conf");
        std::ofstream(config) << "[general]\nchannels=mono\nsample-type=int16\nfrequency=44100\n"
                              << "[wave]\nfile=" << wave.string() << "\n";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                setenv("ALSOFT_DRIVERS", "wave", 1);
                setenv("ALSOFT_CONF", config.c_str(), 1);
                std::string whyNot;
                auto backend = engine::OpenAlAudioBackend::Open(whyNot);
                if (!backend) std::exit(2);
                engine::AudioBackend::install(std::move(backend));
                engine::Synth synth(0.5f);
                synth.AddNote({.start = 0.0f, .duration = 0.6f, .hz = 441.0f, .amplitude = 0.5f, .attack = 0.0f,
                               .release = 0.0f});
                auto& source = engine::GameObject::Create("tone").AddComponent<engine::AudioSource>();
                source.setPlayOnAwake(false);
                source.setLoop(true);
                source.setClip(synth.TakeLoop("tone", 0.0f));
                source.setVolume(sourceVolume);
                source.setMute(mute);
                engine::AudioListener::setVolume(listenerVolume);
                source.Play();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                source.Stop();
                engine::AudioBackend::install(std::make_unique<engine::SilentAudioBackend>());  // closes the file
                std::exit(0);
            },
            testing::ExitedWithCode(0), "");
        return LoudestSample(wave);
    }

    static float LoudestSample(const fs::path& wave) {
        std::ifstream in(wave, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto data = std::search(bytes.begin(), bytes.end(), "data", "data" + 4);
        EXPECT_NE(data, bytes.end()) << wave;
        if (data == bytes.end()) return 0.0f;
        int loudest = 0;
        for (auto at = data + 8; at + 1 < bytes.end(); at += 2) {
            std::int16_t sample;
            std::memcpy(&sample, &*at, sizeof sample);
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return static_cast<float>(loudest) / 32767.0f;
    }

    fs::path folder;
};

TEST_F(OpenAlWaveOutputTest, TheSourcesVolumeTheListenersVolumeAndMuteReachTheDevice) {
    const float full = Record("full", 1.0f, 1.0f, false);
    ASSERT_GT(full, 0.3f);
    EXPECT_NEAR(Record("quarter", 0.5f, 0.5f, false) / full, 0.25f, 0.03f);
    EXPECT_LT(Record("muted", 1.0f, 1.0f, true), 0.001f);
}

}  // namespace

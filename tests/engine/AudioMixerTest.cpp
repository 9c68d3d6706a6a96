/*
 * Checks playback position, volume and voice count of the audio mixer without a sound device.
 * Engine frames of 0.1 s move the sources along, and mixing a short block of a constant signal
 * exposes the total gain as a single number. Volumes multiply: the source signal, its group's
 * decibel setting and the listener's master volume.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

// A constant signal, so the mixed level shows the gain directly.
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 48000, float level = 0.5f) {
    return std::make_shared<AudioClip>("tone", rate, 1,
                                       std::vector<float>(static_cast<size_t>(seconds * rate), level));
}

struct Rig {
    Engine engine;
    // Initialised from the engine, so it has to be declared after it.
    AudioMixer& mixer = engine.Module<AudioMixer>();
    AudioSource* source = nullptr;
    Rig() {
        mixer.SetGroups({{"Music", "MusicVolume"}, {"SFX", "SFXVolume"}}, "SFX");
        source = engine.CreateGameObject("Speaker").AddComponent<AudioSource>();
        source->clip = Tone(10.0f);
    }
    float Level() {
        // Two channels of 64 frames. The signal is constant, so the first sample stands for the
        // whole block.
        std::vector<float> out(2 * 64, 0.0f);
        mixer.Mix(out.data(), 64);
        return out[0];
    }
};

}  // namespace

TEST(AudioMixer, SilentBackendAdvancesByRealTimeAndIgnoresTimeScale) {
    Rig r;
    ASSERT_FALSE(r.mixer.hasDevice());
    r.source->Play();
    r.engine.time().SetTimeScale(0.0f);
    r.engine.RunFrames(5, kFrame);
    EXPECT_NEAR(r.source->time(), 0.5f, 1e-3f);
    EXPECT_TRUE(r.source->isPlaying());
}

TEST(AudioMixer, MuteKeepsThePositionMovingAndPauseHoldsIt) {
    Rig r;
    r.source->Play();
    r.engine.RunFrames(2, kFrame);
    r.source->mute = true;
    r.engine.RunFrames(3, kFrame);
    // Two audible and three muted frames all count: 5 x 0.1 s = 0.5 s.
    EXPECT_NEAR(r.source->time(), 0.5f, 1e-3f);
    EXPECT_TRUE(r.source->isPlaying());
    EXPECT_FLOAT_EQ(r.Level(), 0.0f);
    r.source->mute = false;
    r.source->Pause();
    // Unlike muting, pausing also ends the playing state.
    EXPECT_FALSE(r.source->isPlaying());
    const float held = r.source->time();
    r.engine.RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(r.source->time(), held);
    r.source->UnPause();
    r.engine.RunFrames(1, kFrame);
    EXPECT_NEAR(r.source->time(), held + 0.1f, 1e-3f);
}

TEST(AudioMixer, PitchTwoPlaysTwiceAsFast) {
    Rig r;
    r.source->pitch = 2.0f;
    r.source->Play();
    r.engine.RunFrames(10, kFrame);
    EXPECT_NEAR(r.source->time(), 2.0f, 1e-3f);
    // Resampling also honours the clip's own rate.
    r.source->pitch = 1.0f;
    r.source->clip = Tone(10.0f, 24000);
    r.source->Play();
    r.engine.RunFrames(10, kFrame);
    // Ten frames are one second, so the position must be 1.0 s. Reading this 24000 Hz clip at
    // 48000 samples a second would give 2.0.
    EXPECT_NEAR(r.source->time(), 1.0f, 1e-3f);
}

struct GainCase {
    float decibels;
    float gain;
};

class DecibelTable : public ::testing::TestWithParam<GainCase> {};

// The gain is 10^(dB/20), so -20 dB gives 0.1 and -80 dB gives 0.0001. Anything lower is cut to
// exactly 0, and the tolerance of 0.00001 is tight enough to tell the two apart.
TEST_P(DecibelTable, DecibelsToGain) {
    EXPECT_NEAR(AudioMixer::DecibelsToGain(GetParam().decibels), GetParam().gain, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, DecibelTable,
                         ::testing::Values(GainCase{0.0f, 1.0f}, GainCase{-6.0206f, 0.5f},
                                           GainCase{-20.0f, 0.1f}, GainCase{-80.0f, 1e-4f},
                                           GainCase{-80.01f, 0.0f}, GainCase{-INFINITY, 0.0f},
                                           GainCase{6.0206f, 2.0f}));

TEST(AudioMixer, GroupAndMasterVolumesScaleTheMix) {
    Rig r;
    r.source->outputAudioMixerGroup = "Music";
    r.source->Play();
    EXPECT_NEAR(r.Level(), 0.5f, 1e-5f);
    // Half the amplitude, 20 x log10(0.5) = -6.0206 dB, which takes the 0.5 signal to 0.25.
    ASSERT_TRUE(r.mixer.SetFloat("MusicVolume", 20.0f * std::log10(0.5f)));
    float db = 0.0f;
    ASSERT_TRUE(r.mixer.GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, -6.0206f, 1e-3f);
    EXPECT_NEAR(r.Level(), 0.25f, 1e-4f);
    r.mixer.SetFloat("SFXVolume", -80.5f);  // another group leaves this one alone
    EXPECT_NEAR(r.Level(), 0.25f, 1e-4f);
    AudioListener::SetVolume(r.engine, 0.5f);
    // The master volume applies on top of the group: 0.5 x 0.5 x 0.5 = 0.125.
    EXPECT_NEAR(r.Level(), 0.125f, 1e-4f);
    r.mixer.SetFloat("MusicVolume", -INFINITY);
    EXPECT_FLOAT_EQ(r.Level(), 0.0f);
    EXPECT_FALSE(r.mixer.SetFloat("NoSuchVolume", 0.0f));
}

TEST(AudioMixer, ManySourcesOneShotsAndClipEnds) {
    Rig r;
    r.source->clip = Tone(0.3f);
    r.source->Play();
    r.source->PlayOneShot(Tone(1.0f), 0.5f);
    r.source->PlayOneShot(nullptr);  // skipped
    auto* other = r.engine.CreateGameObject("Other").AddComponent<AudioSource>();
    other->clip = Tone(0.2f);
    other->loop = true;
    other->Play();
    // The source's own clip, its one-shot and the other source make three; the null one-shot adds
    // no voice.
    EXPECT_EQ(r.mixer.voiceCount(), 3);
    EXPECT_NEAR(r.Level(), 1.0f, 1e-4f);  // 0.5 + 0.25 + 0.5 summed, then limited to full scale
    // These 0.5 s outlast the 0.3 s clip but not the 1.0 s one-shot, and take the 0.2 s loop round
    // more than twice.
    r.engine.RunFrames(5, kFrame);
    EXPECT_EQ(r.mixer.voiceCount(), 2);  // its own 0.3 s clip ended; the one-shot still sounds
    // A sounding one-shot is enough to count as playing.
    EXPECT_TRUE(r.source->isPlaying());
    EXPECT_TRUE(other->isPlaying());  // looping
    r.source->Stop();                 // silences its one-shots too
    EXPECT_FALSE(r.source->isPlaying());
    other->gameObject().SetActive(false);  // deactivation silences
    EXPECT_EQ(r.mixer.voiceCount(), 0);
}

TEST(AudioMixer, ClipAtAPointOutlivesItsObject) {
    Rig r;
    AudioSource::PlayClipAtPoint(r.engine, Tone(1.0f), {3, 4, 0});
    // Removing the rig's speaker must not touch the clip, which was started without it.
    r.engine.Destroy(r.source->gameObject());
    r.engine.RunFrames(2, kFrame);
    EXPECT_EQ(r.mixer.voiceCount(), 1);
    // Twelve frames in all, 1.2 s, run past the 1.0 s clip, and its voice is released.
    r.engine.RunFrames(10, kFrame);
    EXPECT_EQ(r.mixer.voiceCount(), 0);
}

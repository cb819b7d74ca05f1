/*
 * Exercises the audio system behind the sources: the global pause, the clip registry, vibration,
 * master volume, the limit on records, the choice of output and the reading of WAV files. Tests on
 * AudioTest have the recording backend picked in SetUp. Tests on AudioBackendTest start with no
 * request made, because a backend once chosen stays and a later request merely logs a warning.
 * Time moves by engine frames on a device as well, so the same frame counts hold for both outputs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "AudioTestSupport.h"
#include "engine/core/Scene.h"

namespace zxtest {
namespace {

using zx::AudioBackendKind;
using zx::AudioSource;
using zx::AudioSystem;

// Lets the device path run on machines without sound hardware: OpenAL Soft's null output.
// Set before any OpenAL call of this program; a sound device the user named keeps its name.
const bool kNullDriver = [] {
    // This runs while the program's globals are initialised, ahead of the tests. The last
    // argument, 0, leaves a value already in the environment as it is.
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

TEST_F(AudioTest, TheGlobalPauseHoldsEveryVoiceAndOutlastsASceneChange) {
    engine->RegisterScene("First", 1, [] {});
    engine->RegisterScene("Second", 2, [] {});
    engine->LoadScene("First");
    auto& keeper = engine->CreateObject("Music");
    // Without this the scene change below would destroy the music's object, as it does the
    // siren's.
    engine->DontDestroyOnLoad(keeper);
    auto& music = keeper.AddComponent<AudioSource>();
    music.clip = ToneClip("Music", 10.0);
    music.Play();
    AudioSource& siren = Source("Siren");
    siren.clip = ToneClip("Siren", 10.0);
    siren.Play();
    Frames(30);

    // The pause belongs to the audio system and not to a scene, so loading another scene must not
    // lift it.
    audio.SetPaused(true);
    engine->LoadScene("Second");
    EXPECT_TRUE(audio.paused());
    EXPECT_FALSE(rec->LastPlayOf("Siren")->playing());  // its scene went away
    AudioSource& horn = Source("Horn");
    horn.clip = ToneClip("Horn", 1.0);
    horn.Play();  // waits for the resume
    Frames(120);
    // Under the global pause a source still counts as playing, unlike after its own Pause; just
    // its position stands still.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(horn.isPlaying());
    EXPECT_NEAR(music.time(), 0.5, 1e-6);
    EXPECT_EQ(horn.time(), 0.0);

    audio.SetPaused(false);
    Frames(30);
    EXPECT_NEAR(music.time(), 1.0, 1e-6);
    EXPECT_NEAR(horn.time(), 0.5, 1e-6);
    FramesUntilSilent(horn);
    // The horn's record starts at Play, not at the resume: 120 held frames are 2 s, and the 1 s
    // clip follows.
    EXPECT_NEAR(rec->LastPlayOf("Horn")->duration(), 2.0 + 1.0, 1e-3);
}

TEST_F(AudioTest, PauseOfASourceAndTheGlobalPauseAreIndependent) {
    AudioSource& s = Source();
    s.clip = ToneClip("Tone", 1.0);
    s.Play();
    s.Pause();
    audio.SetPaused(true);
    // Lifting the global pause must not release a source that was paused by itself. The second
    // half checks the reverse, with UnPause called under a global pause.
    audio.SetPaused(false);
    Frames(30);
    EXPECT_EQ(s.time(), 0.0);  // still held by its own pause
    audio.SetPaused(true);
    s.UnPause();
    Frames(30);
    EXPECT_EQ(s.time(), 0.0);  // held by the global pause
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioTest, ClipsAreKeptByName) {
    // A clip can be handed over as an object, as here, or as a shared pointer, as below. The
    // returned pointer is the one that GetClip gives out.
    auto tone = audio.RegisterClip(*ToneClip("Standard_Button_Sound", 0.1));
    EXPECT_TRUE(audio.HasClip("Standard_Button_Sound"));
    EXPECT_EQ(audio.GetClip("Standard_Button_Sound"), tone);
    EXPECT_EQ(log.Count(zx::LogLevel::Warning), 0);

    // An unknown name yields null and a warning, so callers have to expect null.
    EXPECT_EQ(audio.GetClip("Fuel_Refill"), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "No audio clip named Fuel_Refill"));

    // Registering a name again replaces the earlier clip and warns. The name is still listed once,
    // and the list comes back sorted.
    auto longer = audio.RegisterClip(ToneClip("Standard_Button_Sound", 0.2));
    EXPECT_EQ(audio.GetClip("Standard_Button_Sound"), longer);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "registered twice"));
    audio.RegisterClip(ToneClip("Ding", 0.2));
    EXPECT_EQ(audio.clipNames(), (std::vector<std::string>{"Ding", "Standard_Button_Sound"}));
}

TEST_F(AudioTest, VibrationIsCountedHeadless) {
    audio.Vibrate();
    audio.Vibrate(0.2f);
    // Requests are counted even where no haptic device exists, and the latest strength or length
    // passed in is kept.
    EXPECT_EQ(audio.vibrationCount(), 2);
    EXPECT_FLOAT_EQ(audio.lastVibration(), 0.2f);
    EXPECT_FALSE(audio.hapticAvailable());
}

TEST_F(AudioTest, TheMasterVolumeIsClampedAndReachesTheOutput) {
    audio.SetMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    audio.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(rec->masterVolume(), 0.25f);
}

TEST_F(AudioTest, TheRecorderKeepsTheLatestPlays) {
    AudioSource& s = Source();
    auto clip = ToneClip("Tick", 0.01);
    for (size_t i = 0; i < zx::RecordingAudioBackend::kMaxRecords + 10; ++i)
        s.PlayOneShot(clip);
    // The list stops growing at its limit while the total goes on counting, here ten further.
    EXPECT_EQ(rec->plays().size(), zx::RecordingAudioBackend::kMaxRecords);
    EXPECT_EQ(rec->totalPlays(), zx::RecordingAudioBackend::kMaxRecords + 10);
    // The clip lasts 10 ms and a frame about 16.7 ms, so two frames see every voice out.
    Frames(2);
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_EQ(rec->playingCount(), 0);
    for (const auto& p : rec->plays())
        EXPECT_TRUE(p.finished);
}

// Choosing the output.
class AudioBackendTest : public EngineTest {
protected:
    // Base class members are built first, so the engine exists when this reference is bound. No
    // backend is requested here, which leaves the choice to the test.
    AudioSystem& audio = engine->GetSystem<AudioSystem>();
};

TEST_F(AudioBackendTest, HeadlessRunsRecordWithoutAWarning) {
    EXPECT_EQ(audio.backend(), AudioBackendKind::Recording);
    EXPECT_NE(audio.recording(), nullptr);
    EXPECT_EQ(log.Count(zx::LogLevel::Warning), 0);
    audio.UseDeviceBackend();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "already chosen"));
    EXPECT_EQ(audio.backend(), AudioBackendKind::Recording);
}

TEST_F(AudioBackendTest, AMissingDeviceFallsBackToRecordingWithOneWarning) {
    audio.UseDeviceBackend("Zandrix Missing Device");
    auto& s = engine->CreateObject("Speaker").AddComponent<AudioSource>();
    s.clip = ToneClip("Tone", 0.1);
    for (int i = 0; i < 5; ++i) {
        s.Play();
        // Three frames are 0.05 s, half of the clip, so the next Play restarts a running one. It
        // still makes a new record, but the missing device is reported once.
        Frames(3);
    }
    EXPECT_EQ(audio.backend(), AudioBackendKind::Recording);
    EXPECT_EQ(log.Count(zx::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "No audio device could be opened"));
    EXPECT_EQ(audio.recording()->CountOf("Tone"), 5);
}

TEST_F(AudioBackendTest, ADeviceKeepsTheSameClock) {
    audio.UseDeviceBackend();
    if (audio.backend() != AudioBackendKind::Device)
        GTEST_SKIP() << "no OpenAL output here";
    EXPECT_EQ(audio.recording(), nullptr);
    auto& s = engine->CreateObject("Speaker").AddComponent<AudioSource>();
    s.clip = ToneClip("Tone", 1.0);
    s.pitch = 0.1f;
    s.Play();
    s.PlayOneShot(ToneClip("Blip", 0.5));
    // No frame runs between pause and resume, so this adds no held time to the count below.
    audio.SetPaused(true);
    audio.SetPaused(false);
    audio.SetMasterVolume(0.5f);
    // At pitch 0.1 the 1 s clip takes 10 s, or 600 frames: it still plays after 599 and is over
    // after 601. The Blip, stretched to 5 s, has ended long before.
    Frames(599);
    EXPECT_TRUE(s.isPlaying());
    Frames(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_EQ(log.Count(zx::LogLevel::Warning), 0);
}

TEST(AudioClipTest, LengthFollowsFramesAndChannels) {
    zx::AudioClip c;
    c.sampleRate = 22050;
    c.channels = 2;
    // Samples are counted across channels: 22050 frames times 2 channels times 3 s. frameCount
    // divides the channels out again.
    c.samples.resize(22050 * 2 * 3);
    EXPECT_EQ(c.frameCount(), 22050u * 3);
    EXPECT_DOUBLE_EQ(c.length(), 3.0);
    EXPECT_FALSE(c.empty());
    // Without a sample rate no length can be worked out, so the clip counts as empty despite its
    // samples.
    c.sampleRate = 0;
    EXPECT_TRUE(c.empty());
}

// Writes a mono 16-bit PCM file with the plain 44-byte header. Numbers go out in the machine's own
// byte order, which has to be little-endian to match RIFF.
void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes: 36 for the rest of the header plus the
    // data. Six samples are 12 bytes, so it is 48.
    u32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(f, 16);
    u16(f, 1);  // PCM
    u16(f, 1);  // mono
    u32(f, static_cast<uint32_t>(rate));
    // Bytes per second: a mono frame has two bytes, so 8000 Hz gives 16000. The next two fields
    // are the bytes per frame and the bits per sample.
    u32(f, static_cast<uint32_t>(rate * 2));
    u16(f, 2);
    u16(f, 16);
    f.write("data", 4);
    u32(f, bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST_F(EngineTest, AWavFileLoadsAsAClip) {
    const std::string path = ::testing::TempDir() + "zandrix_voice.wav";
    // Both 16-bit extremes are included, so scaling or clipping on the way in would show.
    std::vector<int16_t> samples{0, 1000, -1000, 32767, -32768, 5};
    WriteWav(path, samples, 8000);
    auto clip = zx::LoadWavClip(path, "Voice");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Voice");
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->samples, samples);
    std::remove(path.c_str());

    // The file is gone by now: a failed load returns null and logs one error instead of throwing.
    EXPECT_EQ(zx::LoadWavClip(path, "Voice"), nullptr);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1);
}

}  // namespace
}  // namespace zxtest

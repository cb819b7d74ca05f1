/*
 * Steps an audio source through engine frames and compares its own state with what the recording
 * backend noted down. A test makes a source, gives it a generated tone and then runs frames of
 * 1/60 s, so the length of a play can be counted in frames without sound hardware. The source
 * tells what is happening now, while the records keep the pitch, volume, duration and ending of
 * plays already over. Records are looked up by clip name, which is why tests with several sounds
 * name their tones differently.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace zxtest {
namespace {

using zx::AudioSource;

TEST_F(AudioTest, PitchStretchesAPlayInRealTime) {
    struct Case {
        float pitch;
        double seconds;  // real length of a 1 s clip
    };
    // Real length is clip length divided by pitch: 1 s at 0.1 takes 10 s, or about 600 frames,
    // well inside the 3600 frames after which FramesUntilSilent gives up.
    for (Case c : {Case{1.0f, 1.0}, Case{0.5f, 2.0}, Case{0.1f, 10.0}, Case{2.0f, 0.5}}) {
        SCOPED_TRACE(c.pitch);
        // The four cases share the clip name, so old records are dropped before the next play is
        // looked up.
        rec->Clear();
        AudioSource& s = Source();
        s.clip = ToneClip("Tone", 1.0);
        s.pitch = c.pitch;
        s.Play();
        const int frames = FramesUntilSilent(s);
        // The play ends in the first frame whose end reaches its real length.
        EXPECT_NEAR(frames, c.seconds * 60, 1.0);
        const zx::PlayRecord* r = rec->LastPlayOf("Tone");
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->finished);
        EXPECT_FLOAT_EQ(r->pitch, c.pitch);
        EXPECT_NEAR(r->duration(), c.seconds, 1e-4);
        zx::Destroy(s.gameObject());
    }
}

TEST_F(AudioTest, TheTimeScaleDoesNotSlowAPlayOnlyThePitchDoes) {
    // A play that followed scaled time would need about 600 frames here; ending after 60 shows
    // that it runs on the unscaled frame time.
    engine->time().timeScale = 0.1f;
    AudioSource& s = Source();
    s.clip = ToneClip("Tone", 1.0);
    s.Play();
    EXPECT_NEAR(FramesUntilSilent(s), 60, 1);
    EXPECT_NEAR(rec->LastPlayOf("Tone")->duration(), 1.0, 1e-4);
}

TEST_F(AudioTest, APitchChangeDuringAPlayStretchesTheRest) {
    AudioSource& s = Source();
    s.clip = ToneClip("Tone", 1.0);
    s.Play();
    Frames(30);
    EXPECT_NEAR(s.time(), 0.5, 1e-6);
    s.pitch = 0.1f;  // the remaining 0.5 s of clip take 5 s
    FramesUntilSilent(s);
    const zx::PlayRecord* r = rec->LastPlayOf("Tone");
    // Half a second at pitch 1 plus the other half at 0.1 gives 0.5 + 0.5 / 0.1 = 5.5 s.
    EXPECT_NEAR(r->duration(), 5.5, 1e-3);
    // The record holds the pitch at the start apart from the latest one, so a change during the
    // play does not overwrite the first value.
    EXPECT_FLOAT_EQ(r->pitch, 1.0f);
    EXPECT_FLOAT_EQ(r->lastPitch, 0.1f);
}

TEST_F(AudioTest, ALoopWrapsUntilItsLoopIsSwitchedOff) {
    AudioSource& s = Source();
    s.clip = ToneClip("Loop", 1.0);
    s.loop = true;
    s.Play();
    // 315 frames are 5.25 s, so the position in a 1 s clip has wrapped to 0.25.
    Frames(5 * 60 + 15);  // five passes and a quarter
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25, 1e-3);
    EXPECT_TRUE(rec->LastPlayOf("Loop")->playing());
    s.loop = false;  // ends at the end of this pass
    // The running pass has 0.75 s left, which is 45 frames, and the whole play then lasts six full
    // passes.
    EXPECT_NEAR(FramesUntilSilent(s), 45, 1);
    const zx::PlayRecord* r = rec->LastPlayOf("Loop");
    // The record still says loop, as at the start, although the source's flag is off by now. The
    // passes also share a single record.
    EXPECT_TRUE(r->loop);
    EXPECT_TRUE(r->finished);
    EXPECT_NEAR(r->duration(), 6.0, 1e-3);
    EXPECT_EQ(rec->CountOf("Loop"), 1);
}

TEST_F(AudioTest, OneShotsOverlapBesideTheClipAndFollowThePitch) {
    AudioSource& s = Source("Car");
    s.clip = ToneClip("Engine", 1.0);
    s.loop = true;  // never makes a one-shot loop
    s.volume = 0.5f;
    s.Play();
    auto ding = ToneClip("Ding", 0.5);
    s.PlayOneShot(ding, 0.4f);
    // A quarter second uses up half of the first Ding before the pitch drops.
    Frames(15);
    s.PlayOneShot(ding);
    s.pitch = 0.5f;
    EXPECT_EQ(s.oneShotsPlaying(), 2);
    s.Play();  // restarting the clip leaves the one-shots alone
    EXPECT_EQ(s.oneShotsPlaying(), 2);
    // Two seconds are enough for the second Ding, which takes 0.5 / 0.5 = 1 s, while the restarted
    // loop plays on.
    Frames(120);
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    EXPECT_TRUE(s.isPlaying());

    auto dings = rec->PlaysOf("Ding");
    ASSERT_EQ(dings.size(), 2u);
    for (const auto& d : dings) {
        EXPECT_TRUE(d.oneShot);
        EXPECT_FALSE(d.loop);
        EXPECT_TRUE(d.finished);
        EXPECT_EQ(d.source, "Car");
    }
    // A one-shot's own scale is multiplied by the source volume: 0.4 * 0.5 = 0.2. Without a scale
    // the source's 0.5 goes through unchanged.
    EXPECT_FLOAT_EQ(dings[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(dings[1].volume, 0.5f);
    // The first one-shot ran 0.25 s at pitch 1, then its last 0.25 s at pitch 0.5.
    EXPECT_NEAR(dings[0].duration(), 0.25 + 0.5, 1e-3);
    EXPECT_NEAR(dings[1].duration(), 1.0, 1e-3);
    auto engines = rec->PlaysOf("Engine");
    ASSERT_EQ(engines.size(), 2u);
    EXPECT_FALSE(engines[0].finished);  // restarted: stopped, not run out
    EXPECT_TRUE(engines[1].playing());
}

TEST_F(AudioTest, StopEndsTheClipAndItsOneShots) {
    AudioSource& s = Source();
    s.clip = ToneClip("Tone", 2.0);
    s.Play();
    s.PlayOneShot(ToneClip("Blip", 2.0));
    Frames(10);
    // Both 2 s clips are only ten frames in, so their records must end as cut off, not as
    // finished.
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_EQ(s.time(), 0.0);
    for (const auto& p : rec->plays()) {
        EXPECT_FALSE(p.playing());
        EXPECT_FALSE(p.finished);
    }
}

TEST_F(AudioTest, PauseHoldsThePlayWhereItIs) {
    AudioSource& s = Source();
    s.clip = ToneClip("Tone", 1.0);
    s.Play();
    Frames(30);
    s.Pause();
    // A paused source does not count as playing, so FramesUntilSilent would return 0 if it were
    // called before UnPause.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    Frames(120);
    EXPECT_NEAR(s.time(), 0.5, 1e-6);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    FramesUntilSilent(s);
    EXPECT_NEAR(rec->LastPlayOf("Tone")->duration(), 1.0 + 2.0, 1e-3);  // held time counts
}

TEST_F(AudioTest, SwappingTheClipStopsThePlay) {
    AudioSource& s = Source();
    s.clip = ToneClip("Music", 5.0);
    s.Play();
    Frames(5);
    s.clip = ToneClip("OtherMusic", 5.0);
    // The play is over as soon as another clip is assigned, before a frame runs, and the new clip
    // stays silent until Play is called.
    EXPECT_FALSE(s.isPlaying());
    Frames(1);
    EXPECT_EQ(audio.voiceCount(), 0);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(rec->CountOf("OtherMusic"), 1);
}

TEST_F(AudioTest, PlayOnStartPlaysAtEachEnableAndDeactivationStops) {
    auto& o = engine->CreateObject("Radio");
    // The object is switched off before the component is added, so that clip and playOnStart are
    // set by the time it is first enabled.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = ToneClip("Tune", 10.0);
    s.playOnStart = true;
    EXPECT_FALSE(s.isPlaying());
    o.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    Frames(2);
    o.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
    o.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(rec->CountOf("Tune"), 2);
    zx::Destroy(o);
    // Destroying the object ends its voice within the call; no frame is needed.
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_FALSE(rec->LastPlayOf("Tune")->playing());
}

TEST_F(AudioTest, ADisabledSourceDoesNotPlay) {
    AudioSource& s = Source("Muted Speaker");
    s.clip = ToneClip("Tone", 1.0);
    s.SetEnabled(false);
    s.Play();
    s.PlayOneShot(s.clip);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(rec->plays().size(), 0u);
    // Play and PlayOneShot are both refused, with one warning apiece and no record.
    EXPECT_EQ(log.Count(zx::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source (Muted Speaker)"));
}

TEST_F(AudioTest, MuteAndVolumeReachTheOutputClamped) {
    AudioSource& s = Source();
    s.clip = ToneClip("Tone", 1.0);
    s.volume = 1.7f;
    s.Play();
    EXPECT_FLOAT_EQ(rec->LastPlayOf("Tone")->volume, 1.0f);
    s.mute = true;
    Frames(2);
    // The record's latest volume falls to 0, but a muted play keeps running and can be heard again
    // later.
    EXPECT_FLOAT_EQ(rec->LastPlayOf("Tone")->lastVolume, 0.0f);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioTest, NoClipOrAnEmptyClipPlaysNothing) {
    AudioSource& s = Source();
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    // A new clip has no samples, and it is ignored just like a missing clip or a null one-shot.
    s.clip = std::make_shared<zx::AudioClip>();
    s.Play();
    s.PlayOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(rec->plays().size(), 0u);
}

TEST_F(AudioTest, SetTimeMovesThePlay) {
    AudioSource& s = Source();
    s.clip = ToneClip("Tone", 2.0);
    s.Play();
    s.SetTime(1.5);
    EXPECT_DOUBLE_EQ(s.time(), 1.5);
    // Jumping to 1.5 s of a 2 s clip leaves 0.5 s, or 30 frames.
    EXPECT_NEAR(FramesUntilSilent(s), 30, 1);
    s.SetTime(1.0);  // no play: nothing
    EXPECT_EQ(s.time(), 0.0);
}

TEST_F(AudioTest, AClonedSourceKeepsItsSettings) {
    AudioSource& s = Source();
    s.clip = ToneClip("Tone", 1.0);
    s.volume = 0.3f;
    s.pitch = 0.7f;
    s.loop = true;
    auto& copy = engine->Clone(s.gameObject());
    auto* c = copy.GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    // Pointer equality: the copy shares the clip object instead of duplicating its samples.
    EXPECT_EQ(c->clip, s.clip);
    EXPECT_FLOAT_EQ(c->volume, 0.3f);
    EXPECT_FLOAT_EQ(c->pitch, 0.7f);
    EXPECT_TRUE(c->loop);
}

}  // namespace
}  // namespace zxtest

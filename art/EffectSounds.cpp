// Sound effects, synthesised from tones and filtered noise.
#include <cmath>

#include "art/SoundRecipes.h"

namespace Zandrix::Art {

namespace {

// Makes the game's sound effects from code alone. AddEffectRecipes pairs each name with a
// function, so a clip is built only when its recipe is run. Such a function lays tones and noise
// on a Track at times given in seconds, sometimes shapes the whole, and ends with ToClip; the
// loops that need a joined seam call MakeLoop just before it. Variation comes from this small
// generator, started from fixed seeds, so a recipe gives the same sound each time it runs.
struct Dice {
    uint32_t h;
    float Next() {
        h = h * 1664525u + 1013904223u;
        // Drops the low eight bits, the least random ones in a generator that wraps at a power of
        // two. The 24 bits left fit a float exactly, so the result runs from 0 up to but not
        // including 1: h = 0x80000000 gives 8388608 / 16777216 = 0.5.
        return static_cast<float>(h >> 8) / 16777216.0f;
    }
    // Takes one draw per call, so adding, removing or reordering calls changes every later value
    // from the same Dice.
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Sets just the common fields. The rest keep Tone's own defaults, and callers that need a glide,
// vibrato or other fades change the returned copy before adding it to a track.
Tone Note(Wave w, float hz, float volume, float decay = 0.0f) {
    Tone t;
    t.wave = w;
    t.freq = hz;
    t.volume = volume;
    t.decay = decay;
    return t;
}

// Mind the order of the two frequencies: wherever callers here give both, lowHz is the larger, as
// in 6000 and 2500, which suits a low-pass limit above a high-pass one. Layers that should not
// share the same noise need different seeds.
Noise Hiss(float volume, float lowHz, float highHz = 0.0f, float decay = 0.0f, uint32_t seed = 1) {
    Noise n;
    n.volume = volume;
    n.lowHz = lowHz;
    n.highHz = highHz;
    n.decay = decay;
    n.seed = seed;
    return n;
}

// A hit: a noise burst, a low thump and metal ringing. `size` scales length and weight.
zx::AudioClip Crash(float size, uint32_t seed) {
    const double len = 0.7 * size;
    Track t(len);
    // Dividing the decay by size keeps the fade in step with the length: 6 / size times 0.7 * size
    // is 4.2 for any size, so a bigger hit is a stretched one.
    Noise burst = Hiss(0.9f, 5000.0f, 0.0f, 6.0f / size, seed);
    burst.lowHzEnd = 700.0f;
    t.Add(0, len, burst);
    Tone thump = Note(Wave::Sine, 110.0f, 0.8f, 9.0f / size);
    thump.freqEnd = 38.0f;
    t.Add(0, len * 0.6, thump);
    Dice d{seed};
    for (int i = 0; i < 4; ++i)
        t.Add(d.Range(0.0f, 0.05f), len, Note(Wave::Sine, d.Range(500.0f, 2600.0f), 0.12f, 7.0f));
    // Five late scraps of debris, on seeds 10 to 14 above the burst's own. The smallest size used,
    // 0.4, gives len 0.28 and a latest start of 0.168 s; a size under about 0.12 would turn the
    // range round.
    for (int i = 0; i < 5; ++i)
        t.Add(d.Range(0.05f, static_cast<float>(len) * 0.6f), 0.05,
              Hiss(0.35f, 6000.0f, 1500.0f, 40.0f, seed + 10 + static_cast<uint32_t>(i)));
    return t.ToClip("");
}

zx::AudioClip Explosion(float size, uint32_t seed) {
    const double len = 1.4 * size;
    Track t(len);
    Noise roar = Hiss(1.0f, 2500.0f, 0.0f, 2.6f / size, seed);
    roar.lowHzEnd = 180.0f;
    t.Add(0, len, roar);
    Tone boom = Note(Wave::Sine, 80.0f, 0.9f, 3.0f / size);
    boom.freqEnd = 28.0f;
    t.Add(0, len, boom);
    Dice d{seed};
    // Crackle over the roar. At size 1 the last start is 0.98 s into 1.4 s, which leaves the end
    // to the roar and boom alone.
    for (int i = 0; i < 14; ++i)
        t.Add(d.Range(0.05f, static_cast<float>(len) * 0.7f), 0.03,
              Hiss(0.25f, 7000.0f, 2000.0f, 60.0f, seed + static_cast<uint32_t>(i)));
    return t.ToClip("");
}

zx::AudioClip EngineLoop() {
    // 48 Hz firing: 96 whole cycles in two seconds, so the tones meet themselves at the seam.
    const double loop = 2.0, fade = 0.25;
    // Renders a quarter second more than the loop keeps, so that MakeLoop has sound from past the
    // seam to blend with.
    Track t(loop + fade);
    Tone base = Note(Wave::Saw, 48.0f, 0.5f);
    // No fade in or out on any layer: it would be heard as a dip at each pass of the loop.
    base.attack = base.release = 0.0f;
    // Three wobbles a second make six whole ones in the loop, so the vibrato also meets itself at
    // the seam. A new rate should keep to whole cycles.
    base.vibratoHz = 3.0f;
    base.vibratoDepth = 0.015f;
    t.Add(0, loop + fade, base);
    Tone second = Note(Wave::Square, 96.0f, 0.18f);
    second.attack = second.release = 0.0f;
    second.duty = 0.3f;
    t.Add(0, loop + fade, second);
    Noise rumble = Hiss(0.35f, 300.0f);
    rumble.attack = rumble.release = 0.0f;
    t.Add(0, loop + fade, rumble);
    t.MakeLoop(loop, true);
    return t.ToClip("", 0.7f);
}

// The starter turning over, then the engine catching and revving.
zx::AudioClip EngineStart(double crank) {
    const double len = crank + 0.9;
    Track t(len);
    // One chuff each 85 ms, 70 ms long, leaving a 15 ms gap. A crank of 0.4 gives five, the last
    // starting at 0.34 s and running 10 ms into the rev. The seed follows the start time, so no
    // two chuffs in a row use the same noise.
    for (double s = 0.0; s < crank; s += 0.085)
        t.Add(s, 0.07, Hiss(0.5f, 900.0f, 120.0f, 25.0f, static_cast<uint32_t>(s * 1000) + 3));
    Tone rev = Note(Wave::Saw, 40.0f, 0.55f);
    rev.freqEnd = 75.0f;
    rev.attack = 0.05f;
    rev.release = 0.3f;
    t.Add(crank, 0.9, rev);
    Noise roar = Hiss(0.3f, 500.0f);
    roar.attack = 0.05f;
    roar.release = 0.3f;
    t.Add(crank, 0.9, roar);
    return t.ToClip("");
}

zx::AudioClip Siren() {
    // Up and down once in two seconds; the crossfade hides the phase at the seam.
    const double loop = 2.0, fade = 0.2;
    Track t(loop + fade);
    for (Wave w : {Wave::Triangle, Wave::Square}) {
        Tone s = Note(w, 900.0f, w == Wave::Square ? 0.12f : 0.45f);
        s.attack = s.release = 0.0f;
        // The slow vibrato is the siren's sweep itself. Another rate must still fit whole swings
        // into the loop, or the pitch would jump at the seam.
        s.vibratoHz = 0.5f;
        s.vibratoDepth = 0.33f;
        t.Add(0, loop + fade, s);
    }
    t.MakeLoop(loop, true);
    return t.ToClip("", 0.7f);
}

// A police radio call: squelch, clipped syllables of band-limited noise, a closing beep.
zx::AudioClip Radio(uint32_t seed) {
    // Spreads neighbouring seeds apart. Used raw, seeds 1 and 2 would give first draws only 0.0004
    // apart and so calls of nearly equal length; multiplied, they differ by about 0.07.
    Dice d{seed * 7919u};
    const double len = d.Range(1.0f, 1.7f);
    Track t(len);
    t.Add(0, 0.08, Hiss(0.5f, 6000.0f, 2500.0f, 0.0f, seed));
    // The step sits at the bottom because it depends on the syllable just drawn. The longest
    // syllable, 0.16 s, starts before len - 0.25 and so ends by len - 0.09, inside the track,
    // though it may run under the closing squelch.
    for (double s = 0.1; s < len - 0.25;) {
        const double syl = d.Range(0.05f, 0.16f);
        t.Add(s, syl,
              Hiss(0.8f, d.Range(1400.0f, 2400.0f), d.Range(350.0f, 600.0f), 0.0f,
                   seed + static_cast<uint32_t>(s * 977)));
        Tone voice = Note(Wave::Square, d.Range(140.0f, 230.0f), 0.12f);
        // Lets the pitch glide up or down by at most 15 percent within a syllable, as a speaking
        // voice does.
        voice.freqEnd = voice.freq * d.Range(0.85f, 1.15f);
        t.Add(s, syl, voice);
        s += syl + d.Range(0.01f, 0.08f);
    }
    t.Add(len - 0.2, 0.06, Hiss(0.4f, 6000.0f, 2500.0f, 0.0f, seed + 99));
    t.Add(len - 0.12, 0.1, Note(Wave::Square, 1400.0f, 0.2f));
    return t.ToClip("");
}

// A thunder clap: a sharp crack, then a low rumble that rolls and dies away.
zx::AudioClip Thunder(uint32_t seed) {
    // The multiplier again separates small seeds: 1, 2 and 3 give lengths of about 3.0, 2.6 and
    // 2.2 seconds.
    Dice d{seed * 104729u};
    const double len = d.Range(2.2f, 3.2f);
    Track t(len);
    Noise crack = Hiss(0.9f, 7000.0f, 300.0f, 14.0f, seed);
    crack.lowHzEnd = 1200.0f;
    t.Add(0, 0.4, crack);
    Noise rumble = Hiss(1.0f, 260.0f, 25.0f, 1.1f, seed + 50);
    rumble.attack = 0.08f;
    rumble.release = 0.4f;
    t.Add(0.05, len - 0.05, rumble);
    const float rate = d.Range(2.5f, 4.5f);
    // The factor swings between 0.30 and 1.00, rate times a second, so the rumble rolls without
    // ever dropping out. It starts at 0.05 s, which leaves the first edge of the crack as it is.
    t.Shape(0.05, len - 0.05,
            [rate](double s) { return 0.65 + 0.35 * std::sin(s * rate * 6.2831853); });
    return t.ToClip("", 0.9f);
}

zx::AudioClip Rain(bool heavy) {
    const double loop = 3.0, fade = 0.3;
    Track t(loop + fade);
    Noise bed = Hiss(heavy ? 0.7f : 0.45f, heavy ? 4500.0f : 3000.0f, 200.0f, 0.0f, heavy ? 5 : 6);
    bed.attack = bed.release = 0.0f;
    t.Add(0, loop + fade, bed);
    Dice d{heavy ? 31u : 37u};
    const int drops = heavy ? 160 : 60;
    // Drops start within the three seconds that are kept, about 53 a second when heavy and 20 when
    // light. The extra tail holds little but the steady bed, which blends well.
    for (int i = 0; i < drops; ++i)
        t.Add(d.Range(0.0f, static_cast<float>(loop)), 0.02,
              Hiss(d.Range(0.1f, 0.35f), 7000.0f, 2500.0f, 90.0f, 100u + static_cast<uint32_t>(i)));
    t.MakeLoop(loop, true);
    return t.ToClip("", 0.6f);
}

zx::AudioClip Wind() {
    const double loop = 4.0, fade = 0.5;
    Track t(loop + fade);
    Noise gust = Hiss(0.8f, 500.0f, 80.0f, 0.0f, 41);
    gust.attack = gust.release = 0.0f;
    t.Add(0, loop + fade, gust);
    // The factor is 1.5707963, a quarter turn per second, so one gust takes exactly the four
    // seconds of the loop. Both s = 0 and s = 4 give about 0.72, and the level stays between 0.2
    // and 1.0.
    t.Shape(0, loop + fade, [](double s) { return 0.6 + 0.4 * std::sin(s * 1.5707963 + 0.3); });
    t.MakeLoop(loop, true);
    return t.ToClip("", 0.6f);
}

// Hens: short rising clucks; calm ones spaced out, panicked ones crowded and high.
zx::AudioClip Clucks(int count, double length, float pitch, uint32_t seed) {
    Track t(length);
    Dice d{seed};
    for (int i = 0; i < count; ++i) {
        // Keeps 0.15 s free for a cluck of 0.12 s, so the last one ends inside the track; length
        // must be more than 0.15. Starts are not sorted and clucks may overlap.
        const double at = d.Range(0.0f, static_cast<float>(length) - 0.15f);
        Tone cluck = Note(Wave::Square, pitch * d.Range(0.9f, 1.2f), 0.22f, 30.0f);
        cluck.freqEnd = cluck.freq * 1.6f;
        cluck.attack = 0.005f;
        t.Add(at, 0.12, cluck);
    }
    return t.ToClip("");
}

// Two notes sound together, each with a softer saw an octave below: 392 and 494 Hz bring 196 and
// 247 Hz with them.
zx::AudioClip Horn(float low, float high) {
    Track t(0.5);
    for (float f : {low, high}) {
        Tone h = Note(Wave::Square, f, 0.35f);
        h.attack = 0.01f;
        h.release = 0.06f;
        t.Add(0, 0.5, h);
        Tone body = Note(Wave::Saw, f * 0.5f, 0.2f);
        body.attack = 0.01f;
        body.release = 0.06f;
        t.Add(0, 0.5, body);
    }
    return t.ToClip("");
}

zx::AudioClip Skid(uint32_t seed) {
    Dice d{seed};
    Track t(0.9);
    Tone squeal = Note(Wave::Sine, d.Range(1400.0f, 1900.0f), 0.4f);
    squeal.vibratoHz = d.Range(17.0f, 29.0f);
    squeal.vibratoDepth = 0.03f;
    squeal.attack = 0.04f;
    squeal.release = 0.25f;
    // Falls by 8 percent over the skid, for example from 1500 to 1380 Hz. It is a ratio of the
    // drawn pitch, so freq must be set first.
    squeal.freqEnd = squeal.freq * 0.92f;
    t.Add(0, 0.9, squeal);
    Noise scrub = Hiss(0.5f, 3500.0f, 900.0f, 0.0f, seed);
    scrub.attack = 0.03f;
    scrub.release = 0.3f;
    t.Add(0, 0.9, scrub);
    return t.ToClip("");
}

zx::AudioClip Chirp(float from, float to, double len, Wave w = Wave::Square) {
    Track t(len);
    Tone c = Note(w, from, 0.5f);
    c.freqEnd = to;
    c.release = static_cast<float>(len * 0.3);
    t.Add(0, len, c);
    return t.ToClip("");
}

// Notes one after another: (MIDI note, seconds) pairs on one wave.
zx::AudioClip Tune(std::initializer_list<std::pair<float, double>> notes, Wave w, float decay,
                   float vibrato = 0.0f) {
    // Adds up the lengths first, since the track needs its size before any note is laid on it.
    double len = 0.0;
    for (const auto& n : notes)
        len += n.second;
    Track t(len + 0.05);
    double at = 0.0;
    for (const auto& [midi, secs] : notes) {
        Tone n = Note(w, NoteHz(midi), 0.45f, decay);
        n.vibratoHz = 6.0f;
        n.vibratoDepth = vibrato;
        // Fades over 50 ms, or 30 percent of a short note: 0.07 s gets 21 ms, while 0.25 s is held
        // to 50 ms. Quick notes thus keep a body.
        n.release = static_cast<float>(std::min(0.05, secs * 0.3));
        t.Add(at, secs, n);
        // Twelve semitones down is half the frequency, a plain octave below the melody to thicken
        // it.
        Tone under = Note(Wave::Triangle, NoteHz(midi - 12.0f), 0.25f, decay);
        under.release = n.release;
        t.Add(at, secs, under);
        at += secs;
    }
    return t.ToClip("");
}

// The partials sit slightly off twice and three times the pitch, which sounds like metal rather
// than a pipe. Higher ones are quieter and die sooner.
zx::AudioClip Bell(float hz, double len) {
    Track t(len);
    t.Add(0, len, Note(Wave::Sine, hz, 0.5f, 5.0f));
    t.Add(0, len, Note(Wave::Sine, hz * 2.01f, 0.25f, 7.0f));
    t.Add(0, len, Note(Wave::Sine, hz * 3.03f, 0.12f, 10.0f));
    return t.ToClip("");
}

zx::AudioClip CoinBlip() {
    Track t(0.3);
    Tone a = Note(Wave::Square, NoteHz(83), 0.4f);
    // The second note starts just as this one stops, so a fade here would leave a dip between
    // them.
    a.release = 0.0f;
    t.Add(0, 0.07, a);
    t.Add(0.07, 0.23, Note(Wave::Square, NoteHz(88), 0.4f, 9.0f));
    return t.ToClip("");
}

zx::AudioClip Coins(int count, double spacing) {
    Track t(count * spacing + 0.3);
    Dice d{5};
    for (int i = 0; i < count; ++i) {
        const double s = i * spacing;
        // The two notes are detuned by separate draws of up to two semitones, so the leap varies
        // from one to nine semitones around the usual five.
        t.Add(s, 0.05, Note(Wave::Square, NoteHz(83.0f + d.Range(-2, 2)), 0.3f));
        t.Add(s + 0.05, 0.2, Note(Wave::Square, NoteHz(88.0f + d.Range(-2, 2)), 0.3f, 10.0f));
    }
    return t.ToClip("");
}

zx::AudioClip Click(float hz, double len) {
    Track t(len);
    t.Add(0, len, Note(Wave::Sine, hz, 0.6f, 40.0f));
    t.Add(0, 0.01, Hiss(0.4f, 8000.0f, 2000.0f, 0.0f, 3));
    return t.ToClip("");
}

// Liquid gulps rising in pitch: `count` of them over the length.
zx::AudioClip Gulps(int count, double each) {
    Track t(count * each + 0.05);
    for (int i = 0; i < count; ++i) {
        // Each gulp starts 60 Hz above the last, so four start at 260, 320, 380 and 440 Hz, and
        // each slides up to 2.4 times its start.
        Tone g = Note(Wave::Sine, 260.0f + 60.0f * i, 0.6f);
        g.freqEnd = g.freq * 2.4f;
        g.vibratoHz = 30.0f;
        g.vibratoDepth = 0.06f;
        g.release = static_cast<float>(each * 0.4);
        t.Add(i * each, each * 0.9, g);
    }
    return t.ToClip("");
}

zx::AudioClip Whoosh(double len) {
    Track t(len);
    Noise w = Hiss(0.9f, 400.0f, 150.0f, 0.0f, 17);
    w.lowHzEnd = 3500.0f;
    // Swell and fade are shares of the length, 40 and 50 percent, so a 0.2 s flip has the same
    // shape as a 0.7 s whoosh.
    w.attack = static_cast<float>(len * 0.4);
    w.release = static_cast<float>(len * 0.5);
    t.Add(0, len, w);
    return t.ToClip("");
}

zx::AudioClip TireBlown() {
    Track t(0.6);
    t.Add(0, 0.03, Hiss(1.0f, 9000.0f, 0.0f, 0.0f, 8));
    Tone pop = Note(Wave::Sine, 180.0f, 0.7f, 30.0f);
    pop.freqEnd = 60.0f;
    t.Add(0, 0.15, pop);
    Noise hiss = Hiss(0.4f, 7000.0f, 2500.0f, 4.0f, 9);
    t.Add(0.02, 0.55, hiss);
    return t.ToClip("");
}

zx::AudioClip Rocket() {
    Track t(1.2);
    Noise roar = Hiss(0.8f, 600.0f, 0.0f, 0.0f, 12);
    roar.lowHzEnd = 4000.0f;
    roar.attack = 0.1f;
    roar.release = 0.5f;
    t.Add(0, 1.2, roar);
    Tone rise = Note(Wave::Saw, 80.0f, 0.3f);
    rise.freqEnd = 320.0f;
    rise.release = 0.4f;
    t.Add(0, 1.2, rise);
    return t.ToClip("");
}

zx::AudioClip Magnet() {
    Track t(1.2);
    Tone w = Note(Wave::Sine, 300.0f, 0.5f);
    w.freqEnd = 900.0f;
    w.vibratoHz = 12.0f;
    w.vibratoDepth = 0.08f;
    w.release = 0.3f;
    t.Add(0, 1.2, w);
    // Copied once the first tone is complete, so both share sweep, wobble and fade. Scaling both
    // ends by 1.5 keeps the copy a fifth above all the way, from 450 to 1350 Hz.
    Tone s = w;
    s.wave = Wave::Square;
    s.volume = 0.1f;
    s.freq *= 1.5f;
    s.freqEnd *= 1.5f;
    t.Add(0, 1.2, s);
    return t.ToClip("");
}

zx::AudioClip GateBells() {
    // The second stroke rings until 1.1 s, past the one-second loop, so the track is made longer
    // to hold that tail for MakeLoop. A crossfade, as in the steady loops, would blur the stroke
    // at time zero.
    Track t(1.0 + 0.6);
    for (double s : {0.0, 0.5}) {
        t.Add(s, 0.6, Note(Wave::Sine, 1250.0f, 0.5f, 8.0f));
        t.Add(s, 0.6, Note(Wave::Sine, 2530.0f, 0.2f, 12.0f));
    }
    t.MakeLoop(1.0, false);
    return t.ToClip("");
}

zx::AudioClip TrainHorn() {
    Track t(1.8);
    for (float f : {311.0f, 370.0f, 466.0f}) {
        Tone h = Note(Wave::Saw, f, 0.3f);
        h.attack = 0.12f;
        h.release = 0.3f;
        t.Add(0, 1.8, h);
    }
    return t.ToClip("");
}

zx::AudioClip BombCollect() {
    Track t(0.45);
    t.Add(0, 0.02, Hiss(0.6f, 8000.0f, 1000.0f, 0.0f, 4));
    Tone rise = Note(Wave::Square, 200.0f, 0.35f);
    rise.freqEnd = 620.0f;
    rise.release = 0.12f;
    t.Add(0.02, 0.4, rise);
    Tone thump = Note(Wave::Sine, 90.0f, 0.6f, 14.0f);
    t.Add(0, 0.3, thump);
    return t.ToClip("");
}

zx::AudioClip EndGame() {
    Track t(1.6);
    // Sinks two octaves, to 55 Hz, through the steady 110 Hz note held beneath it.
    Tone fall = Note(Wave::Saw, 220.0f, 0.5f, 1.2f);
    fall.freqEnd = 55.0f;
    fall.release = 0.4f;
    t.Add(0, 1.6, fall);
    t.Add(0, 1.6, Note(Wave::Triangle, 110.0f, 0.4f, 1.5f));
    return t.ToClip("");
}

zx::AudioClip BriefcaseOpen() {
    Track t(0.5);
    t.Add(0.0, 0.02, Hiss(0.8f, 8000.0f, 1500.0f, 0.0f, 21));
    t.Add(0.12, 0.02, Hiss(0.8f, 8000.0f, 1500.0f, 0.0f, 22));
    t.Add(0.2, 0.3, Note(Wave::Sine, NoteHz(84), 0.4f, 8.0f));
    return t.ToClip("");
}

void Add(std::vector<SoundRecipe>& out, std::string name, std::function<zx::AudioClip()> make) {
    // The name alone decides looping, and only as an exact ending: "Rain_Loop" loops, "Thunder_1"
    // does not. It must be tested before the name is moved away below.
    const bool loops = name.ends_with("_Loop");
    out.push_back({std::move(name), std::move(make), loops});
}

}  // namespace

void AddEffectRecipes(std::vector<SoundRecipe>& out) {
    Add(out, "Engine_Loop", EngineLoop);
    Add(out, "Engine_Start", [] { return EngineStart(0.4); });
    Add(out, "Ignition", [] { return EngineStart(0.8); });
    Add(out, "Crash", [] { return Crash(1.0f, 1); });
    Add(out, "Front_Crash", [] { return Crash(1.8f, 2); });
    Add(out, "Crashed_Into_Roadblock", [] { return Crash(1.4f, 3); });
    Add(out, "Prop_Crash_Wood", [] { return Crash(0.7f, 6); });
    Add(out, "Prop_Crash_Metal", [] { return Crash(0.9f, 7); });
    Add(out, "Prop_Crash_Leaves", [] { return Crash(0.4f, 8); });
    // Loops without MakeLoop: the last cluck ends by 1.97 s of 2.0, so the seam falls in a pause.
    Add(out, "Chicken_Cluck_Loop", [] { return Clucks(5, 2.0, 520.0f, 9); });
    Add(out, "Chicken_Panic", [] { return Clucks(22, 1.5, 820.0f, 10); });
    Add(out, "Explosion", [] { return Explosion(1.0f, 4); });
    Add(out, "Superbomb_Explosion", [] { return Explosion(1.8f, 5); });
    Add(out, "Magnet", Magnet);
    Add(out, "Coin_Collect", CoinBlip);
    Add(out, "Bomb_Collect", BombCollect);
    Add(out, "Win_Money", [] { return Coins(6, 0.12); });
    Add(out, "Free_Cash", [] { return Coins(9, 0.09); });
    Add(out, "Standard_Button_Sound", [] { return Click(1100.0f, 0.1); });
    Add(out, "Big_Button_Sound", [] {
        return Tune({{76.0f, 0.07}, {83.0f, 0.12}}, Wave::Square, 6.0f);
    });
    Add(out, "Fuel_Refill_Single", [] { return Gulps(1, 0.35); });
    Add(out, "Fuel_Refill", [] { return Gulps(4, 0.3); });
    Add(out, "Siren_Loop", Siren);
    // The number is captured by value because the recipe runs after this loop has ended.
    for (uint32_t i = 1; i <= 8; ++i)
        Add(out, "Police_Radio_" + std::to_string(i), [i] { return Radio(i); });
    // The opening police radio of a run, five calls of its own.
    for (const char* line :
         {"Radio_Subject_Reported", "Radio_All_Units_Condition", "Radio_Heading_Over_There",
          "Radio_Vehicle_Matching_Description", "Radio_We_Are_At_The_Pursuit"}) {
        // Each Add lengthens the list by one, so the five lines get seeds in a row. With an empty
        // list at the start they are 51 to 55; a recipe put in earlier shifts them and changes how
        // these calls sound.
        const uint32_t seed = 20u + static_cast<uint32_t>(out.size());
        Add(out, line, [seed] { return Radio(seed); });
    }
    for (uint32_t i = 1; i <= 3; ++i)
        Add(out, "Thunder_" + std::to_string(i), [i] { return Thunder(i); });
    Add(out, "Rain_Loop", [] { return Rain(false); });
    Add(out, "Heavy_Rain_Loop", [] { return Rain(true); });
    Add(out, "Wind_Loop", Wind);
    Add(out, "Horn_1", [] { return Horn(392.0f, 494.0f); });
    Add(out, "Horn_2", [] { return Horn(330.0f, 415.0f); });
    Add(out, "Horn_3", [] { return Horn(466.0f, 587.0f); });
    Add(out, "Skid_1", [] { return Skid(1); });
    Add(out, "Skid_2", [] { return Skid(2); });
    Add(out, "Tire_Blown", TireBlown);
    Add(out, "Whoosh", [] { return Whoosh(0.7); });
    Add(out, "Card_Flip", [] { return Whoosh(0.2); });
    Add(out, "Ding", [] { return Bell(1568.0f, 0.8); });
    Add(out, "Countdown_Tick", [] { return Click(1800.0f, 0.08); });
    Add(out, "Fail", [] {
        return Tune({{67.0f, 0.25}, {66.0f, 0.25}, {65.0f, 0.25}, {64.0f, 0.5}}, Wave::Square, 0.8f,
                    0.02f);
    });
    Add(out, "Job_Success", [] {
        return Tune({{72.0f, 0.15}, {76.0f, 0.15}, {79.0f, 0.15}, {84.0f, 0.6}}, Wave::Square,
                    1.0f);
    });
    Add(out, "Job_Fail", [] {
        return Tune({{69.0f, 0.3}, {65.0f, 0.3}, {62.0f, 0.6}}, Wave::Triangle, 1.0f, 0.015f);
    });
    Add(out, "New_Car", [] {
        return Tune({{67.0f, 0.12}, {72.0f, 0.12}, {76.0f, 0.12}, {79.0f, 0.12}, {84.0f, 0.8}},
                    Wave::Square, 0.9f);
    });
    Add(out, "Boost_Enabled", [] { return Chirp(400.0f, 1200.0f, 0.3); });
    Add(out, "Boost_Disabled", [] { return Chirp(1000.0f, 300.0f, 0.3); });
    Add(out, "Rocket", Rocket);
    Add(out, "End_Game", EndGame);
    Add(out, "Briefcase_Open", BriefcaseOpen);
    Add(out, "Gate_Bell_Loop", GateBells);
    Add(out, "Train_Horn", TrainHorn);
}

}  // namespace Zandrix::Art

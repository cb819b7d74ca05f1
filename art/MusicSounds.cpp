// Chiptune loops: four bars of lead, bass and drums from a style and a seed.
#include <array>
#include <cmath>

#include "art/SoundRecipes.h"

namespace Zandrix::Art {

namespace {

using Scale = std::array<int, 7>;
// Each scale lists semitones above the root, ascending and below 12. Degree indexes it with 0 to 6
// and adds the octaves itself.
constexpr Scale kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr Scale kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr Scale kMixolydian{0, 2, 4, 5, 7, 9, 10};
constexpr Scale kHarmonic{0, 2, 3, 5, 7, 8, 11};

// Each value selects a case in Song's drum switch; a new value without a case there would play no
// drums.
enum class Drums { None, Rock, March, Halftime, Gallop };

// AddMusicRecipes fills this by position, so reordering fields changes the songs. Swapping two
// fields of the same type, such as lead and bass, would still compile.
struct Style {
    // Quarter notes per minute. Song divides by it, so it must not be zero.
    float bpm;
    int root;  // MIDI note of the key
    Scale scale;
    std::array<int, 4> chords;  // scale degree (0-based) of each bar's chord
    Wave lead;
    Wave bass;
    Drums drums;
    float density;  // chance of a lead note on an eighth
    bool arpeggio;  // a fast chord arpeggio under the lead
    // Feeds both the lead's dice and the drum noise, so one number fixes the whole song.
    uint32_t seed;
};

// A linear congruential generator whose state wraps at 32 bits. The same seed gives the same
// sequence, so adding, removing or reordering calls to Next changes the melody that follows.
struct Dice {
    uint32_t h;
    float Next() {
        h = h * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in such a generator. The remaining 24 fit a
        // float exactly, so the result is at least 0 and stays below 1.
        return static_cast<float>(h >> 8) / 16777216.0f;
    }
};

// MIDI note of a scale degree (any integer) in the style's key.
int Degree(const Style& s, int degree) {
    // Rounds down for negative degrees, where plain division would round toward zero. Degree -1
    // gives octave -1 and step 6, the seventh just below the root; -7 gives octave -1 and step 0.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int step = degree - octave * 7;
    // With root 57 in kMinor, degree 9 is octave 1, step 2: 57 + 12 + 3 = 72.
    return s.root + 12 * octave + s.scale[static_cast<size_t>(step)];
}

void Kick(Track& t, double at) {
    Tone k;
    k.wave = Wave::Sine;
    k.freq = 120.0f;
    k.freqEnd = 40.0f;
    k.volume = 0.7f;
    k.decay = 18.0f;
    k.attack = 0.001f;
    t.Add(at, 0.18, k);
}

// Layers a noise burst over a shorter 190 Hz tone that gives the hit some body. Callers vary the
// seed so that neighbouring hits differ.
void Snare(Track& t, double at, uint32_t seed) {
    Noise n;
    n.volume = 0.45f;
    n.lowHz = 7000.0f;
    n.highHz = 900.0f;
    n.decay = 22.0f;
    n.seed = seed;
    t.Add(at, 0.15, n);
    Tone body;
    body.freq = 190.0f;
    body.volume = 0.2f;
    body.decay = 30.0f;
    t.Add(at, 0.08, body);
}

void Hat(Track& t, double at, uint32_t seed) {
    Noise n;
    n.volume = 0.18f;
    n.lowHz = 10000.0f;
    n.highHz = 5000.0f;
    n.decay = 60.0f;
    n.seed = seed;
    t.Add(at, 0.05, n);
}

zx::AudioClip Song(const Style& s) {
    // At 120 bpm a beat is 0.5 s, an eighth 0.25 s, a bar 2 s and the loop 8 s.
    const double beat = 60.0 / s.bpm, eighth = beat / 2, bar = beat * 4, loop = bar * 4;
    // Leaves a second of room past the loop's end; MakeLoop below gets the length without it.
    Track t(loop + 1.0);
    Dice d{s.seed};
    // Declared outside the bar loop so that the melody carries on from one bar to the next.
    int degree = 7;  // the lead wanders around the octave above the key
    for (int b = 0; b < 4; ++b) {
        const double bar0 = b * bar;
        const int chord = s.chords[static_cast<size_t>(b)];
        // Bass: the chord's root on each beat, the fifth on the off-beats of driving styles.
        for (int q = 0; q < 4; ++q) {
            Tone bass;
            bass.wave = s.bass;
            // The third beat takes the fifth (four degrees up) in every style, the other beats the
            // root, all two octaves down. Root 57 in kMinor with chord 0 gives notes 33, 33, 40,
            // 33.
            bass.freq = NoteHz(static_cast<float>(Degree(s, chord + (q == 2 ? 4 : 0)) - 24));
            bass.volume = 0.35f;
            bass.decay = 3.0f;
            bass.release = 0.03f;
            t.Add(bar0 + q * beat, beat * 0.9, bass);
        }
        if (s.arpeggio) {
            for (int i = 0; i < 16; ++i) {
                Tone a;
                a.wave = Wave::Square;
                a.duty = 0.25f;
                // Cycles root, third and fifth over sixteenth notes. As 16 is not a multiple of 3,
                // the bar ends on the root and the next one starts on its own root.
                a.freq = NoteHz(static_cast<float>(Degree(s, chord + 2 * (i % 3))));
                a.volume = 0.08f;
                a.decay = 12.0f;
                t.Add(bar0 + i * beat / 4, beat / 4, a);
            }
        }
        // Lead: eighth notes stepping through the scale, leaning on chord tones.
        for (int e = 0; e < 8;) {
            int length = d.Next() < 0.3f ? 2 : 1;
            // Keeps a quarter note from crossing the bar line: a length of 2 at the last eighth
            // becomes 1.
            if (e + length > 8)
                length = 1;
            // The roll comes first, so it is used up even on the first eighth, which always
            // sounds. Swapping the two tests would shift all later rolls and change the tunes.
            if (d.Next() < s.density || e == 0) {
                // Truncation gives 0 to 4, so the step is -2 to 2 with equal chances.
                const int step = static_cast<int>(d.Next() * 5.0f) - 2;
                degree = std::clamp(degree + step, 4, 12);
                // At the start and middle of a bar the walk is replaced by the chord's root or
                // third, an octave up. This can pass the clamp: chord 6 gives 13 or 15, and the
                // next step pulls it back to 12.
                if (e % 4 == 0)
                    degree = chord + 7 + 2 * static_cast<int>(d.Next() * 2.0f);
                Tone lead;
                lead.wave = s.lead;
                lead.freq = NoteHz(static_cast<float>(Degree(s, degree)));
                lead.volume = 0.22f;
                lead.decay = 2.5f;
                lead.vibratoHz = 5.5f;
                lead.vibratoDepth = length > 1 ? 0.01f : 0.0f;
                lead.release = 0.03f;
                t.Add(bar0 + e * eighth, length * eighth * 0.95, lead);
            }
            // Also runs when no note was placed, so a rest lasts as long as the length rolled for
            // it.
            e += length;
        }
        // Drums.
        const uint32_t ds = s.seed + static_cast<uint32_t>(b) * 31u;
        for (int e = 0; e < 8; ++e) {
            const double at = bar0 + e * eighth;
            switch (s.drums) {
                case Drums::None:
                    break;
                case Drums::Rock:
                    if (e == 0 || e == 3 || e == 4)
                        Kick(t, at);
                    if (e == 2 || e == 6)
                        Snare(t, at, ds + static_cast<uint32_t>(e));
                    Hat(t, at, ds + 7 + static_cast<uint32_t>(e));
                    break;
                case Drums::March:
                    if (e % 2 == 0)
                        Kick(t, at);
                    Snare(t, at, ds + static_cast<uint32_t>(e));
                    break;
                case Drums::Halftime:
                    if (e == 0)
                        Kick(t, at);
                    if (e == 4)
                        Snare(t, at, ds);
                    if (e % 2 == 0)
                        Hat(t, at, ds + static_cast<uint32_t>(e));
                    break;
                case Drums::Gallop:
                    if (e % 2 == 0)
                        Kick(t, at);
                    if (e % 2 == 1)
                        Snare(t, at, ds + static_cast<uint32_t>(e));
                    // Delayed by half an eighth, so the hats fall between the kicks and snares.
                    Hat(t, at + eighth * 0.5, ds + 3 + static_cast<uint32_t>(e));
                    break;
            }
        }
    }
    t.MakeLoop(loop, false);
    return t.ToClip("", 0.75f);
}

void Add(std::vector<SoundRecipe>& out, std::string name, Style s) {
    // Captures the style by value because the song is built later, when the recipe is called, and
    // by then the parameter is gone.
    out.push_back({std::move(name), [s] { return Song(s); }, true});
}

}  // namespace

void AddMusicRecipes(std::vector<SoundRecipe>& out) {
    using W = Wave;
    Add(out, "NormalMusic",
        {132, 57, kMinor, {0, 5, 2, 6}, W::Square, W::Triangle, Drums::Rock, 0.7f, true, 1});
    Add(out, "FireTruckMusic",
        {150, 60, kMixolydian, {0, 6, 3, 0}, W::Square, W::Saw, Drums::Rock, 0.8f, true, 2});
    Add(out, "MilitaryMusic",
        {112, 55, kMajor, {0, 3, 4, 0}, W::Square, W::Triangle, Drums::March, 0.6f, false, 3});
    Add(out, "Funeral",
        {72, 50, kHarmonic, {0, 3, 4, 0}, W::Triangle, W::Saw, Drums::Halftime, 0.45f, false, 4});
    Add(out, "BigDaddy",
        {96, 45, kDorian, {0, 3, 0, 4}, W::Saw, W::Square, Drums::Halftime, 0.55f, false, 5});
    Add(out, "YellowKid",
        {140, 64, kMajor, {0, 4, 5, 3}, W::Square, W::Triangle, Drums::Rock, 0.8f, true, 6});
    Add(out, "CowboyDream",
        {120, 55, kMajor, {0, 3, 4, 4}, W::Triangle, W::Triangle, Drums::Gallop, 0.65f, false, 7});
    Add(out, "CrazyHorse",
        {160, 52, kMinor, {0, 6, 5, 4}, W::Square, W::Saw, Drums::Gallop, 0.85f, true, 8});
    // Root 40 puts the bass at note 16, about 20.6 Hz, near the bottom of hearing; a lower root
    // would mostly lose it.
    Add(out, "HeavyDuty",
        {100, 40, kMinor, {0, 0, 5, 6}, W::Saw, W::Saw, Drums::Rock, 0.5f, false, 9});
    Add(out, "BlazingHeat",
        {150, 56, kHarmonic, {0, 5, 3, 4}, W::Saw, W::Square, Drums::Rock, 0.8f, true, 10});
    Add(out, "FreeSpirit",
        {126,
         62,
         kMixolydian,
         {0, 6, 3, 0},
         W::Triangle,
         W::Triangle,
         Drums::Halftime,
         0.6f,
         true,
         11});
    Add(out, "PullBuddy",
        {116, 58, kDorian, {0, 3, 4, 3}, W::Square, W::Saw, Drums::Rock, 0.65f, false, 12});
    Add(out, "AmberLance",
        {138, 61, kMinor, {0, 2, 5, 4}, W::Square, W::Triangle, Drums::Rock, 0.7f, true, 13});
    Add(out, "IceCream",
        {108, 67, kMajor, {0, 5, 3, 4}, W::Triangle, W::Square, Drums::Halftime, 0.7f, true, 14});
    Add(out, "ChillMobil",
        {88,
         53,
         kDorian,
         {0, 3, 6, 3},
         W::Triangle,
         W::Triangle,
         Drums::Halftime,
         0.45f,
         true,
         15});
    Add(out, "MenuMusic",
        {110, 60, kMajor, {0, 5, 3, 4}, W::Square, W::Triangle, Drums::Halftime, 0.55f, true, 16});
    Add(out, "StoreMusic",
        {124, 63, kMixolydian, {0, 3, 6, 4}, W::Triangle, W::Square, Drums::Rock, 0.6f, true, 17});
}

}  // namespace Zandrix::Art

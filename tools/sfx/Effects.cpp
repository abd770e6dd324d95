/*
 * Synthesizes the game's sound effects and offers them as one table of name, description and
 * generator function. Each generator makes a silent buffer of the full duration, adds tones and
 * noise to it at their start times, and passes the mix through Finished to level it. Times are in
 * seconds and pitches in hertz, and the layers are laid out to end within the buffer, so
 * lengthening one means checking the duration given to Silence. No sound is made until a caller
 * runs an entry's function.
 */
#include "tools/sfx/Effects.h"

#include <array>

namespace sfx {
namespace {

// Every effect reaches one loudness, and none comes closer to full scale than about 1 dB.
constexpr float kLoudness = 0.28f;
// As a fraction of full scale, 0.89 is 20·log10(0.89), or about −1.0 dB.
constexpr float kPeak = 0.89f;

// Equal-tempered pitches used below.
constexpr double G4 = 392.00, C5 = 523.25, E5 = 659.26, G5 = 783.99, B5 = 987.77;
// An octave doubles the frequency: C5 at 523.25 gives C6 at 1046.50 and C7 at 2093.00. A changed
// pitch has to keep that ratio or the layers built on octaves will beat against each other.
constexpr double C6 = 1046.50, E6 = 1318.51, G6 = 1567.98, B6 = 1975.53, C7 = 2093.00;

// Works on its own copy of the mix and returns it levelled. Because levelling comes last, the
// gains inside an effect matter relative to one another; raising all of them together does not
// make the effect stand out from the others.
Samples Finished(Samples sound) {
    Finish(sound, kLoudness, kPeak);
    return sound;
}

// A soft, rounded tap that rises a little in pitch: reads as "pressed" without a hard edge.
Samples ButtonClick() {
    Samples s = Silence(0.09);
    // The glide from 1320 to 1760 Hz is a ratio of 4/3, a musical fourth.
    AddTone(s, {.length = 0.085,
                .fromHz = 1320,
                .toHz = 1760,
                .wave = Wave::Triangle,
                .attack = 0.001,
                .decay = 0.018});
    // Exactly an octave above the main tone at both ends (2640 and 3520), so the two glide as one
    // sound. Its shorter decay makes it brighten the onset and then get out of the way.
    AddTone(s,
            {.length = 0.05, .fromHz = 2640, .toHz = 3520, .gain = 0.25f, .attack = 0.001, .decay = 0.008});
    AddNoise(s, {.length = 0.006,
                 .filter = Filter::High,
                 .fromHz = 5000,
                 .gain = 0.15f,
                 .attack = 0.0005,
                 .seed = 7});
    return Finished(s);
}

// Three falling notes and a low, wobbling last one: "oh no", still friendly.
Samples GameOverJingle() {
    Samples s = Silence(1.25);
    const double notes[] = {G5, E5, C5};
    for (int i = 0; i < 3; ++i) {
        // Notes start at 0, 0.17 and 0.34 s and last 0.16 s, which leaves 10 ms between them. The
        // closing note's start of 0.51 is the next step of the same rhythm, so changing the 0.17
        // means moving that too.
        double at = 0.17 * i;
        AddTone(s, {.start = at,
                    .length = 0.16,
                    .fromHz = notes[i],
                    .wave = Wave::Triangle,
                    .decay = 0.25,
                    .release = 0.03});
        // A quiet octave above each note; its decay of 0.08 against 0.25 gives the note an edge at
        // the start only.
        AddTone(s, {.start = at,
                    .length = 0.16,
                    .fromHz = notes[i] * 2,
                    .wave = Wave::Square,
                    .harmonics = 5,
                    .gain = 0.12f,
                    .decay = 0.08,
                    .release = 0.03});
    }
    // Sags by 3 percent, from 392 to about 380 Hz, roughly half a semitone. It ends at 1.23 s,
    // just inside the 1.25 s buffer.
    AddTone(s, {.start = 0.51,
                .length = 0.72,
                .fromHz = G4,
                .toHz = G4 * 0.97,
                .wave = Wave::Triangle,
                .decay = 0.45,
                .release = 0.2,
                .vibratoHz = 6,
                .vibratoDepth = 0.012});
    // An octave below the last note, held steady while the upper one sags and wobbles.
    AddTone(s,
            {.start = 0.51, .length = 0.72, .fromHz = G4 / 2, .gain = 0.35f, .decay = 0.4, .release = 0.2});
    return Finished(s);
}

// A rising arpeggio into a bright major chord with a sparkle on top.
Samples GameWinJingle() {
    Samples s = Silence(1.3);
    const double notes[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i) {
        // Each note lasts 0.14 s but the next begins after 0.1 s, so neighbours overlap by 40 ms
        // and the run sounds joined.
        AddTone(s, {.start = 0.1 * i,
                    .length = 0.14,
                    .fromHz = notes[i],
                    .wave = Wave::Square,
                    .harmonics = 7,
                    .gain = 0.6f,
                    .decay = 0.12,
                    .release = 0.03});
    }
    // The same three notes an octave higher, starting at 0.3 s, where a fourth arpeggio note would
    // fall. They end at 1.25 s of the 1.3 s buffer.
    for (double hz : {C6, E6, G6}) {
        AddTone(s, {.start = 0.3,
                    .length = 0.95,
                    .fromHz = hz,
                    .wave = Wave::Triangle,
                    .gain = 0.45f,
                    .decay = 0.5,
                    .release = 0.25,
                    .vibratoHz = 5.5,
                    .vibratoDepth = 0.004});
    }
    for (int i = 0; i < 4; ++i) {
        AddTone(s, {.start = 0.34 + 0.09 * i,
                    .length = 0.25,
                    .fromHz = i % 2 ? B6 : C7,
                    .gain = 0.18f,
                    .attack = 0.002,
                    .decay = 0.06});
    }
    return Finished(s);
}

// A woody snap: a click on top of a short, falling knock.
Samples PartSnap() {
    Samples s = Silence(0.14);
    AddNoise(s, {.length = 0.012,
                 .filter = Filter::Band,
                 .fromHz = 3200,
                 .resonance = 1.5,
                 .attack = 0.0005,
                 .decay = 0.004,
                 .seed = 11});
    // The knock falls by more than an octave, from 520 to 240 Hz, and outlasts the 12 ms click, so
    // it carries the body of the sound.
    AddTone(s, {.length = 0.13,
                .fromHz = 520,
                .toHz = 240,
                .wave = Wave::Triangle,
                .gain = 0.8f,
                .attack = 0.001,
                .decay = 0.03});
    AddTone(s, {.length = 0.03, .fromHz = 2400, .gain = 0.3f, .attack = 0.0005, .decay = 0.006});
    return Finished(s);
}

// An engine that revs up and settles: a buzzing low saw on a bed of rumble.
Samples Motor() {
    Samples s = Silence(1.2);
    // All three layers span the full 1.2 s and rise together, so they are heard as one engine; a
    // new length has to go into each of them and into Silence.
    AddTone(s, {.length = 1.2,
                .fromHz = 48,
                .toHz = 96,
                .wave = Wave::Saw,
                .harmonics = 24,
                .attack = 0.06,
                .release = 0.3,
                .vibratoHz = 11,
                .vibratoDepth = 0.03});
    // One and a half times the saw's pitch at both ends (72 to 48, 144 to 96), so the interval
    // holds through the whole rev. Only the saw has vibrato, which makes the two drift slightly
    // against each other.
    AddTone(s, {.length = 1.2,
                .fromHz = 72,
                .toHz = 144,
                .wave = Wave::Square,
                .harmonics = 9,
                .gain = 0.35f,
                .attack = 0.06,
                .release = 0.3});
    AddNoise(s, {.length = 1.2,
                 .filter = Filter::Low,
                 .fromHz = 300,
                 .toHz = 700,
                 .gain = 0.9f,
                 .attack = 0.05,
                 .release = 0.3,
                 .seed = 23});
    return Finished(s);
}

// A cheerful two-note double honk, a major third apart.
Samples Horn() {
    Samples s = Silence(0.58);
    // Honks start at 0 and 0.3 s and last 0.24 s, so 60 ms of silence separates them and the
    // second ends at 0.54 s.
    for (double at : {0.0, 0.3}) {
        // 523.25 / 415.30 is about 1.26, four equal-tempered semitones.
        for (double hz : {415.30, 523.25}) {
            AddTone(s, {.start = at,
                        .length = 0.24,
                        .fromHz = hz,
                        .wave = Wave::Square,
                        .harmonics = 9,
                        .gain = 0.5f,
                        .attack = 0.008,
                        .release = 0.04,
                        .vibratoHz = 30,
                        .vibratoDepth = 0.002});
        }
    }
    return Finished(s);
}

// The classic pick-up: a short note and a higher ringing one.
Samples Coin() {
    Samples s = Silence(0.42);
    AddTone(s, {.length = 0.075,
                .fromHz = B5,
                .wave = Wave::Square,
                .harmonics = 7,
                .attack = 0.001,
                .release = 0.005});
    // Starts exactly where the first note ends, so there is neither a gap nor an overlap; the two
    // 0.075 values must change together. Only this note has a decay set, which lets it ring out.
    AddTone(s, {.start = 0.075,
                .length = 0.34,
                .fromHz = E6,
                .wave = Wave::Square,
                .harmonics = 7,
                .attack = 0.001,
                .decay = 0.12,
                .release = 0.05});
    return Finished(s);
}

// A bump: a thud, a short burst of noise that darkens, and a metallic clank.
Samples Crash() {
    Samples s = Silence(0.7);
    AddTone(s, {.length = 0.35, .fromHz = 110, .toHz = 45, .gain = 1.0f, .attack = 0.001, .decay = 0.1});
    AddNoise(s, {.length = 0.65,
                 .filter = Filter::Low,
                 .fromHz = 7000,
                 .toHz = 500,
                 .gain = 0.9f,
                 .attack = 0.001,
                 .decay = 0.12,
                 .release = 0.1,
                 .seed = 31});
    // The upper two are about 2.35 and 3.58 times the lowest. Such uneven ratios do not fuse into
    // one musical note, which is what makes the clank sound like metal.
    for (double hz : {523.0, 1231.0, 1873.0}) {
        AddTone(s,
                {.start = 0.005, .length = 0.4, .fromHz = hz, .gain = 0.18f, .attack = 0.001, .decay = 0.09});
    }
    return Finished(s);
}

// A box bursting: a quick pop, a puff that falls away and a few knocks of flying bits.
Samples BoxBurst() {
    Samples s = Silence(0.48);
    // A gain above 1 is fine here, since the mix is levelled at the end; it only sets the puff
    // well above the pop and the knocks.
    AddNoise(s, {.length = 0.3,
                 .filter = Filter::Band,
                 .fromHz = 2600,
                 .toHz = 250,
                 .resonance = 0.9,
                 .gain = 1.4f,
                 .attack = 0.001,
                 .decay = 0.07,
                 .release = 0.05,
                 .seed = 41});
    AddTone(s, {.length = 0.25, .fromHz = 170, .toHz = 60, .gain = 0.8f, .attack = 0.001, .decay = 0.07});
    // Each pair is a start time and a pitch. The gaps grow from 50 to 60 to 70 ms, so the bits
    // seem to scatter, and each knock falls to 80 percent of its pitch, 880 to 704 Hz for the
    // first.
    const double knocks[][2] = {{0.06, 880}, {0.11, 660}, {0.17, 990}, {0.24, 740}};
    for (const auto& knock : knocks) {
        AddTone(s, {.start = knock[0],
                    .length = 0.06,
                    .fromHz = knock[1],
                    .toHz = knock[1] * 0.8,
                    .wave = Wave::Triangle,
                    .gain = 0.3f,
                    .attack = 0.001,
                    .decay = 0.015});
    }
    return Finished(s);
}

// Tyres squealing to a stop: a wavering high tone that slides down, over a hiss.
Samples Brakes() {
    Samples s = Silence(0.8);
    AddTone(s, {.length = 0.8,
                .fromHz = 2300,
                .toHz = 1900,
                .wave = Wave::Triangle,
                .gain = 0.7f,
                .attack = 0.03,
                .release = 0.3,
                .vibratoHz = 17,
                .vibratoDepth = 0.018});
    // One and a half times the main squeal at both ends, with the same vibrato, so both tones
    // waver and slide in step; a change to one needs the same change in the other.
    AddTone(s, {.length = 0.8,
                .fromHz = 3450,
                .toHz = 2850,
                .gain = 0.2f,
                .attack = 0.03,
                .release = 0.3,
                .vibratoHz = 17,
                .vibratoDepth = 0.018});
    AddNoise(s, {.length = 0.8,
                 .filter = Filter::Band,
                 .fromHz = 3000,
                 .toHz = 1800,
                 .resonance = 1.2,
                 .gain = 0.5f,
                 .attack = 0.02,
                 .release = 0.3,
                 .seed = 53});
    return Finished(s);
}

// A bell: the partials of a struck bar, the higher ones dying first, and a second, higher strike.
Samples FinishChime() {
    Samples s = Silence(1.1);
    // Each row holds a multiple of the base pitch, a gain and a decay time in seconds.
    const double partials[][3] = {{1.0, 1.0, 0.5}, {2.0, 0.45, 0.3}, {2.76, 0.3, 0.18}, {5.4, 0.15, 0.08}};
    for (double at : {0.0, 0.12}) {
        // The exact comparison works because `at` holds the literal 0.0 itself. The second strike,
        // 0.12 s later, is about 1.5 times higher, a fifth, and ends at 1.07 s of the 1.1 s
        // buffer.
        double base = at == 0 ? E6 : B6;
        for (const auto& partial : partials) {
            AddTone(s, {.start = at,
                        .length = 0.95,
                        .fromHz = base * partial[0],
                        .gain = static_cast<float>(partial[1]),
                        .attack = 0.001,
                        .decay = partial[2],
                        .release = 0.1});
        }
    }
    return Finished(s);
}

// The size is written out, so it must grow with the table: an extra row does not compile, while a
// missing one leaves an empty entry at the end.
constexpr std::array<Effect, 11> kEffects = {{
    {"button_click", "a button press", ButtonClick},
    {"game_over", "the game-over jingle", GameOverJingle},
    {"game_win", "the level-won jingle", GameWinJingle},
    {"part_snap", "a part snapping into place", PartSnap},
    {"motor", "a motor revving", Motor},
    {"horn", "a car horn", Horn},
    {"coin", "a coin", Coin},
    {"crash", "a truck crash", Crash},
    {"box_burst", "a box bursting", BoxBurst},
    {"brakes", "brakes squealing", Brakes},
    {"finish_chime", "the finish chime", FinishChime},
}};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const Effect> Effects() {
    return kEffects;
}

}  // namespace sfx

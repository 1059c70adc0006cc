#include "art/GameMusic.h"

#include <array>

#include "art/SoundSynth.h"
#include "platform/audio/AudioClip.h"

namespace {
struct Melody {
    float beat;
    float note;  // MIDI
    float beats;
};

struct Arrangement {
    const char* name;
    float bpm;
    std::array<float, 4> roots;                 // bass root per bar, MIDI
    std::array<std::array<float, 3>, 4> chords; // chord tones per bar, MIDI
    const Melody* melody;
    int melodyCount;
    bool driving;
};

constexpr int bars = 4;
constexpr int beatsPerBar = 4;

Note note(Wave w, float midiNote, float seconds, float volume, Envelope e, float pan = 0) {
    Note n;
    n.wave = w;
    n.frequency = SoundSynth::midi(midiNote);
    n.seconds = seconds;
    n.volume = volume;
    n.envelope = e;
    n.pan = pan;
    return n;
}

void kick(SoundSynth& s, float at, float volume) {
    Note n;
    n.frequency = 150;
    n.endFrequency = 45;
    n.seconds = 0.02f;
    n.volume = volume;
    n.envelope = {0.001f, 0.f, 1.f, 0.18f};
    s.add(n, at);
}

void snare(SoundSynth& s, float at, float volume) {
    Note body;
    body.wave = Wave::TRIANGLE;
    body.frequency = 200;
    body.endFrequency = 160;
    body.seconds = 0.01f;
    body.volume = volume * 0.6f;
    body.envelope = {0.001f, 0.f, 1.f, 0.06f};
    s.add(body, at);
    Note rattle;
    rattle.wave = Wave::NOISE;
    rattle.seconds = 0.01f;
    rattle.volume = volume;
    rattle.envelope = {0.001f, 0.f, 1.f, 0.12f};
    rattle.cutoff = 1200;
    rattle.highPass = true;
    rattle.pan = -0.1f;
    s.add(rattle, at);
}

void hat(SoundSynth& s, float at, float volume, float length) {
    Note n;
    n.wave = Wave::NOISE;
    n.seconds = 0.002f;
    n.volume = volume;
    n.envelope = {0.001f, 0.f, 1.f, length};
    n.cutoff = 7000;
    n.highPass = true;
    n.pan = 0.35f;
    s.add(n, at);
}

std::shared_ptr<const AudioClip> render(const Arrangement& a) {
    const float beat = 60.f / a.bpm;
    const float length = beat * beatsPerBar * bars;
    SoundSynth mix(length, 2, true, 0xC0FFEEu);
    SoundSynth lead(length, 2, true, 0xBEEFu);

    for (int bar = 0; bar < bars; ++bar) {
        const float t0 = bar * beatsPerBar * beat;
        const float root = a.roots[static_cast<std::size_t>(bar)];
        const auto& chord = a.chords[static_cast<std::size_t>(bar)];
        if (a.driving) {
            // Eighth-note bass with octave jumps, stabs on the off-beats.
            const float pattern[8] = {0, 0, 12, 0, 0, 12, 7, 12};
            for (int i = 0; i < 8; ++i) {
                Note b = note(Wave::SQUARE, root + pattern[i], beat * 0.3f, 0.3f, {0.003f, 0.05f, 0.7f, 0.05f});
                b.cutoff = 1200;
                mix.add(b, t0 + i * beat * 0.5f);
            }
            for (int i = 0; i < beatsPerBar; ++i)
                for (int k = 0; k < 3; ++k) {
                    Note c = note(Wave::SQUARE, chord[static_cast<std::size_t>(k)] + 12, beat * 0.15f, 0.08f,
                                  {0.002f, 0.05f, 0.5f, 0.08f}, k == 0 ? -0.4f : k == 1 ? 0.4f : 0.f);
                    c.duty = 0.25f;
                    c.cutoff = 3500;
                    mix.add(c, t0 + (i + 0.5f) * beat);
                }
            for (int i = 0; i < beatsPerBar; ++i) kick(mix, t0 + i * beat, 0.8f);
            snare(mix, t0 + beat, 0.45f);
            snare(mix, t0 + 3 * beat, 0.45f);
            for (int i = 0; i < 8; ++i) hat(mix, t0 + i * beat * 0.5f, i == 7 ? 0.2f : 0.12f, i == 7 ? 0.12f : 0.03f);
        } else {
            // Bouncy bass, rolling arpeggio, a soft pad underneath.
            const float beatsAt[4] = {0, 1.5f, 2, 3};
            const float steps[4] = {0, 12, 0, 7};
            for (int i = 0; i < 4; ++i)
                mix.add(note(Wave::TRIANGLE, root + steps[i], beat * 0.35f, 0.5f, {0.005f, 0.1f, 0.6f, 0.1f}),
                        t0 + beatsAt[i] * beat);
            for (int i = 0; i < 8; ++i) {
                Note c = note(Wave::TRIANGLE, chord[static_cast<std::size_t>(i % 3)] + 12 * (i / 3 % 2), beat * 0.2f,
                              0.13f, {0.003f, 0.05f, 0.5f, 0.15f}, i % 2 ? 0.35f : -0.35f);
                mix.add(c, t0 + i * beat * 0.5f);
            }
            for (float tone : chord)
                mix.add(note(Wave::SINE, tone, beat * 3.5f, 0.06f, {0.25f, 0.3f, 0.8f, 0.4f}), t0);
            kick(mix, t0, 0.6f);
            kick(mix, t0 + 2 * beat, 0.6f);
            snare(mix, t0 + beat, 0.25f);
            snare(mix, t0 + 3 * beat, 0.25f);
            for (int i = 0; i < 4; ++i) hat(mix, t0 + (i + 0.5f) * beat, 0.1f, 0.04f);
        }
    }

    for (int i = 0; i < a.melodyCount; ++i) {
        const Melody& m = a.melody[i];
        const float t = m.beat * beat;
        const float held = m.beats * beat * 0.8f;
        if (a.driving) {
            Note n = note(Wave::SQUARE, m.note, held, 0.2f, {0.004f, 0.06f, 0.7f, 0.06f}, 0.1f);
            n.duty = 0.25f;
            n.cutoff = 4000;
            n.vibratoHz = 6;
            n.vibratoDepth = 0.1f;
            lead.add(n, t);
        } else {
            Note n = note(Wave::TRIANGLE, m.note, held, 0.3f, {0.006f, 0.1f, 0.6f, 0.15f}, 0.15f);
            n.vibratoHz = 5;
            n.vibratoDepth = 0.12f;
            lead.add(n, t);
            lead.bell(SoundSynth::midi(m.note + 12), t, 0.4f, 0.06f, 0.15f);
        }
    }
    lead.echo(beat * 0.75f, a.driving ? 0.25f : 0.3f);
    mix.mixIn(lead);
    mix.normalise(0.9f);
    mix.soften();
    mix.normalise(0.7f);
    return mix.clip(a.name);
}

constexpr Melody menuMelody[] = {
    {0, 76, 1},    {1, 79, 1},    {2, 81, 0.5f},  {2.5f, 79, 0.5f}, {3, 76, 1},
    {4, 72, 1},    {5, 76, 0.5f}, {5.5f, 74, 0.5f}, {6, 72, 1},     {7, 69, 1},
    {8, 69, 1},    {9, 72, 1},    {10, 74, 0.5f}, {10.5f, 76, 0.5f}, {11, 79, 1},
    {12, 74, 1},   {13, 79, 0.5f}, {13.5f, 81, 0.5f}, {14, 79, 1},  {15, 74, 1},
};

constexpr Melody inGameMelody[] = {
    {0, 81, 0.5f},  {0.5f, 79, 0.5f},  {1, 76, 0.5f},  {1.5f, 79, 0.5f},  {2, 81, 1},  {3, 84, 0.5f},  {3.5f, 81, 0.5f},
    {4, 81, 0.5f},  {4.5f, 77, 0.5f},  {5, 72, 0.5f},  {5.5f, 77, 0.5f},  {6, 76, 1},  {7, 74, 1},
    {8, 76, 0.5f},  {8.5f, 79, 0.5f},  {9, 84, 0.5f},  {9.5f, 79, 0.5f},  {10, 76, 1}, {11, 72, 0.5f}, {11.5f, 74, 0.5f},
    {12, 74, 0.5f}, {12.5f, 79, 0.5f}, {13, 83, 0.5f}, {13.5f, 79, 0.5f}, {14, 74, 1}, {15, 71, 0.5f}, {15.5f, 76, 0.5f},
};
}  // namespace

std::shared_ptr<const AudioClip> GameMusic::menu() {
    static constexpr Arrangement a{"Menu", 120, {48, 45, 41, 43},
                                   {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}},
                                   menuMelody, static_cast<int>(std::size(menuMelody)), false};
    return render(a);
}

std::shared_ptr<const AudioClip> GameMusic::inGame() {
    static constexpr Arrangement a{"InGame", 150, {45, 41, 48, 43},
                                   {{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}},
                                   inGameMelody, static_cast<int>(std::size(inGameMelody)), true};
    return render(a);
}

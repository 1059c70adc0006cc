#include "art/GameSounds.h"

#include <functional>
#include <vector>

#include "art/GameMusic.h"
#include "art/SoundSynth.h"
#include "platform/audio/AudioClip.h"

namespace {
constexpr std::array<const char*, GameSounds::soundCount> soundTable = {
    "Button",   "ArrowHit",    "BallDown",       "BoomLarge",  "BoomSmall",  "Bounce",      "Claim",
    "Coin",     "CoinFly",     "FireWork",       "FreezeSkill", "HealSkill", "HitBall",     "Lighting",
    "LightingDamage", "MonsterDie", "PushSkill", "Receive",    "RollingClaim", "RollingDot", "ScoreEffect",
    "Star",     "UnlockGun",   "Upgrades",       "Win",        "HitBallBoss", "ChestOpen",  "ArrowRainSkill",
    "Confetti", "Saw",         "Spin",           "CrystalCollectable"};
constexpr std::array<const char*, GameSounds::musicCount> musicTable = {"Menu", "InGame"};

float midi(float n) { return SoundSynth::midi(n); }

// Short percussive envelope: attack, hold at full, then a release tail.
Envelope hit(float release, float attack = 0.001f) { return {attack, 0.f, 1.f, release}; }

Note tone(Wave w, float f, float seconds, float volume, Envelope e = {}) {
    Note n;
    n.wave = w;
    n.frequency = f;
    n.seconds = seconds;
    n.volume = volume;
    n.envelope = e;
    return n;
}

Note sweep(Wave w, float from, float to, float seconds, float volume, Envelope e = {}) {
    Note n = tone(w, from, seconds, volume, e);
    n.endFrequency = to;
    return n;
}

Note noise(float seconds, float volume, float cutoff, float endCutoff, Envelope e) {
    Note n = tone(Wave::NOISE, 0, seconds, volume, e);
    n.cutoff = cutoff;
    n.endCutoff = endCutoff;
    return n;
}

Note withVibrato(Note n, float hz, float semitones) {
    n.vibratoHz = hz;
    n.vibratoDepth = semitones;
    return n;
}

Note filtered(Note n, float cutoff) {
    n.cutoff = cutoff;
    return n;
}

void explosion(SoundSynth& s, float length, float thump) {
    s.add(noise(0.08f * length, 1.f, 3000, 150, hit(0.8f * length)), 0);
    s.add(sweep(Wave::SINE, 90 + 40 * (1 - thump), 32, 0.15f * length, thump, hit(0.6f * length)), 0);
    for (int i = 0; i < 6; ++i)
        s.add(noise(0.01f, s.random(0.15f, 0.35f), 3500, 0, hit(0.05f)), s.random(0.05f, 0.5f * length));
}

using Recipe = std::function<void(SoundSynth&)>;
struct SoundDef {
    float seconds;
    Recipe build;
};

// Table order; every recipe writes into a mono buffer of its length.
std::vector<SoundDef> recipes() {
    return {
        {0.08f, [](SoundSynth& s) {  // Button: a crisp click
             s.add(tone(Wave::SQUARE, 1500, 0.006f, 0.4f, hit(0.015f)), 0);
             s.add(sweep(Wave::SINE, 900, 600, 0.02f, 0.6f, hit(0.03f)), 0);
         }},
        {0.25f, [](SoundSynth& s) {  // ArrowHit: the twang of a shot
             s.add(filtered(sweep(Wave::SAW, 1400, 350, 0.05f, 0.5f, hit(0.1f)), 4000), 0);
             s.add(noise(0.01f, 0.4f, 6000, 0, hit(0.02f)), 0);
         }},
        {0.2f, [](SoundSynth& s) {  // BallDown: a soft thud on the floor
             s.add(sweep(Wave::SINE, 260, 110, 0.03f, 0.8f, hit(0.1f)), 0);
             s.add(sweep(Wave::TRIANGLE, 520, 220, 0.02f, 0.25f, hit(0.06f)), 0);
         }},
        {1.4f, [](SoundSynth& s) { explosion(s, 1.4f, 0.9f); }},   // BoomLarge
        {0.6f, [](SoundSynth& s) { explosion(s, 0.6f, 0.6f); }},   // BoomSmall
        {0.3f, [](SoundSynth& s) {  // Bounce: a springy boing
             s.add(withVibrato(sweep(Wave::SINE, 220, 520, 0.1f, 0.6f, hit(0.12f)), 18, 0.6f), 0);
             s.add(sweep(Wave::TRIANGLE, 440, 1040, 0.06f, 0.15f, hit(0.08f)), 0);
         }},
        {0.7f, [](SoundSynth& s) {  // Claim: a quick bright arpeggio
             const float notes[] = {84, 88, 91, 96};
             for (int i = 0; i < 4; ++i) s.add(tone(Wave::TRIANGLE, midi(notes[i]), 0.05f, 0.4f, hit(0.25f)), 0.06f * i);
             s.bell(midi(96), 0.18f, 0.45f, 0.3f);
         }},
        {0.45f, [](SoundSynth& s) {  // Coin: two rising square notes
             Note a = tone(Wave::SQUARE, midi(83), 0.07f, 0.35f, {0.001f, 0.02f, 0.8f, 0.01f});
             a.duty = 0.25f;
             s.add(a, 0);
             Note b = tone(Wave::SQUARE, midi(88), 0.05f, 0.35f, {0.001f, 0.02f, 0.8f, 0.3f});
             b.duty = 0.25f;
             s.add(b, 0.07f);
         }},
        {0.45f, [](SoundSynth& s) {  // CoinFly: a rising whoosh with glints
             s.add(sweep(Wave::SINE, 700, 1900, 0.2f, 0.35f, {0.03f, 0.f, 1.f, 0.1f}), 0);
             for (int i = 0; i < 3; ++i) s.bell(i % 2 ? 3136.f : 2637.f, 0.05f + 0.1f * i, 0.15f, 0.15f);
         }},
        {1.6f, [](SoundSynth& s) {  // FireWork: a whistle, a bang, crackles
             s.add(withVibrato(sweep(Wave::SINE, 900, 2400, 0.45f, 0.3f, {0.05f, 0.f, 1.f, 0.05f}), 7, 0.3f), 0);
             s.add(noise(0.03f, 0.9f, 4000, 400, hit(0.5f)), 0.5f);
             for (int i = 0; i < 24; ++i)
                 s.add(noise(0.004f, s.random(0.15f, 0.4f), 8000, 0, hit(0.02f)), s.random(0.6f, 1.45f));
         }},
        {1.1f, [](SoundSynth& s) {  // FreezeSkill: a falling icy shimmer
             const float notes[] = {96, 93, 91, 88, 84, 81};
             for (int i = 0; i < 6; ++i) s.bell(midi(notes[i]), 0.07f * i, 0.5f, 0.3f);
             Note hiss = noise(0.3f, 0.35f, 7000, 0, {0.05f, 0.1f, 0.6f, 0.5f});
             hiss.highPass = true;
             s.add(hiss, 0);
             s.add(withVibrato(sweep(Wave::SINE, 1200, 600, 0.4f, 0.15f, hit(0.3f, 0.05f)), 9, 0.3f), 0);
         }},
        {1.2f, [](SoundSynth& s) {  // HealSkill: a warm rising major arpeggio
             const float notes[] = {72, 76, 79, 84, 88};
             for (int i = 0; i < 5; ++i)
                 s.add(withVibrato(tone(Wave::SINE, midi(notes[i]), 0.2f, 0.3f, {0.02f, 0.1f, 0.7f, 0.4f}), 5, 0.15f),
                       0.09f * i);
             s.echo(0.12f, 0.3f);
         }},
        {0.12f, [](SoundSynth& s) {  // HitBall: a short tock on a brick
             s.add(sweep(Wave::TRIANGLE, 880, 660, 0.01f, 0.6f, hit(0.05f)), 0);
             s.add(noise(0.003f, 0.35f, 5000, 0, hit(0.01f)), 0);
         }},
        {1.f, [](SoundSynth& s) {  // Lighting: a crack of thunder and its rumble
             s.add(noise(0.02f, 1.f, 9000, 800, hit(0.3f)), 0);
             s.add(noise(0.2f, 0.9f, 300, 120, {0.02f, 0.1f, 0.8f, 0.6f}), 0.02f);
             s.add(withVibrato(filtered(tone(Wave::SAW, 60, 0.2f, 0.2f, hit(0.2f)), 1500), 30, 1.f), 0);
         }},
        {0.35f, [](SoundSynth& s) {  // LightingDamage: an electric zap
             s.add(withVibrato(filtered(sweep(Wave::SAW, 180, 90, 0.15f, 0.45f, hit(0.15f)), 3000), 40, 3.f), 0);
             s.add(tone(Wave::SQUARE, 2000, 0.005f, 0.2f, hit(0.02f)), 0);
         }},
        {0.65f, [](SoundSynth& s) {  // MonsterDie: a wobbling fall
             Note n = withVibrato(filtered(sweep(Wave::SQUARE, 420, 70, 0.35f, 0.4f, hit(0.2f)), 2500), 12, 1.f);
             n.duty = 0.3f;
             s.add(n, 0);
             s.add(noise(0.05f, 0.3f, 1500, 300, hit(0.15f)), 0.25f);
         }},
        {0.65f, [](SoundSynth& s) {  // PushSkill: a rushing gust
             s.add(noise(0.25f, 0.9f, 400, 3000, {0.15f, 0.f, 1.f, 0.3f}), 0);
             s.add(sweep(Wave::SINE, 150, 80, 0.3f, 0.35f, {0.05f, 0.f, 1.f, 0.2f}), 0);
         }},
        {0.7f, [](SoundSynth& s) {  // Receive: a two-note chime
             s.bell(midi(79), 0, 0.5f, 0.5f);
             s.bell(midi(84), 0.1f, 0.55f, 0.5f);
         }},
        {1.1f, [](SoundSynth& s) {  // RollingClaim: speeding ticks, then a ding
             float t = 0;
             for (int i = 0; i < 10; ++i) {
                 s.add(tone(Wave::SQUARE, 1800, 0.004f, 0.3f, hit(0.015f)), t);
                 t += 0.09f - 0.006f * i;
             }
             const float chord[] = {84, 88, 91};
             for (float n : chord) s.bell(midi(n), t, 0.45f, 0.3f);
         }},
        {0.06f, [](SoundSynth& s) {  // RollingDot: one tick of the wheel
             s.add(tone(Wave::SQUARE, 2200, 0.003f, 0.45f, hit(0.02f)), 0);
             s.add(tone(Wave::SINE, 1100, 0.005f, 0.4f, hit(0.03f)), 0);
         }},
        {0.3f, [](SoundSynth& s) {  // ScoreEffect: a bright rising blip
             s.add(sweep(Wave::TRIANGLE, 1000, 2000, 0.08f, 0.4f, hit(0.12f)), 0);
             s.bell(2000, 0.06f, 0.15f, 0.15f);
         }},
        {0.9f, [](SoundSynth& s) {  // Star: a twinkle
             const float notes[] = {88, 92, 95, 100};
             for (int i = 0; i < 4; ++i) s.bell(midi(notes[i]), 0.08f * i, 0.3f, 0.35f);
             s.echo(0.11f, 0.35f);
         }},
        {1.2f, [](SoundSynth& s) {  // UnlockGun: a lock clack and a short fanfare
             s.add(noise(0.01f, 0.7f, 3000, 0, hit(0.05f)), 0);
             s.add(tone(Wave::SQUARE, 300, 0.02f, 0.3f, hit(0.03f)), 0);
             const float notes[] = {79, 84, 88, 91};
             for (int i = 0; i < 4; ++i) {
                 Note n = filtered(tone(Wave::SQUARE, midi(notes[i]), i == 3 ? 0.3f : 0.08f, 0.25f,
                                        {0.005f, 0.05f, 0.7f, 0.2f}), 5000);
                 n.duty = 0.25f;
                 s.add(n, 0.15f + 0.1f * i);
             }
             s.echo(0.13f, 0.25f);
         }},
        {0.8f, [](SoundSynth& s) {  // Upgrades: a stepped power-up climb
             const int scale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};
             for (int i = 0; i < 12; ++i) {
                 Note n = tone(Wave::SQUARE, midi(72.f + scale[i]), 0.03f, 0.25f, hit(i == 11 ? 0.3f : 0.02f));
                 n.duty = 0.125f;
                 s.add(n, 0.04f * i);
             }
             s.add(sweep(Wave::SINE, 300, 1200, 0.45f, 0.15f, hit(0.05f, 0.02f)), 0);
         }},
        {1.8f, [](SoundSynth& s) {  // Win: a rising chime
             const float notes[] = {72, 76, 79, 84, 88, 91};
             for (int i = 0; i < 6; ++i) s.bell(midi(notes[i]), 0.1f * i, 0.6f, 0.35f);
             s.bell(midi(96), 0.62f, 1.f, 0.45f);
             s.echo(0.15f, 0.35f);
         }},
        {0.25f, [](SoundSynth& s) {  // HitBallBoss: a heavy thump
             s.add(sweep(Wave::SINE, 200, 60, 0.03f, 0.8f, hit(0.15f)), 0);
             s.add(noise(0.01f, 0.5f, 2000, 0, hit(0.06f)), 0);
             s.add(tone(Wave::SQUARE, 110, 0.01f, 0.2f, hit(0.04f)), 0);
         }},
        {1.3f, [](SoundSynth& s) {  // ChestOpen: a creak, a thunk, sparkles
             s.add(withVibrato(filtered(sweep(Wave::SAW, 90, 140, 0.25f, 0.3f, {0.05f, 0.f, 1.f, 0.05f}), 1200), 25, 0.5f), 0);
             s.add(noise(0.02f, 0.6f, 600, 0, hit(0.1f)), 0.3f);
             const float notes[] = {84, 91, 96, 100};
             for (int i = 0; i < 4; ++i) s.bell(midi(notes[i]), 0.35f + 0.07f * i, 0.4f, 0.3f);
             s.echo(0.1f, 0.3f);
         }},
        {1.2f, [](SoundSynth& s) {  // ArrowRainSkill: a volley of whooshes
             for (int i = 0; i < 8; ++i) {
                 float t = 0.1f * i + s.random(0.f, 0.04f);
                 s.add(filtered(sweep(Wave::SAW, 2000, 400, 0.05f, 0.2f, hit(0.1f)), 3000), t);
                 s.add(noise(0.005f, 0.25f, 4000, 0, hit(0.03f)), t + 0.12f);
             }
         }},
        {0.9f, [](SoundSynth& s) {  // Confetti: a pop and a shower of crackles
             s.add(noise(0.005f, 0.8f, 6000, 0, hit(0.04f)), 0);
             s.add(sweep(Wave::SINE, 600, 200, 0.02f, 0.4f, hit(0.03f)), 0);
             for (int i = 0; i < 20; ++i) {
                 float t = s.random(0.08f, 0.8f);
                 s.add(noise(0.003f, s.random(0.1f, 0.3f), 9000, 0, hit(0.015f)), t);
                 s.add(tone(Wave::SINE, s.random(2000, 4000), 0.005f, 0.06f, hit(0.03f)), t);
             }
         }},
        {0.75f, [](SoundSynth& s) {  // Saw: a buzzing blade
             s.add(withVibrato(filtered(tone(Wave::SAW, 110, 0.5f, 0.4f, hit(0.15f, 0.02f)), 2500), 20, 1.f), 0);
             s.add(filtered(tone(Wave::SAW, 221, 0.5f, 0.2f, hit(0.15f, 0.02f)), 2500), 0);
             s.add(noise(0.5f, 0.15f, 5000, 0, hit(0.15f, 0.02f)), 0);
             s.add(sweep(Wave::SQUARE, 880, 660, 0.5f, 0.06f, hit(0.15f, 0.02f)), 0);
         }},
        {1.1f, [](SoundSynth& s) {  // Spin: a rising whirl with ticks
             s.add(noise(0.5f, 0.5f, 500, 4000, {0.3f, 0.f, 1.f, 0.3f}), 0);
             for (int i = 0; i < 16; ++i) s.add(tone(Wave::SQUARE, 1600, 0.003f, 0.2f, hit(0.015f)), 0.05f * i);
         }},
        {0.7f, [](SoundSynth& s) {  // CrystalCollectable: a glassy ping
             s.bell(2093, 0, 0.4f, 0.4f);
             s.bell(3136, 0.05f, 0.35f, 0.3f);
             s.add(withVibrato(tone(Wave::SINE, 4186, 0.1f, 0.08f, hit(0.2f, 0.01f)), 12, 0.2f), 0.05f);
             s.echo(0.07f, 0.3f);
         }},
    };
}

struct Library {
    std::array<std::shared_ptr<const AudioClip>, GameSounds::soundCount> sounds;
    std::array<std::shared_ptr<const AudioClip>, GameSounds::musicCount> music;
};

Library build() {
    Library lib;
    auto defs = std::make_shared<const std::vector<SoundDef>>(recipes());
    for (std::size_t i = 0; i < defs->size(); ++i) {
        // Synthesised on first use: silent runs name their sounds but never hear them.
        lib.sounds[i] = AudioClip::lazy(soundTable[i], 1, [defs, i] {
            // Each sound has its own noise seed, so its scatter stays put when other recipes change.
            SoundSynth synth((*defs)[i].seconds, 1, false, 0x9E3779B9u + static_cast<std::uint32_t>(i));
            (*defs)[i].build(synth);
            synth.normalise(0.8f);
            return synth.clip(soundTable[i])->samples();
        });
    }
    lib.music[0] = AudioClip::lazy(musicTable[0], 2, [] { return GameMusic::menu()->samples(); });
    lib.music[1] = AudioClip::lazy(musicTable[1], 2, [] { return GameMusic::inGame()->samples(); });
    return lib;
}

const Library& library() {
    static const Library built = build();
    return built;
}

template <std::size_t N>
int indexOf(const std::array<const char*, N>& table, const std::string& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == table[i]) return static_cast<int>(i);
    return -1;
}
}  // namespace

const std::array<const char*, GameSounds::soundCount>& GameSounds::soundNames() { return soundTable; }
const std::array<const char*, GameSounds::musicCount>& GameSounds::musicNames() { return musicTable; }

std::shared_ptr<const AudioClip> GameSounds::sound(int index) {
    if (index < 0 || index >= soundCount) return nullptr;
    return library().sounds[static_cast<std::size_t>(index)];
}

std::shared_ptr<const AudioClip> GameSounds::sound(const std::string& name) { return sound(indexOf(soundTable, name)); }

std::shared_ptr<const AudioClip> GameSounds::music(int index) {
    if (index < 0 || index >= musicCount) return nullptr;
    return library().music[static_cast<std::size_t>(index)];
}

std::shared_ptr<const AudioClip> GameSounds::music(const std::string& name) { return music(indexOf(musicTable, name)); }

std::vector<std::shared_ptr<const AudioClip>> GameSounds::buildAll() {
    Library lib = build();
    std::vector<std::shared_ptr<const AudioClip>> all(lib.sounds.begin(), lib.sounds.end());
    all.insert(all.end(), lib.music.begin(), lib.music.end());
    return all;
}

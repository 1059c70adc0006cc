#pragma once
#include <functional>
#include <vector>

class SoundSynth;

/// How one effect is made: its length (known before rendering), how loud it sits against the
/// common target, how long its end fades, and the notes written into a mono buffer.
struct SoundRecipe {
    float seconds;
    /// Deliberate offset from the common loudness target, in dB (a boss hit above a hit).
    float offsetDb = 0;
    /// The raised-cosine fade over the clip's end; longer for sounds that end in echoes.
    float fade = 0.02f;
    std::function<void(SoundSynth&)> build;

    /// Every effect in the order of the sound table.
    static std::vector<SoundRecipe> table();
};

#pragma once
#include <cstddef>

/// One cycle of each oscillator shape, read with linear steps. The saw and the triangle come in
/// versions for ranges of half an octave, each holding only the harmonics that stay below the
/// Nyquist frequency for the highest note of its range: a note never folds harmonics back down
/// (aliasing), at every pitch and through a sweep. A pulse of any duty is the difference of two
/// saws, so it is band-limited and centred on zero too. Tables are built on first use, once.
class BandLimitedWaves {
public:
    static constexpr int size = 2048;

    /// `size + 1` values (the first repeated at the end, for the last step).
    static const float* sine();
    /// The saw rising from -1 to 1 over a cycle, for a note of `frequency` Hz.
    static const float* saw(float frequency);
    /// The triangle from -1 at phase 0 to 1 at phase 0.5, for a note of `frequency` Hz.
    static const float* triangle(float frequency);

    /// The table's value at `phase` (0 <= phase; only the fraction counts).
    static float read(const float* table, float phase) {
        float x = (phase - static_cast<float>(static_cast<long long>(phase))) * size;
        auto i = static_cast<std::size_t>(x);
        if (i >= static_cast<std::size_t>(size)) i = size - 1;
        const float frac = x - static_cast<float>(i);
        return table[i] + (table[i + 1] - table[i]) * frac;
    }
};

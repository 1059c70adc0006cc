#pragma once
#include <array>
#include <vector>

/// The written-out form of one music loop, which GameMusic renders: a list of bars (harmony and
/// the drum and accompaniment style of each) and the tunes played over them.
struct MusicScore {
    /// How the drums play a bar.
    enum class Drums { NONE, LIGHT, FULL, HALF_TIME, FILL };
    /// How the harmony is played under the tune.
    enum class Comp { PAD, ARPEGGIO, STABS, PULSE };

    struct Bar {
        float root;                  ///< bass root, MIDI
        std::array<float, 3> chord;  ///< chord tones, MIDI
        Drums drums;
        Comp comp;
    };
    struct Note {
        float beat;   ///< from the start of the loop
        float note;   ///< MIDI
        float beats;  ///< length
    };

    const char* name;
    float bpm;
    bool driving;             ///< square-wave arcade drive rather than soft triangles
    std::vector<Bar> bars;    ///< four beats each
    std::vector<Note> lead;   ///< the tune
    std::vector<Note> bells;  ///< a quieter counter-line, panned away from the tune

    float seconds() const { return 60.f / bpm * 4.f * static_cast<float>(bars.size()); }

    static const MusicScore& menu();
    static const MusicScore& inGame();
};

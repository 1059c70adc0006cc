#include "art/MusicScore.h"

#include <initializer_list>

namespace {
using Bar = MusicScore::Bar;
using Note = MusicScore::Note;
using Drums = MusicScore::Drums;
using Comp = MusicScore::Comp;

// A phrase written from beat 0, placed `offset` beats into the loop and moved by `transpose`.
void place(std::vector<Note>& out, std::initializer_list<Note> phrase, float offset, float transpose = 0) {
    for (const Note& n : phrase) out.push_back({n.beat + offset, n.note + transpose, n.beats});
}

void bars(std::vector<Bar>& out, std::initializer_list<float> roots, std::initializer_list<std::array<float, 3>> chords,
          Drums drums, Comp comp, Drums lastBar) {
    auto c = chords.begin();
    int i = 0;
    for (float r : roots) out.push_back({r, *c++, ++i == static_cast<int>(roots.size()) ? lastBar : drums, comp});
}

constexpr std::array<float, 3> C = {60, 64, 67}, Am = {57, 60, 64}, F = {53, 57, 60}, G = {55, 59, 62},
                               Em = {55, 59, 64}, Dm = {57, 62, 65};

MusicScore buildMenu() {
    MusicScore s{"Menu", 120, false, {}, {}, {}};
    // Intro, theme, bridge, theme again; the last bar of each section rolls into the next.
    bars(s.bars, {48, 45, 41, 43}, {C, Am, F, G}, Drums::LIGHT, Comp::PAD, Drums::LIGHT);
    bars(s.bars, {48, 45, 41, 43}, {C, Am, F, G}, Drums::FULL, Comp::ARPEGGIO, Drums::FILL);
    bars(s.bars, {41, 43, 40, 45}, {F, G, Em, Am}, Drums::HALF_TIME, Comp::PAD, Drums::FILL);
    bars(s.bars, {48, 45, 41, 43}, {C, Am, F, G}, Drums::FULL, Comp::ARPEGGIO, Drums::FILL);
    const auto theme = {Note{0, 76, 1},     Note{1, 79, 1},      Note{2, 81, 0.5f},  Note{2.5f, 79, 0.5f},
                        Note{3, 76, 1},     Note{4, 72, 1},      Note{5, 76, 0.5f},  Note{5.5f, 74, 0.5f},
                        Note{6, 72, 1},     Note{7, 69, 1},      Note{8, 69, 1},     Note{9, 72, 1},
                        Note{10, 74, 0.5f}, Note{10.5f, 76, 0.5f}, Note{11, 79, 1},  Note{12, 74, 1},
                        Note{13, 79, 0.5f}, Note{13.5f, 81, 0.5f}, Note{14, 79, 1},  Note{15, 74, 1}};
    place(s.lead, theme, 16);
    place(s.lead, {{0, 77, 1}, {1, 76, 0.5f}, {1.5f, 74, 0.5f}, {2, 72, 1}, {3, 74, 1},
                   {4, 79, 1.5f}, {5.5f, 77, 0.5f}, {6, 76, 1}, {7, 74, 1},
                   {8, 76, 1}, {9, 79, 1}, {10, 83, 1}, {11, 79, 1},
                   {12, 81, 2}, {14, 76, 1}, {15, 79, 1}}, 32);
    place(s.lead, theme, 48);
    // The intro's sparse bells, and an answer to the second theme an octave up.
    place(s.bells, {{0, 84, 2}, {3, 79, 1}, {6, 83, 2}, {8, 81, 2}, {11, 76, 1}, {14, 79, 2}}, 0);
    place(s.bells, {{2, 88, 1}, {6, 84, 1}, {10, 86, 1}, {14, 83, 1}}, 48);
    return s;
}

MusicScore buildInGame() {
    MusicScore s{"InGame", 150, true, {}, {}, {}};
    // Theme, its answer, a half-time breakdown, the theme, and a climb back to the start.
    bars(s.bars, {45, 41, 48, 43}, {Am, F, C, G}, Drums::FULL, Comp::STABS, Drums::FULL);
    bars(s.bars, {45, 41, 48, 43}, {Am, F, C, G}, Drums::FULL, Comp::PULSE, Drums::FILL);
    bars(s.bars, {38, 40, 41, 43}, {Dm, Em, F, G}, Drums::HALF_TIME, Comp::ARPEGGIO, Drums::FILL);
    bars(s.bars, {45, 41, 48, 43}, {Am, F, C, G}, Drums::FULL, Comp::STABS, Drums::FULL);
    bars(s.bars, {41, 43, 45, 43}, {F, G, Am, G}, Drums::FULL, Comp::PULSE, Drums::FILL);
    const auto theme = {
        Note{0, 81, 0.5f},  Note{0.5f, 79, 0.5f},  Note{1, 76, 0.5f},  Note{1.5f, 79, 0.5f},  Note{2, 81, 1},
        Note{3, 84, 0.5f},  Note{3.5f, 81, 0.5f},  Note{4, 81, 0.5f},  Note{4.5f, 77, 0.5f},  Note{5, 72, 0.5f},
        Note{5.5f, 77, 0.5f}, Note{6, 76, 1},      Note{7, 74, 1},     Note{8, 76, 0.5f},     Note{8.5f, 79, 0.5f},
        Note{9, 84, 0.5f},  Note{9.5f, 79, 0.5f},  Note{10, 76, 1},    Note{11, 72, 0.5f},    Note{11.5f, 74, 0.5f},
        Note{12, 74, 0.5f}, Note{12.5f, 79, 0.5f}, Note{13, 83, 0.5f}, Note{13.5f, 79, 0.5f}, Note{14, 74, 1},
        Note{15, 71, 0.5f}, Note{15.5f, 76, 0.5f}};
    place(s.lead, theme, 0);
    // The answer: the theme's rhythm, held notes instead of runs at the end of each bar.
    place(s.lead, {{0, 76, 1}, {1, 79, 0.5f}, {1.5f, 81, 0.5f}, {2, 84, 1.5f}, {3.5f, 83, 0.5f},
                   {4, 81, 1}, {5, 77, 0.5f}, {5.5f, 81, 0.5f}, {6, 79, 2},
                   {8, 79, 1}, {9, 84, 0.5f}, {9.5f, 88, 0.5f}, {10, 86, 1}, {11, 84, 1},
                   {12, 83, 1}, {13, 79, 1}, {14, 83, 1.5f}, {15.5f, 76, 0.5f}}, 16);
    place(s.lead, {{0, 74, 1}, {1, 77, 0.5f}, {1.5f, 81, 0.5f}, {2, 79, 1}, {3, 77, 1},
                   {4, 76, 1}, {5, 79, 0.5f}, {5.5f, 83, 0.5f}, {6, 81, 1}, {7, 79, 1},
                   {8, 77, 0.5f}, {8.5f, 81, 0.5f}, {9, 84, 1}, {10, 81, 0.5f}, {10.5f, 77, 0.5f}, {11, 81, 1},
                   {12, 79, 1}, {13, 83, 1}, {14, 86, 1}, {15, 83, 0.5f}, {15.5f, 79, 0.5f}}, 32);
    place(s.lead, theme, 48);
    place(s.lead, {{0, 77, 1}, {1, 81, 1}, {2, 84, 1.5f}, {3.5f, 81, 0.5f},
                   {4, 79, 1}, {5, 83, 1}, {6, 86, 1.5f}, {7.5f, 83, 0.5f},
                   {8, 84, 1}, {9, 81, 0.5f}, {9.5f, 84, 0.5f}, {10, 88, 2},
                   {12, 86, 1}, {13, 83, 1}, {14, 79, 1}, {15, 83, 1}}, 64);
    // A counter-line over the repeated theme, so its second time is not a copy.
    place(s.bells, {{0, 88, 2}, {2, 84, 2}, {4, 89, 2}, {6, 88, 2}, {8, 84, 2}, {10, 91, 2}, {12, 86, 2}, {14, 83, 2}}, 48);
    return s;
}
}  // namespace

const MusicScore& MusicScore::menu() {
    static const MusicScore score = buildMenu();
    return score;
}

const MusicScore& MusicScore::inGame() {
    static const MusicScore score = buildInGame();
    return score;
}

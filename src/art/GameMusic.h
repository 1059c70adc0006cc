#pragma once
#include <memory>

class AudioClip;

/// Composes the two music loops: bright, arcade-style, stereo, in sections so that a player who
/// hears one for a whole level does not hear the same four bars fifty times. Each is seamless
/// when repeated: notes and echoes that run past the end continue at the start.
class GameMusic {
public:
    /// "Menu": relaxed, 120 beats a minute, 16 bars (32 s) in C: intro, theme, bridge, theme.
    static std::shared_ptr<const AudioClip> menu();
    /// "InGame": driving, 150 beats a minute, 20 bars (32 s) in A minor: theme, answer,
    /// breakdown, theme, climb.
    static std::shared_ptr<const AudioClip> inGame();
    /// The loops' lengths in seconds, known without composing them.
    static float menuSeconds();
    static float inGameSeconds();
};

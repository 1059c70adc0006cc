#pragma once
#include <memory>

class AudioClip;

/// Composes the two music loops: bright, arcade-style, a few bars each, stereo, seamless when
/// repeated (notes and echoes that run past the end continue at the start).
class GameMusic {
public:
    /// "Menu": relaxed, 120 beats a minute, four bars of C, Am, F, G.
    static std::shared_ptr<const AudioClip> menu();
    /// "InGame": driving, 150 beats a minute, four bars of Am, F, C, G.
    static std::shared_ptr<const AudioClip> inGame();
};

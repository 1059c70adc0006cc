#pragma once
#include <string>

/// `zintaro --export-sounds DIR`: writes every sound and both music tracks as 16-bit stereo WAV
/// files named after the sound and music tables ("Button.wav" ... "InGame.wav").
class SoundExport {
public:
    /// Creates `folder` when missing; returns the process exit code (0 when every file was written).
    static int run(const std::string& folder);
};

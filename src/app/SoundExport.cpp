#include "app/SoundExport.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "art/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"

namespace fs = std::filesystem;

int SoundExport::run(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        std::cerr << "zintaro: cannot create the folder '" << folder << "'\n";
        return 1;
    }
    int written = 0;
    for (const auto& clip : GameSounds::buildAll()) {
        std::string error;
        const fs::path path = fs::path(folder) / (clip->name() + ".wav");
        if (!WavFile::writeStereo16(path.string(), *clip, error)) {
            std::cerr << "zintaro: " << error << "\n";
            return 1;
        }
        ++written;
    }
    std::cout << "exported " << written << " sounds to " << folder << "\n";
    return 0;
}

// Writes the desktop icon in the hicolor sizes: make_icons OUT_DIR
// gives OUT_DIR/hicolor/<N>x<N>/apps/zintaro.png for every size a desktop asks for.
#include <SDL.h>

#include <filesystem>
#include <iostream>

#include "art/AppIcon.h"
#include "art/GameArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icons OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const auto folder = out / "hicolor" / name / "apps";
        std::filesystem::create_directories(folder);
        if (!GameArt::savePng(AppIcon::draw(size), (folder / "zintaro.png").string())) {
            std::cerr << "make_icons: cannot write " << (folder / "zintaro.png").string() << "\n";
            return 1;
        }
    }
    SDL_Quit();
    return 0;
}

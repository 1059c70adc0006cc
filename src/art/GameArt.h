#pragma once
#include <string>

#include "platform/render/Sprite.h"

#include <vector>

class TextRasteriser;
struct ArtJob;

/// Draws every picture of the game once and registers it in SpriteLibrary under the paths of
/// ArtPaths. Call registerAll() on the main thread at start-up (it uses SDL_ttf for digits
/// and labels); calling it again redraws and replaces the same sprites, it never adds copies.
class GameArt {
public:
    /// Draws and registers everything; returns the number of sprites registered.
    static int registerAll();

    /// Debug aid: every registered ArtPaths picture laid out on a dark board-coloured sheet,
    /// `columns` per row, each in a square cell of `cell` pixels (scaled down to fit); only the
    /// paths starting with `prefix` when one is given.
    static PixelImage contactSheet(int columns = 12, int cell = 128, const std::string& prefix = "");

    /// Writes a PixelImage to a PNG file through an SDL surface; false (and logged) on failure.
    static bool savePng(const PixelImage& image, const std::string& path);

private:
    // Each family appends its pictures; registerAll draws them on worker threads.
    static void bricks(std::vector<ArtJob>& jobs);
    static void balls(std::vector<ArtJob>& jobs, const TextRasteriser& fonts);
    static void guns(std::vector<ArtJob>& jobs);
    static void effects(std::vector<ArtJob>& jobs);
    static void ui(std::vector<ArtJob>& jobs, const TextRasteriser& fonts);
    static void meta(std::vector<ArtJob>& jobs);
    static void menu(std::vector<ArtJob>& jobs);
    static void modes(std::vector<ArtJob>& jobs);
};

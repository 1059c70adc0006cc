#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector.h"

/// An RGBA picture in memory: pixel (x, y) is pixels[y * width + x], row 0 at the top,
/// each value 0xRRGGBBAA (straight, not premultiplied, alpha).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    PixelImage() = default;
    PixelImage(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// A picture registered under a resource path; drawn by SpriteRenderer and Image.
struct Sprite {
    std::string path;             ///< normalised with '/' separators
    PixelImage image;
    float pixelsPerUnit = 100;    ///< world size = pixels / pixelsPerUnit
    Vector2 pivot{0.5f, 0.5f};    ///< 0..1 from the bottom-left
    /// Border in pixels (left, bottom, right, top) kept unscaled when drawn sliced; 0 = plain.
    float border[4] = {0, 0, 0, 0};
    std::uint64_t revision = 0;   ///< bumped when the pixels change, so renderers re-upload

    Vector2 worldSize() const { return {image.width / pixelsPerUnit, image.height / pixelsPerUnit}; }
};

/// Every sprite of the game by path. Paths are looked up with either separator
/// ("Sprites\\Guns\\GUN_NORMAL" equals "Sprites/Guns/GUN_NORMAL"). Pointers stay valid until clear().
class SpriteLibrary {
public:
    /// Adds or replaces the sprite at `path`; returns it.
    static Sprite* add(const std::string& path, PixelImage image, float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
    /// The sprite, or null when none is registered under the path.
    static const Sprite* find(const std::string& path);
    static Sprite* findMutable(const std::string& path);
    static std::vector<std::string> paths();
    static void clear();
    static std::string normalise(const std::string& path);
};

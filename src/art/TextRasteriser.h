#pragma once
#include <map>
#include <mutex>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/core/Vector.h"

struct _TTF_Font;

/// Renders short labels with SDL_ttf into PixelImages. Owns its fonts (one per pixel size,
/// opened on first use) and its share of TTF_Init; create it on the main thread and keep it
/// for one drawing session. render() may be called from several threads: SDL_ttf is used
/// under one lock. A missing font file is logged once and makes every render empty.
class TextRasteriser {
public:
    static constexpr const char* defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit TextRasteriser(std::string fontPath = defaultFont);
    ~TextRasteriser();
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;

    bool available() const;
    /// White-on-transparent text whose font size is `pixelHeight`; empty image when unavailable.
    /// The colour is applied by the caller (Painter::text) so one render serves every tint.
    PixelImage render(const std::string& utf8, int pixelHeight) const;

private:
    _TTF_Font* font(int pixelHeight) const;  // caller holds `lock`

    std::string path;
    bool initialised = false;
    mutable bool failed = false;
    mutable std::map<int, _TTF_Font*> fonts;
    mutable std::mutex lock;
};

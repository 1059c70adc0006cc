/*
 * Turns UTF-8 labels into pixel images with SDL_ttf, opening one font per size when it is first
 * asked for. render() and available() take the lock and then call font(), which reads and fills
 * the shared cache. Once failed is set, by the constructor or by a font that will not open, each
 * render comes back empty.
 */
#include "art/TextRasteriser.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/TtfLibrary.h"

TextRasteriser::TextRasteriser(std::string fontPath) : path(std::move(fontPath)) {
    if (!TtfLibrary::get()) {
        failed = true;
        return;
    }
    if (TtfLibrary::get()->Init() != 0) {
        Log::warning("art: SDL_ttf could not start (" + std::string(TTF_GetError()) + "); labels are left out");
        failed = true;
        return;
    }
    initialised = true;
}

TextRasteriser::~TextRasteriser() {
    // Fonts must close before Quit, which may shut SDL_ttf down under them. Quit runs only if Init
    // succeeded, keeping the two balanced.
    for (auto& [size, f] : fonts)
        if (f) TtfLibrary::get()->CloseFont(f);
    if (initialised) TtfLibrary::get()->Quit();
}

bool TextRasteriser::available() const {
    std::lock_guard<std::mutex> guard(lock);
    // The probe leaves size 32 cached for later renders.
    return font(32) != nullptr;
}

TTF_Font* TextRasteriser::font(int pixelHeight) const {
    // Tested before the cache, so one failed open stops every size and is logged once.
    if (failed) return nullptr;
    auto it = fonts.find(pixelHeight);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TtfLibrary::get()->OpenFont(path.c_str(), pixelHeight);
    if (!f) {
        Log::warning("art: font " + path + " could not be opened (" + std::string(TTF_GetError()) + "); labels are left out");
        failed = true;
        return nullptr;
    }
    fonts[pixelHeight] = f;
    return f;
}

PixelImage TextRasteriser::render(const std::string& utf8, int pixelHeight) const {
    std::lock_guard<std::mutex> guard(lock);
    TTF_Font* f = font(pixelHeight);
    if (!f || utf8.empty()) return {};
    SDL_Surface* rendered = TtfLibrary::get()->RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        Log::warning("art: text \"" + utf8 + "\" could not be rendered (" + std::string(TTF_GetError()) + ")");
        return {};
    }
    // RGBA8888 packs each pixel as 0xRRGGBBAA in a native 32-bit word, the PixelImage layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    PixelImage out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows step by pitch, in bytes, since SDL may pad a row beyond its pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) out.at(x, y) = row[x];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

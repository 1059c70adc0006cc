#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace {
constexpr std::size_t trimAbove = 256;
constexpr long long keepFrames = 120;
}  // namespace

const char* TextCache::regularFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* TextCache::boldFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

TextCache::TextCache(SDL_Renderer* r) : renderer(r) {
    if (TTF_Init() == 0) ttfStarted = true;
    else Log::error(std::string("text engine start failed: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, f] : fonts)
        if (f) TTF_CloseFont(f);
    if (ttfStarted) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = ttfStarted ? TTF_OpenFont(bold ? boldFontPath() : regularFontPath(), pixelSize) : nullptr;
    if (!f && ttfStarted && bold) f = TTF_OpenFont(regularFontPath(), pixelSize);
    if (!f && !fontMissingReported) {
        fontMissingReported = true;
        Log::error(std::string("font not available, text is not drawn: ") + regularFontPath());
    }
    fonts[key] = f;
    return f;
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, bool bold, LineAlign align, int wrapPixels) {
    if (text.empty() || !renderer) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
    wrapPixels = std::max(wrapPixels, 0);
    auto key = std::make_tuple(text, pixelSize, bold, static_cast<int>(align), wrapPixels);
    auto it = entries.find(key);
    if (it != entries.end()) {
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry& e = entries[key];
    e.lastUsed = frame;
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == LineAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                               : align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    // Wrapping at width 0 breaks lines only at newlines.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPixels));
    if (!s) {
        Log::warning(std::string("text render failed: ") + TTF_GetError());
        return nullptr;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (!e.texture) {
        Log::warning(std::string("text texture failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return &e;
}

void TextCache::endFrame() {
    ++frame;
    if (entries.size() <= trimAbove) return;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

#pragma once
#include <SDL_ttf.h>

#include "platform/io/SharedLibrary.h"

#define ZINTARO_TTF_FUNCTIONS(X)                                                                           \
    X(TTF_, Init) X(TTF_, Quit) X(TTF_, OpenFont) X(TTF_, CloseFont) X(TTF_, SetFontWrappedAlign)            \
    X(TTF_, RenderUTF8_Blended) X(TTF_, RenderUTF8_Blended_Wrapped)

/// SDL_ttf, loaded when the first text is drawn.
struct TtfLibrary {
    ZINTARO_TTF_FUNCTIONS(ZINTARO_FUNCTION_SLOT)
    /// nullptr when the library cannot be used; texts are then left out.
    static const TtfLibrary* get();
};

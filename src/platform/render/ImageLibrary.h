#pragma once
#include <SDL_image.h>

#include "platform/io/SharedLibrary.h"

#define ZINTARO_IMAGE_FUNCTIONS(X) X(IMG_, Load) X(IMG_, Load_RW) X(IMG_, SavePNG)

/// SDL_image, loaded when the first picture file is read or written.
struct ImageLibrary {
    ZINTARO_IMAGE_FUNCTIONS(ZINTARO_FUNCTION_SLOT)
    /// nullptr when the library cannot be used.
    static const ImageLibrary* get();

    // Its functions, failing as they do (SDL_GetError() says why) also when it is missing.
    static int savePng(SDL_Surface* surface, const char* path);
    static SDL_Surface* load(const char* path);
    /// Frees `source` in every case.
    static SDL_Surface* load(SDL_RWops* source);
};

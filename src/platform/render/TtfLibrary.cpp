/*
 * Loads SDL_ttf at run time and fills its function table, chaining one binding per listed function
 * onto the leading true.
 */
#include "platform/render/TtfLibrary.h"

const TtfLibrary* TtfLibrary::get() {
    return SharedLibrary::table<TtfLibrary>("libSDL2_ttf-2.0.so.0", "texts are not drawn",
                                            [](SharedLibrary& library, TtfLibrary& functions) {
                                                return true ZINTARO_TTF_FUNCTIONS(ZINTARO_BIND_FUNCTION);
                                            });
}

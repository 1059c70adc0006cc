#include "platform/render/ImageLibrary.h"

namespace {
const ImageLibrary* libraryOrError() {
    const ImageLibrary* library = ImageLibrary::get();
    if (!library) SDL_SetError("the picture library could not be loaded");
    return library;
}
}  // namespace

const ImageLibrary* ImageLibrary::get() {
    return SharedLibrary::table<ImageLibrary>("libSDL2_image-2.0.so.0", "pictures cannot be read or saved",
                                              [](SharedLibrary& library, ImageLibrary& functions) {
                                                  return true ZINTARO_IMAGE_FUNCTIONS(ZINTARO_BIND_FUNCTION);
                                              });
}

int ImageLibrary::savePng(SDL_Surface* surface, const char* path) {
    const ImageLibrary* library = libraryOrError();
    return library ? library->SavePNG(surface, path) : -1;
}

SDL_Surface* ImageLibrary::load(const char* path) {
    const ImageLibrary* library = libraryOrError();
    return library ? library->Load(path) : nullptr;
}

SDL_Surface* ImageLibrary::load(SDL_RWops* source) {
    const ImageLibrary* library = libraryOrError();
    if (library) return library->Load_RW(source, 1);
    SDL_RWclose(source);
    return nullptr;
}

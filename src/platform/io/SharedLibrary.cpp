/*
 * Opens a library through SDL, looks up its functions and keeps the reason for the first failure
 * for reportMissing() to log.
 */
#include "platform/io/SharedLibrary.h"

#include <SDL.h>

#include "platform/core/Log.h"

SharedLibrary::SharedLibrary(const char* name) : fileName(name) {
    handle = SDL_LoadObject(name);
    if (!handle) failure = SDL_GetError();
}

void* SharedLibrary::address(const char* name) {
    if (!handle) return nullptr;
    void* found = SDL_LoadFunction(handle, name);
    // The first missing name stays; later misses do not overwrite it.
    if (!found && failure.empty()) failure = std::string("it has no function ") + name;
    return found;
}

void SharedLibrary::reportMissing(const char* whatIsLost) const {
    Log::error("cannot use " + fileName + " (" + (failure.empty() ? "its functions could not be bound" : failure) +
               "): " + whatIsLost);
}

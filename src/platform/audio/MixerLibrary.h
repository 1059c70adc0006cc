#pragma once
#include <SDL_mixer.h>

#include "platform/io/SharedLibrary.h"

#define ZINTARO_MIXER_FUNCTIONS(X)                                                                        \
    X(Mix_, OpenAudioDevice) X(Mix_, CloseAudio) X(Mix_, QuerySpec) X(Mix_, AllocateChannels)              \
    X(Mix_, QuickLoad_RAW) X(Mix_, FreeChunk) X(Mix_, PlayChannel) X(Mix_, HaltChannel)                    \
    X(Mix_, ExpireChannel) X(Mix_, Playing) X(Mix_, Volume) X(Mix_, RegisterEffect)                        \
    X(Mix_, UnregisterAllEffects) X(Mix_, SetPostMix)

/// SDL_mixer, loaded when a sound device is first opened.
struct MixerLibrary {
    ZINTARO_MIXER_FUNCTIONS(ZINTARO_FUNCTION_SLOT)
    /// nullptr when the library cannot be used; the game then plays silently.
    static const MixerLibrary* get();
};

#include "platform/audio/MixerLibrary.h"

const MixerLibrary* MixerLibrary::get() {
    return SharedLibrary::table<MixerLibrary>("libSDL2_mixer-2.0.so.0", "the game plays without sound",
                                              [](SharedLibrary& library, MixerLibrary& functions) {
                                                  return true ZINTARO_MIXER_FUNCTIONS(ZINTARO_BIND_FUNCTION);
                                              });
}

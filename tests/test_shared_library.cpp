/*
 * Loads libraries by name and binds their functions into tables, with success, a missing library
 * and a missing function each tried. The macro list names two functions once; the slot macro turns
 * each into a table member, the bind macro into a term of the binding expression. A table is
 * handed out only when its binder returns true.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/io/SharedLibrary.h"

namespace {
// SDL itself is always loaded: a table of two of its functions stands in for a library's.
#define TEST_SDL_FUNCTIONS(X) X(SDL_, GetTicks) X(SDL_, GetPlatform)
struct SdlTable {
    TEST_SDL_FUNCTIONS(ZINTARO_FUNCTION_SLOT)
};
// A type of its own, though the members are the same: a bound table is kept for its type, so
// reusing SdlTable could return the earlier success.
struct MissingTable {
    TEST_SDL_FUNCTIONS(ZINTARO_FUNCTION_SLOT)
};
struct IncompleteTable {
    TEST_SDL_FUNCTIONS(ZINTARO_FUNCTION_SLOT)
};
}  // namespace

TEST(SharedLibrary, BindsEveryFunctionOrGivesTheTableUpSaying) {
    const SdlTable* sdl = SharedLibrary::table<SdlTable>("libSDL2-2.0.so.0", "nothing", [](SharedLibrary& library, SdlTable& functions) {
        // Each bind term adds an && to the leading true, so the first function not found ends the
        // chain with false.
        return true TEST_SDL_FUNCTIONS(ZINTARO_BIND_FUNCTION);
    });
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(std::string(sdl->GetPlatform()), SDL_GetPlatform());
    // This binder would refuse, so getting the same pointer proves that it wasn't used again.
    EXPECT_EQ(sdl, SharedLibrary::table<SdlTable>("libSDL2-2.0.so.0", "nothing", [](SharedLibrary&, SdlTable&) { return false; }))
        << "bound once, kept for the run";

    SharedLibrary missing("libzintaro-no-such-library.so.9");
    EXPECT_FALSE(missing.loaded());
    EXPECT_NE(missing.error().find("libzintaro-no-such-library"), std::string::npos) << missing.error();
    EXPECT_EQ(SharedLibrary::table<MissingTable>("libzintaro-no-such-library.so.9", "the test's sound",
                                                 [](SharedLibrary& library, MissingTable& functions) {
                                                     return true TEST_SDL_FUNCTIONS(ZINTARO_BIND_FUNCTION);
                                                 }),
              nullptr);

    SharedLibrary present("libSDL2-2.0.so.0");
    ASSERT_TRUE(present.loaded());
    int (*noSuchFunction)() = nullptr;
    EXPECT_FALSE(present.bind(noSuchFunction, "SDL_NoSuchFunctionAnywhere"));
    EXPECT_EQ(present.error(), "it has no function SDL_NoSuchFunctionAnywhere");
    // The listed functions bind, then the extra name fails: a partly filled table must not be
    // given out.
    EXPECT_EQ(SharedLibrary::table<IncompleteTable>("libSDL2-2.0.so.0", "the test's pictures",
                                                    [](SharedLibrary& library, IncompleteTable& functions) {
                                                        return true TEST_SDL_FUNCTIONS(ZINTARO_BIND_FUNCTION) &&
                                                               library.bind(functions.GetTicks, "SDL_NoSuchFunction");
                                                    }),
              nullptr);
}

// The window's focus and minimise events reach the app-pause path: the desktop's "sent to the
// background". Real SDL events through the dummy video driver, polled by the input system.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UIPointerRouter.h"
#include "test_board_scene.h"

namespace {
/// The dummy video driver for the test's length (the suite otherwise runs without video).
struct DummyVideo {
    DummyVideo() {
        // SDL picks its video driver during initialisation, so the hint must be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~DummyVideo() {
        // SDL counts subsystem starts, so only a start that succeeded may be paired with a quit.
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok = false;
};

// Puts the event in SDL's queue, which takes a copy. Nothing reacts until the input system polls
// during the next frame.
void pushWindowEvent(std::uint8_t event) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = event;
    SDL_PushEvent(&ev);
}

struct PauseRecorder : Behaviour {
    std::vector<bool> heard;
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
};
}  // namespace

TEST(AppPause, WindowFocusAndMinimiseEnterAndLeaveTheBackgroundOnce) {
    // The heard list holds the exact calls in order, so a pause reported twice fails as surely as
    // a missing one.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> events;
        std::vector<bool> heard;
    };
    // Minimising usually brings a focus loss too, and the pair must count as one pause. After a
    // focus loss, restoring alone is not enough to resume; focus has to return.
    const Case cases[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, {true}},
        {"focus lost and back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {true, false}},
        {"minimised, then restored and focused",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         {true, false}},
        {"restored but still behind another window",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {true}},
        {"moved and shown", {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED}, {}},
    };
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The event queue belongs to the whole process and outlives the engine, so leftovers from
        // the video start or an earlier case would be heard here.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Engine engine;
        engine.addSystem(UIPointerRouter::makeInput());
        auto* recorder = GameObject::create("Recorder")->addComponent<PauseRecorder>();
        engine.runFrames(1);
        for (std::uint8_t e : c.events) pushWindowEvent(e);
        // All events of a case are handled in this single frame, so a loss and a return within it
        // must still give both calls.
        engine.runFrames(1);
        EXPECT_EQ(recorder->heard, c.heard);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(AppPause, LosingTheWindowMidLevelOpensThePausePopup) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    BoardScene s(0, true);
    s.engine.addSystem(UIPointerRouter::makeInput());
    s.engine.runSeconds(0.5);
    ASSERT_FALSE(s.gc->pausePanel->activeSelf());
    // No focus event goes with it, so minimising alone must be enough to pause the level.
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    s.engine.runFrames(1);
    EXPECT_TRUE(s.gc->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    s.engine.runFrames(1);
    EXPECT_TRUE(s.gc->pausePanel->activeSelf()) << "the player resumes from the popup";
    EXPECT_EQ(Time::timeScale, 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

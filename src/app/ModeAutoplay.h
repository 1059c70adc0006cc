#pragma once
#include <iosfwd>
#include <string>

#include "app/ModeFlow.h"
#include "platform/core/Vector.h"

/// The autoplay bot of the side modes: enters the mode, presses its start control and plays one
/// round as a player would: in the bonus mode it holds a finger on the board and drags the aim
/// to the lowest brick of the wall; in pingpong it drags the paddle under the next falling ball
/// and presses the launch button whenever balls wait in the pool. At the end it leaves through
/// the end panel's Home button and writes exactly one JSON line to `out`:
///   {"result":"win"|"lost","mode":"bonus"|"pingpong","bricks":B,"gameSeconds":T}
/// bricks are the bricks broken; gameSeconds is game time from the start press to the end panel
/// (two decimals). A round unfinished after `gameSecondsLimit` counts as lost.
///
/// Driven by the runtime once per frame, before the engine steps; headless runs repeat exactly.
class ModeAutoplay {
public:
    struct Options {
        std::string mode = "bonus";
        double gameSecondsLimit = 1800;
    };
    enum class Status { Running, Finished };

    ModeAutoplay(Options options, std::ostream& out);

    Status tick();
    /// Ends a run cut short from outside: reports a loss with `why` in the log.
    void abort(const std::string& why);
    bool reported() const { return done; }

    /// Where the bonus bot aims: the lowest brick in view (null point when none).
    static bool bonusTarget(Vector2& target);
    /// Where the pingpong bot holds the paddle: under the falling ball that reaches the paddle's
    /// height first (walls folded in), else under the lowest brick.
    static float paddleTarget();

private:
    enum class Phase { Entering, Starting, Playing, Leaving };
    void play();
    void playBonus();
    void playPingpong();
    void finishRound(bool won);
    void report(bool won);
    void hold(Vector2 world);
    void releasePointer();

    Options opt;
    std::ostream& out;
    Phase phase = Phase::Entering;
    bool done = false;
    bool won = false;
    bool holding = false;
    int bricks = 0;
    double roundStart = 0, roundEnd = 0, leftAt = 0;
    bool homePressed = false;
    double nextLaunch = 0;
};

#pragma once
#include "platform/io/Json.h"

/// Watches a campaign level from outside, as the bot does, and makes its result line:
///   {"result":"win"|"lost","level":N,"stars":S,"chapters":C,"volleys":V,"gold":G,"gear":E,"gameSeconds":T,
///    "gun":ID,"skills":K,"items":U}
/// Call tick() once before every frame. The level starts when the board first appears and ends
/// at the first frame its end screen is up; a volley is a start of shooting.
class LevelTally {
public:
    explicit LevelTally(int level) : levelIndex(level) {}
    void tick();
    bool ended() const { return endSeen; }
    /// The line; a level that has not ended counts as lost at the time of the last tick.
    nlohmann::ordered_json result() const;

private:
    int levelIndex;
    bool started = false, endSeen = false, won = false, wasShooting = false;
    double levelStart = 0, endTime = 0, lastTick = 0;
    int volleys = 0, stars = 0, chapters = 0, gold = 0, gear = 0;
    int gun = 0, skills = 0, items = 0;
};

/*
 * Reads one network's behaviour from the game settings, key by key, over the struct's built-in
 * values.
 */
#include "services/sdk/SimulatedAdSettings.h"

#include "foundation/GameSettings.h"

SimulatedAdSettings SimulatedAdSettings::fromSettings(const std::string& token) {
    SimulatedAdSettings s;
    const std::string prefix = "ads." + token + ".";
    s.fillRate = GameSettings::number(prefix + "fillRate", s.fillRate, 0, 1);
    s.loadDelay = GameSettings::number(prefix + "loadDelay", s.loadDelay, 0, 600);
    s.failLoads = GameSettings::flag(prefix + "failLoads", s.failLoads);
    s.adSeconds = GameSettings::number(prefix + "adSeconds", s.adSeconds, 0.5, 120);
    // Text other than "watched" or "closed" leaves the outcome at PLAYER, so a misspelt value
    // makes the ad wait for the player.
    const std::string outcome = GameSettings::text(prefix + "outcome", "player");
    if (outcome == "watched") s.outcome = Outcome::WATCHED;
    else if (outcome == "closed") s.outcome = Outcome::CLOSED;
    return s;
}

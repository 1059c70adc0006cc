#pragma once
#include <string>

/// How one simulated ad network behaves towards its adapter. A test or a player sets these (the
/// player through settings "ads.<TOKEN>.<field>", e.g. "ads.ADMOB.fillRate": 0.5).
struct SimulatedAdSettings {
    /// What happens once an ad is on screen: the player watches or closes it, or it ends by itself
    /// one frame after it appeared, watched to the end or closed early.
    enum class Outcome { PLAYER, WATCHED, CLOSED };

    double fillRate = 1.0;   ///< chance 0..1 that a load fills
    double loadDelay = 1.0;  ///< real seconds from a load request to its result
    bool failLoads = false;  ///< every load fails (a network that is down)
    Outcome outcome = Outcome::PLAYER;
    double adSeconds = 5.0;  ///< length of a shown ad in real seconds

    /// The defaults overlaid with the settings of the network named by `token` ("ADMOB", ...).
    static SimulatedAdSettings fromSettings(const std::string& token);
};

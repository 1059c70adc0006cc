#include "services/sdk/SimulatedAdSettings.h"

#include "services/ServiceSettings.h"

SimulatedAdSettings SimulatedAdSettings::fromSettings(const std::string& token) {
    SimulatedAdSettings s;
    const std::string prefix = "ads." + token + ".";
    s.fillRate = ServiceSettings::number(prefix + "fillRate", s.fillRate, 0, 1);
    s.loadDelay = ServiceSettings::number(prefix + "loadDelay", s.loadDelay, 0, 600);
    s.failLoads = ServiceSettings::flag(prefix + "failLoads", s.failLoads);
    s.adSeconds = ServiceSettings::number(prefix + "adSeconds", s.adSeconds, 0.5, 120);
    const std::string outcome = ServiceSettings::text(prefix + "outcome", "player");
    if (outcome == "watched") s.outcome = Outcome::WATCHED;
    else if (outcome == "closed") s.outcome = Outcome::CLOSED;
    return s;
}

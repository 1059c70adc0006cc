#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

#include "platform/io/Json.h"

namespace {
// The value below which `share` of the samples lie (nearest rank), in milliseconds to 3 places.
double percentileMs(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(v.size())));
    const double seconds = v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
    return std::round(seconds * 1e6) / 1e3;
}
}  // namespace

void FrameStats::add(double workSeconds, double physicsSeconds, double renderSeconds) {
    work.push_back(workSeconds);
    physics.push_back(physicsSeconds);
    render.push_back(renderSeconds);
}

std::string FrameStats::line() const {
    OrderedJsonNode stats;
    stats["frames"] = work.size();
    stats["medianMs"] = percentileMs(work, 0.5);
    stats["p99Ms"] = percentileMs(work, 0.99);
    stats["maxMs"] = percentileMs(work, 1.0);
    stats["physicsMs"] = percentileMs(physics, 0.5);
    stats["renderMs"] = percentileMs(render, 0.5);
    return Json::dump(OrderedJsonNode{{"frameStats", stats}});
}

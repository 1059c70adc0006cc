/*
 * Measures how far the drawn part of each map picture lies from that picture's centre and logs the
 * result as JSON. start() schedules run(), which finds the folder and calls measure(); that loads
 * the PNG files in turn and passes each to offsetOf().
 */
#include "board/CaculatorMap.h"

#include <cmath>
#include <optional>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/ImageFile.h"

namespace {
// Alpha is the low byte; 76 / 255 is 0.298 and fails, so a pixel counts from alpha 77 up.
bool drawn(std::uint32_t rgba) { return static_cast<float>(rgba & 0xFFu) / 255.f > 0.3f; }
}  // namespace

Vector2 CaculatorMap::offsetOf(const PixelImage& picture) {
    // Columns count from the left, rows from the bottom, as the engine's textures do.
    std::optional<int> left, right, bottom, top;
    for (int row = 0; row < picture.height; ++row)
        for (int x = 0; x < picture.width; ++x) {
            if (!drawn(picture.at(x, picture.height - 1 - row))) continue;
            if (!left || x < *left) left = x;
            if (!right || x > *right) right = x;
            // Rows are scanned upwards, so the first hit fixes the bottom and the latest hit is
            // the top.
            if (!bottom) bottom = row;
            top = row;
        }
    const float cx = static_cast<float>(left.value_or(0) + right.value_or(0)) / 2;
    const float cy = static_cast<float>(bottom.value_or(0) + top.value_or(0)) / 2;
    // In a picture 100 wide, drawn columns 10 to 29 give cx 19.5 and x (19.5 - 50) / 100 = -0.305.
    return {(cx - static_cast<float>(picture.width) / 2) / 100, (cy - static_cast<float>(picture.height) / 2) / 100};
}

OrderedJsonNode CaculatorMap::measure(const std::string& folder, const std::string& name) {
    OrderedJsonNode positions = OrderedJsonNode::array();
    for (const std::string& file : ImageFile::pngFiles(folder)) {
        const std::optional<PixelImage> picture = ImageFile::load(file);
        // A picture that does not load adds no entry, so later positions move up one place.
        if (!picture) continue;
        const Vector2 at = offsetOf(*picture);
        // Offsets are whole half-pixels (multiples of 0.005): print them without float noise.
        auto exact = [](float v) { return std::round(static_cast<double>(v) * 1000) / 1000; };
        positions.push_back({{"x", exact(at.x)}, {"y", exact(at.y)}});
    }
    return {{"NameMap", name}, {"Position", positions}};
}

void CaculatorMap::start() {
    invoke([this] { run(); }, 0.5f);
}

void CaculatorMap::run() {
    const std::string folder = Resources::filePath("Map\\NoTrim\\" + nameMap);
    Log::debug(Json::dump(measure(folder, nameMap)));
}

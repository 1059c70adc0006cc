// The level-authoring tool: the drawn box of each map picture as an offset from its centre.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board/CaculatorMap.h"

namespace {
const std::string fixture = std::string(ZINTARO_TEST_DIR) + "/fixtures/caculator_map/Map_0";

// Listed pixels are white with the given alpha in the lowest byte; the rest keep what PixelImage
// starts with.
PixelImage picture(int w, int h, std::initializer_list<std::array<int, 3>> pixels) {  // x, y from the top, alpha
    PixelImage img(w, h);
    for (auto [x, y, alpha] : pixels) img.at(x, y) = 0xFFFFFF00u | static_cast<std::uint32_t>(alpha);
    return img;
}
}  // namespace

TEST(CaculatorMap, TheDrawnBoxCentreIsAnOffsetFromThePictureCentreInWorldUnits) {
    struct Case {
        const char* name;
        PixelImage image;
        float x, y;
    };
    // Pixels are divided by 100 and rows counted from the bottom. In the first case x is (9 - 5) /
    // 100 = 0.04, and row 0 of 10 becomes 9, so y is 0.04 too. A box uses the mean of its first
    // and last pixel: 2 and 7 give 4.5, and (4.5 - 5) / 100 = -0.005. Alpha 76 / 255 is 0.298,
    // under the 0.3 limit, and 77 / 255 is 0.302, over it.
    const Case cases[] = {
        {"a pixel at the top-right of 10 x 10", picture(10, 10, {{9, 0, 200}}), 0.04f, 0.04f},
        {"a pixel at the bottom-left", picture(10, 10, {{0, 9, 255}}), -0.05f, -0.05f},
        {"a box from (2, 1) to (7, 4) in 10 x 6", picture(10, 6, {{2, 1, 255}, {7, 4, 255}}), -0.005f, -0.005f},
        {"alpha 0.3 is not drawn, just above is", picture(10, 10, {{0, 0, 76}, {4, 4, 77}}), -0.01f, 0.0f},
        {"nothing drawn counts as (0, 0)", picture(8, 4, {{3, 3, 20}}), -0.04f, -0.02f},
    };
    for (const Case& c : cases) {
        const Vector2 at = CaculatorMap::offsetOf(c.image);
        EXPECT_NEAR(at.x, c.x, 1e-6f) << c.name;
        EXPECT_NEAR(at.y, c.y, 1e-6f) << c.name;
    }
}

TEST(CaculatorMap, AFolderOfPicturesGivesOneJsonLineInFileNameOrder) {
    // Positions carry no file name, so their order is the only link to the pictures. A missing
    // folder gives an empty list here.
    EXPECT_EQ(Json::dump(CaculatorMap::measure(fixture, "Map_0")),
              R"({"NameMap":"Map_0","Position":[{"x":-0.005,"y":0.005},{"x":-0.02,"y":-0.02},{"x":0.04,"y":0.04}]})");
    EXPECT_EQ(Json::dump(CaculatorMap::measure(fixture + "/missing", "None")), R"({"NameMap":"None","Position":[]})");
}

TEST(CaculatorMap, TheCommandLinePrintsTheLineForAFolder) {
    std::string out;
    const std::string cmd = std::string(ZINTARO_BINARY) + " --caculator-map " + fixture + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(out, R"({"NameMap":"Map_0","Position":[{"x":-0.005,"y":0.005},{"x":-0.02,"y":-0.02},{"x":0.04,"y":0.04}]})"
                   "\n");
    // measure accepts a missing folder, but the command line must report it with a non-zero exit.
    EXPECT_NE(std::system((std::string(ZINTARO_BINARY) + " --caculator-map " + fixture + "/missing 2>/dev/null").c_str()), 0);
}

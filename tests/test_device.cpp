/*
 * Checks dates, web addresses, vibration and the cache folder of Device, and the settable time of
 * Clock. Device::of gives the same Device for the same engine; run headless, it records addresses
 * and vibrations instead of passing them on, and the tests read those records back. Time comes
 * from a replaceable function, so the day can change without waiting. Some tests set environment
 * variables, which stay set for the rest of the process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/device/Device.h"
#include "platform/core/Engine.h"

namespace {
// 2025-03-07 14:05:09 UTC.
constexpr std::time_t moment = 1741356309;

// tzset makes the C library take up the new TZ; the expected texts below hold only in UTC.
void useUtc() {
    setenv("TZ", "UTC", 1);
    tzset();
}
}  // namespace

TEST(Device, FormatsDatesByPattern) {
    useUtc();
    struct Case {
        const char* pattern;
        const char* text;
    };
    // Doubled letters pad with a zero and single ones do not; M is the month and m the minute, H
    // counts 24 hours and h 12. So 14:05:09 becomes 2:05:09 PM with h. Brackets and separators are
    // copied.
    const Case cases[] = {
        {Device::defaultDatePattern, "03/07/2025 14:05:09"},
        {"dd:MM:yyyy", "07:03:2025"},
        {"M/d/yy h:mm:ss tt", "3/7/25 2:05:09 PM"},
        {"HH-H hh", "14-14 02"},
        {"[yyyy]", "[2025]"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::formatDate(moment, c.pattern), c.text) << c.pattern;
    // 14 hours earlier is 00:05:09, and the 12-hour clock writes hour 0 as 12.
    EXPECT_EQ(Device::formatDate(moment - 14 * 3600, "h tt"), "12 AM");
}

TEST(Device, ClockCanBeMovedForTheDayChange) {
    useUtc();
    Engine engine;
    Device& device = Device::of(engine);
    EXPECT_EQ(&Device::of(engine), &device);
    device.setClock([] { return moment; });
    EXPECT_EQ(device.dateText("dd:MM:yyyy"), "07:03:2025");
    device.setClock([] { return moment - 24 * 3600; });
    EXPECT_EQ(device.dateText("dd:MM:yyyy"), "06:03:2025");
    // An empty function brings back the system clock; the 5 s allow for a slow run.
    device.setClock({});
    EXPECT_NEAR(static_cast<double>(device.now()), static_cast<double>(std::time(nullptr)), 5);
}

TEST(Device, OpensOnlyWebAddresses) {
    Engine engine;
    Device& device = Device::of(engine);
    struct Case {
        const char* url;
        bool accepted;
    };
    // Accepted are http and https in either letter case, with a host and no space or line break in
    // the address.
    const Case cases[] = {
        {"https://example.org/page?a=1", true},
        {"HTTP://example.org", true},
        {"http://127.0.0.1:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    int accepted = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(device.openAddress(c.url), c.accepted) << c.url;
        accepted += c.accepted;
    }
    // Headless: recorded, never handed to a browser.
    ASSERT_EQ(device.openedAddresses().size(), static_cast<std::size_t>(accepted));
    EXPECT_EQ(device.openedAddresses().front(), "https://example.org/page?a=1");
}

TEST(Device, HeadlessVibrationIsRecordedOnly) {
    Engine engine;
    Device& device = Device::of(engine);
    // 40 and 60 return false too, since nothing vibrates, yet they are recorded; 0 is not.
    EXPECT_FALSE(device.vibrate(40));
    EXPECT_FALSE(device.vibrate(0));
    EXPECT_FALSE(device.vibrate(60));
    EXPECT_EQ(device.vibrations(), (std::vector<int>{40, 60}));
    device.setScreenNeverSleep(true);
    EXPECT_TRUE(device.screenNeverSleep());
}

TEST(Device, CacheFolderFollowsTheXdgRule) {
    namespace fs = std::filesystem;
    Engine engine;
    Device& device = Device::of(engine);
    fs::path base = fs::temp_directory_path() / ("zintaro-cache-test-" + std::to_string(::getpid()));
    setenv("XDG_CACHE_HOME", base.c_str(), 1);
    std::string folder = device.temporaryCacheFolder();
    EXPECT_EQ(fs::path(folder), base / "zintaro");
    EXPECT_TRUE(fs::is_directory(folder));

    // A relative folder is treated as unset.
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    // HOME points into the test's folder too, so the fallback does not touch the user's own cache.
    setenv("HOME", base.c_str(), 1);
    EXPECT_EQ(fs::path(device.temporaryCacheFolder()), base / ".cache" / "zintaro");
    fs::remove_all(base);
}

TEST(Clock, ReadsLocalTimesAndRefusesImpossibleOnes) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Seconds are required once a time is given, but the time may be left out. 30 February is
    // refused, not rolled over into March.
    const Case cases[] = {{"2026-12-24T09:00:00", true}, {"2026-12-24 23:59:59", true}, {"2024-02-29", true},
                          {"2026-02-30T00:00:00", false}, {"2026-12-24T24:00:00", false}, {"2026-13-01", false},
                          {"2026-12-24X09:00:00", false}, {"2026-12-24T09:00", false},  {"", false},
                          {"24:12:2026", false},          {"+026-12-24", false}};
    for (const Case& c : cases) EXPECT_EQ(Clock::parseLocalIso(c.text).has_value(), c.ok) << c.text;
}

TEST(Clock, SetRunsOnFromTheGivenTimeAdvanceMovesItAndAnUnreadableClockGivesNoDate) {
    std::time_t source = 1000000;
    Clock clock;
    // source is captured by reference, so adding 3600 to it below moves the clock an hour on, from
    // 09 to 10.
    clock.setSource([&source] { return std::optional<std::time_t>(source); });
    const std::time_t christmasEve = *Clock::parseLocalIso("2026-12-24T09:00:00");
    ASSERT_TRUE(clock.set(christmasEve));
    EXPECT_EQ(clock.dateText("dd:MM:yyyy HH"), "24:12:2026 09");
    source += 3600;
    EXPECT_EQ(clock.dateText("HH"), "10") << "runs on from there";
    clock.advance(24);
    EXPECT_EQ(clock.dateText("dd:MM:yyyy"), "25:12:2026");
    clock.advance(-48);
    EXPECT_EQ(clock.dateText("dd:MM:yyyy"), "23:12:2026");
    // set needs a readable source to count from, so it fails here.
    clock.setSource([] { return std::optional<std::time_t>(); });
    EXPECT_EQ(clock.dateText("dd:MM:yyyy"), "");
    EXPECT_FALSE(clock.now());
    EXPECT_FALSE(clock.set(christmasEve));
}

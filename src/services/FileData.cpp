/*
 * Turns the text of an advertising configuration into a typed record, or into one error message.
 * The text is parsed as JSON, then a small reader checks each known key and copies it into a fresh
 * record. The first bad key ends the work and the half-filled record is dropped.
 */
#include "services/FileData.h"

#include "platform/io/Json.h"

namespace {
// Holds references to the parsed tree and the caller's error text, so it must not outlive the
// parse call that creates it.
struct Reader {
    const JsonNode& root;
    std::string& error;

    // A missing key counts as success and leaves out at its default; false means error has been
    // filled in.
    bool integer(const char* key, int& out, int min, int max) {
        auto it = root.find(key);
        if (it == root.end()) return true;
        // A quoted "30" or a fraction such as 30.5 is refused, not converted.
        if (!it->is_number_integer()) {
            error = std::string("\"") + key + "\" is not a whole number";
            return false;
        }
        // Read in the wider type so that the range is tested before narrowing to int. With limits
        // 0 to 86400, a value of 90000 is refused and out stays as it was.
        const auto v = it->get<long long>();
        if (v < min || v > max) {
            error = std::string("\"") + key + "\" is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    bool text(const char* key, std::string& out) {
        auto it = root.find(key);
        if (it == root.end()) return true;
        // The type is tested first because get_ref needs a text node. Size counts bytes, not
        // letters: 2048 pass, 2049 do not.
        if (!it->is_string() || it->get_ref<const std::string&>().size() > FileData::maxTextLength) {
            error = std::string("\"") + key + "\" is not a text of at most " + std::to_string(FileData::maxTextLength) + " characters";
            return false;
        }
        out = it->get<std::string>();
        return true;
    }
};
}  // namespace

std::optional<FileData> FileData::parse(const std::string& input, std::string& error) {
    auto root = Json::parse(input, "ads configuration");
    if (!root) {
        error = "not valid JSON (or nested deeper than " + std::to_string(Json::maxDepth) + ")";
        return std::nullopt;
    }
    if (!root->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    FileData d;
    Reader r{*root, error};
    // 1073741824, which still fits a 32-bit int with either sign; used for fields that have no
    // narrower range.
    constexpr int anyInt = 1 << 30;
    // The && chain stops at the first failure, so error names the first bad key in this order. An
    // empty object passes and gives a record of defaults.
    const bool good = r.integer("remoteAds", d.remoteAds, -anyInt, anyInt) &&
                      r.integer("timeIntersitialDefault", d.timeIntersitialDefault, 0, maxSeconds) &&
                      r.integer("timeIntersitialNext", d.timeIntersitialNext, 0, maxSeconds) &&
                      r.integer("timeIntersitialReplay", d.timeIntersitialReplay, 0, maxSeconds) &&
                      r.integer("firstTime", d.firstTime, -anyInt, anyInt) && r.text("banner", d.banner) &&
                      r.text("intersitial", d.intersitial) && r.text("rewarded", d.rewarded) &&
                      r.integer("enableCrossPromotion", d.enableCrossPromotion, -anyInt, anyInt) &&
                      r.text("iconUrl", d.iconUrl) && r.text("bannerUrl", d.bannerUrl) && r.text("videoUrl", d.videoUrl) &&
                      r.text("videoUrlEndGame", d.videoUrlEndGame) && r.text("androidApp", d.androidApp) &&
                      r.text("iosApp", d.iosApp) && r.integer("startShowVideo", d.startShowVideo, -anyInt, anyInt) &&
                      r.integer("endgameShowVideo", d.endgameShowVideo, -anyInt, anyInt) &&
                      r.integer("menuShowIcon", d.menuShowIcon, -anyInt, anyInt) &&
                      r.integer("endgameShowIcon", d.endgameShowIcon, -anyInt, anyInt) &&
                      r.integer("settingShowBanner", d.settingShowBanner, -anyInt, anyInt) &&
                      r.integer("endgameShowBanner", d.endgameShowBanner, -anyInt, anyInt);
    if (!good) return std::nullopt;
    return d;
}

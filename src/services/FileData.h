#pragma once
#include <optional>
#include <string>

/// The advertising configuration record: a JSON object whose keys are these field names
/// (case-sensitive). Missing keys leave 0 or an empty text; unknown keys are ignored. It comes
/// from outside, so parse() refuses the whole record when a known key has the wrong type, a
/// number is out of range or a text is too long: a record is applied whole or not at all.
struct FileData {
    static constexpr int maxSeconds = 86400;
    static constexpr std::size_t maxTextLength = 2048;

    int remoteAds = 0;
    int timeIntersitialDefault = 0;
    int timeIntersitialNext = 0;
    int timeIntersitialReplay = 0;
    int firstTime = 0;
    std::string banner;
    std::string intersitial;
    std::string rewarded;
    int enableCrossPromotion = 0;
    std::string iconUrl, bannerUrl, videoUrl, videoUrlEndGame, androidApp, iosApp;
    int startShowVideo = 0, endgameShowVideo = 0, menuShowIcon = 0, endgameShowIcon = 0, settingShowBanner = 0,
        endgameShowBanner = 0;

    /// The record, or nullopt with `error` naming what is wrong (JSON nested deeper than 64 is
    /// refused by the parser).
    static std::optional<FileData> parse(const std::string& text, std::string& error);
};

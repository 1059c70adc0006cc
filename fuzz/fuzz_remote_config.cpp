// The remote advertising configuration parser: a downloaded document, applied whole or not at all.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "services/FileData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Log::setConsoleLevel(Log::Level::Error), true);
    (void)quiet;
    std::string error;
    auto record = FileData::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    // A record that passed holds only what its limits allow.
    if (record) {
        for (int seconds : {record->timeIntersitialDefault, record->timeIntersitialNext, record->timeIntersitialReplay})
            if (seconds < 0 || seconds > FileData::maxSeconds) __builtin_trap();
        for (const std::string* text : {&record->banner, &record->intersitial, &record->rewarded, &record->iconUrl,
                                        &record->bannerUrl, &record->videoUrl, &record->androidApp, &record->iosApp})
            if (text->size() > FileData::maxTextLength) __builtin_trap();
    }
    return 0;
}

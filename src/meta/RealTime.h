#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

/// Today's date for the daily bonus, read from the device clock every `i` seconds for the whole
/// life of its object. One live instance; a second one removes itself.
class RealTime : public Behaviour {
public:
    static inline RealTime* instance = nullptr;

    bool check = false;      ///< true once started: the daily bonus tests the day only then
    float i = 3;             ///< seconds between two refreshes
    std::string dateString;  ///< "dd:MM:yyyy"; "" before the first refresh or when unreadable

    void awake() override;
    void start() override;
    void onDestroy() override;
    void getTimeOffline();

private:
    Routine Attack();
};

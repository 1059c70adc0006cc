#include "meta/RealTime.h"

#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "platform/device/Device.h"

void RealTime::awake() {
    if (!claimInstance(instance, this)) return;
    i = 3;
    check = false;
}

void RealTime::start() {
    check = true;
    startRoutine(Attack());
}

void RealTime::onDestroy() {
    if (instance == this) instance = nullptr;
}

void RealTime::getTimeOffline() { dateString = Device::of(Engine::current()).dateText("dd:MM:yyyy"); }

Routine RealTime::Attack() {
    for (;;) {
        getTimeOffline();
        // Real seconds: the date follows the clock while the game is paused too.
        co_await realSeconds(i);
    }
}

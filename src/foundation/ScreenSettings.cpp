#include "foundation/ScreenSettings.h"

#include "platform/Log.h"

void ScreenSettings::setNeverSleep() { Log::debug("Screen set to never dim"); }

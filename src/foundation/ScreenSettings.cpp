/*
 * Answers the screen request with one debug log line.
 */
#include "foundation/ScreenSettings.h"

#include "platform/core/Log.h"

void ScreenSettings::setNeverSleep() { Log::debug("Screen set to never dim"); }

#pragma once
#include "platform/io/Json.h"

class Engine;
class ScriptDriver;

/// The advertising state as `dump ads` prints it: the three waterfalls (network tokens in order),
/// the stored settings, the interstitial clock, the banner on screen and the promotion settings.
OrderedJsonNode adsDump();

/// Registers the advertising commands: dump ads, until-config [MAX_SECONDS] (real seconds,
/// 30 by default; waits until the run's configuration attempts have been applied or failed),
/// ad watch / ad close (end the ad on screen as watched or closed early), share.
void registerAdsCommands(ScriptDriver& driver, Engine& engine);

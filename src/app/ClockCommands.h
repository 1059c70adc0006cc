#pragma once

class Engine;
class ScriptDriver;

/// Registers the clock commands: clock set ISO-TIME, clock advance HOURS, clock unreadable,
/// clock system. They move the device clock the game reads every date from.
void registerClockCommands(ScriptDriver& driver, Engine& engine);

#pragma once

class Engine;
class ScriptDriver;

/// Registers the side-mode commands: mode bonus|pingpong (enters the mode as the menu does),
/// until-round-end [MAX_SECONDS], dump mode (dump buttons lives in MenuCommands).
void registerModeCommands(ScriptDriver& driver, Engine& engine);

#pragma once

class Engine;
class ScriptDriver;

/// Registers the campaign commands: level N, until-ready [MAX_SECONDS], dump board.
void registerLevelCommands(ScriptDriver& driver, Engine& engine);

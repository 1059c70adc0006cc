#pragma once

class Engine;
class ScriptDriver;

/// Registers the driver commands that act like a player: press/move/release/drag at world points,
/// key K, click PATH (the Button of the object at that path), screenshot FILE.
void registerInputCommands(ScriptDriver& driver, Engine& engine);

#pragma once
#include "platform/io/Json.h"

class Engine;
class KeyValueStore;
class ScriptDriver;

/// The save store as the driver prints it: {"dump":"save","values":{KEY: value, ...}}.
OrderedJsonNode saveDump(KeyValueStore& store);

/// Registers the driver commands that need only the engine: frames, seconds, until-scene,
/// store set-int/set-string/delete, dump save, dump scene, quit.
void registerCoreCommands(ScriptDriver& driver, Engine& engine);

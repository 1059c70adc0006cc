#pragma once

class ScriptDriver;

/// Registers the item bar's command: use-item Boom|Freeze|Push|Heal presses that item's button in
/// the play screen's item bar as a click would (exit 2 when no item bar is on screen).
void registerItemCommands(ScriptDriver& driver);

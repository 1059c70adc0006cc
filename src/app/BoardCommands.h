#pragma once

class ScriptDriver;

/// Registers the board's developer commands, for pictures and experiments:
///   clear-chapter    breaks every brick on the board the ordinary way (rewards, effects), so the
///                    chapter ends and the next one (or the win) follows as in play
void registerBoardCommands(ScriptDriver& driver);

#pragma once

class ScriptDriver;

/// Registers the load-test command: add-balls N puts N more balls of the first type into the play
/// board's ball list (as collected balls would), so the next volley fires them all; exit 2 when no
/// board is on screen. For measuring frame times with a full volley.
void registerBallCommands(ScriptDriver& driver);

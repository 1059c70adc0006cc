#pragma once
#include <string>

#include "platform/io/Json.h"

class Engine;

/// What the runners need to know of the campaign board, read through the controllers' instances.
class LevelFlow {
public:
    /// Failed: the level could not be loaded (the board says why and returns to the menu).
    enum class State { NoBoard, Busy, Ready, ContinueOffered, Won, Lost, Failed };

    /// Whether campaign level `level` can be played with the data in use. On refusal `error` says
    /// why and `exitCode` is 2 for a number outside the pack (a wrong argument) or 1 for a level
    /// the pack cannot give (broken data).
    static bool checkLevel(int level, std::string& error, int& exitCode);
    /// Starts campaign level `level` as the menu does: writes it into the level carrier and loads
    /// "Gameplay". False when the carrier does not exist yet.
    static bool startLevel(Engine& engine, int level);
    static State state();
    /// Ready: the player may aim again; Won/Lost: the end screen is up.
    static bool readyOrEnded(State s) { return s == State::Ready || s == State::ContinueOffered || s == State::Won || s == State::Lost; }
    /// {"dump":"board", "level", "turnChapter", ... , "grid", "bricks", "gun", "items" (the stored
    /// counts, item order), "countFreezeItem"} as the driver prints it.
    static OrderedJsonNode boardDump();
    /// The board's reason for Failed; empty otherwise.
    static std::string failure();
};

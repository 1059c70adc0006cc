#pragma once
#include <string>

#include "platform/io/Json.h"

class Engine;

/// What the runners need to know of the side modes, read through the controllers' instances.
class ModeFlow {
public:
    enum class State { NoBoard, Waiting, Playing, Won, Lost };

    /// "bonus" / "pingpong" when a mode scene is active, else "".
    static std::string activeMode(Engine& engine);
    /// Waiting: the start control is up; Playing: the round runs; Won/Lost: an end panel is up.
    static State state();
    /// {"dump":"mode","mode","state","bricks","left","placed","balls","delay","value"} as the driver prints it.
    static OrderedJsonNode dump(Engine& engine);
    static const char* stateName(State s);
};

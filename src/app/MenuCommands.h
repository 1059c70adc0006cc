#pragma once
#include "platform/io/Json.h"

class Engine;
class ScriptDriver;

/// {"dump":"buttons","scene":...,"buttons":[{"path","label","x","y","w","h"}]}: every active,
/// interactable button on screen, topmost last, with the path `click` takes, its label text
/// (or "") and its rectangle in window pixels (x, y the top-left corner).
OrderedJsonNode buttonsDump(Engine& engine);

/// Registers the interface commands: dump buttons, wheel NOTCHES [X Y].
void registerMenuCommands(ScriptDriver& driver, Engine& engine);

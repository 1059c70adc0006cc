#pragma once
#include <optional>
#include <string>

/// Entering and leaving the side modes: the scenes "Bonus" and "Pingpong" load behind the HUD's
/// loading panel when the current scene has one, else directly.
class ModeSwitch {
public:
    ModeSwitch() = delete;
    static constexpr const char* bonusScene = "Bonus";
    static constexpr const char* pingpongScene = "Pingpong";

    /// The scene of a mode named as the command line and the driver name it ("bonus",
    /// "pingpong"); nullopt for any other text.
    static std::optional<std::string> sceneOf(const std::string& mode);
    /// The mode name of a mode scene ("Bonus" -> "bonus"); "" for other scenes.
    static std::string modeOf(const std::string& scene);
    /// Loads `scene` (a mode scene or "Menu"); the game clock runs again.
    static void enter(const std::string& scene);
    static void menu() { enter("Menu"); }
};

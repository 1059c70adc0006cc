#pragma once

class SceneManager;

/// Registers every scene of the game by name ("Loading", "Menu", ...).
void registerScenes(SceneManager& scenes);

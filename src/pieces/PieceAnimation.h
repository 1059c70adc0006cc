#pragma once
#include <string>

class AnimationPlayer;
class GameObject;

/// The few calls bricks and gun models make on their named-animation player (track 0). Every
/// call accepts a null player and then does nothing, so pieces without animations behave.
class PieceAnimation {
public:
    /// The player on `g` or below it (inactive objects included), or null.
    static AnimationPlayer* find(GameObject* g);
    static bool has(const AnimationPlayer* player, const std::string& name);
    static std::string current(const AnimationPlayer* player);
    static float duration(const AnimationPlayer* player, const std::string& name);
    static void play(AnimationPlayer* player, const std::string& name, bool loop);
    /// Queues `name` on track 0 to start `delay` seconds after the current one.
    static void queue(AnimationPlayer* player, const std::string& name, bool loop, float delay);
    /// Adds the brick animations ("idle", "hit") / gun animations ("idle", "start", "attack2") to `g`.
    static void addBrickAnimations(GameObject* g);
    static void addGunAnimations(GameObject* g);
};

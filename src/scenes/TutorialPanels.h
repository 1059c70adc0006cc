#pragma once

class Scene;

/// The tutorial of a scene: a root canvas "TutorialCanvas" (drawn over the scene's interface,
/// below ads) carrying the Turtorial; its child 0 "TutorialPanel" holds the 13 hint panels "Hint0"
/// .. "Hint12" in step order. A hint (TutorialHint) is a pointing hand over the control it means
/// and a bubble with a short text; hints of the other scene's steps are empty. Hints never take
/// presses.
///   Menu:     0 turn a daily bonus card, 1 open the missions, 2 close them, 3 Play, 9 open the
///             guns, 10 upgrade a gun, 11 close the gun list, 12 Play level 2
///   Gameplay: 4 the skill spin, 5 press and drag to aim, 6 let go to fire, 7 clear the bricks,
///             8 Home on the end screen
class TutorialPanels {
public:
    TutorialPanels() = delete;
    enum class For { Menu, Gameplay };
    static void build(Scene& scene, For which);
};

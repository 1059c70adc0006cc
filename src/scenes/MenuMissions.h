#pragma once

class GameObject;
class Scene;
class UIController;

/// The daily missions in the menu: the "Missions" button at (-420, 640) of the menu's root canvas
/// (its child "Badge" shows while a mission can be claimed), the mission popup (structure in
/// MissionController.h) and the MissionController, on a root object "MissionController".
/// `ui` may be null; when given, its dailyQuestPanel is the popup.
void buildMissionEntries(GameObject* menuCanvas, UIController* ui);

/// Puts an entry button under every popup of its canvas, whichever builder made them first: just
/// before the first child that is hidden at build time (popups are built hidden), else last.
void placeUnderMetaPopups(GameObject* button);

/// The counting-only MissionController of the play scene (no popup).
void buildGameplayMissions(Scene& scene);

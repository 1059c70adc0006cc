#pragma once

class GameObject;

/// The settings popup's "Share" button, in the band its builder keeps free under the toggles
/// (y -115 of the content, after the content's indexed children): shares a screenshot of the game
/// through the service hub's CommunityController.
void buildShareEntry(GameObject* settingsContent);

#pragma once

class GameObject;
class Scene;

/// Builds the long-lived sound object in `scene` and returns it (it moves itself to the persistent
/// scene when its controller wakes):
///   SoundController              SoundController
///     0 Sounds
///       <name> x 32              one AudioSource each, clip GameSounds::sound(i), named keySound[i]
///       Menu, InGame             one looping AudioSource each, clip GameSounds::music(i)
/// Build it once at start-up; a second one destroys itself.
GameObject* buildSoundObject(Scene& scene);

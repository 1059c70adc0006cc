#pragma once

class AnimationPlayer;
class GameObject;

/// The gun skin both side modes show: the "IDGun" of the last "GunSave" entry whose "Selected" is
/// 1 names it ("GUN_NORMAL" without one). Among the children of `skinHolder` the one of that name
/// is shown and the others hidden; returns the shown skin's animation player (or null).
AnimationPlayer* showSelectedGunSkin(GameObject* skinHolder);

#include "pieces/PieceAnimation.h"

#include "platform/GameObject.h"

// The named-animation player arrives with the audio and animation layer; until its header is
// in the tree, pieces simply have no animations.
#if __has_include("platform/AnimationPlayer.h")
#include "platform/AnimationPlayer.h"
#define ZINTARO_HAS_ANIMATION 1
#endif

#ifdef ZINTARO_HAS_ANIMATION
AnimationPlayer* PieceAnimation::find(GameObject* g) { return g ? g->getComponentInChildren<AnimationPlayer>(true) : nullptr; }
bool PieceAnimation::has(const AnimationPlayer* p, const std::string& name) { return p && p->hasAnimation(name); }
std::string PieceAnimation::current(const AnimationPlayer* p) { return p ? p->currentAnimation() : std::string(); }
float PieceAnimation::duration(const AnimationPlayer* p, const std::string& name) { return p ? p->duration(name) : 0.f; }
void PieceAnimation::play(AnimationPlayer* p, const std::string& name, bool loop) {
    if (p) p->setAnimation(name, loop);
}
void PieceAnimation::queue(AnimationPlayer* p, const std::string& name, bool loop, float delay) {
    if (p) p->addAnimation(name, loop, delay);
}
void PieceAnimation::addBrickAnimations(GameObject* g) {
    if (g) g->addComponent<AnimationPlayer>();
}
void PieceAnimation::addGunAnimations(GameObject* g) {
    if (g) g->addComponent<AnimationPlayer>();
}
#else
AnimationPlayer* PieceAnimation::find(GameObject*) { return nullptr; }
bool PieceAnimation::has(const AnimationPlayer*, const std::string&) { return false; }
std::string PieceAnimation::current(const AnimationPlayer*) { return {}; }
float PieceAnimation::duration(const AnimationPlayer*, const std::string&) { return 0.f; }
void PieceAnimation::play(AnimationPlayer*, const std::string&, bool) {}
void PieceAnimation::queue(AnimationPlayer*, const std::string&, bool, float) {}
void PieceAnimation::addBrickAnimations(GameObject*) {}
void PieceAnimation::addGunAnimations(GameObject*) {}
#endif

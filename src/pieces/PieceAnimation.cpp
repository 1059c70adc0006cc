#include "pieces/PieceAnimation.h"

#include "platform/tween/AnimationPlayer.h"
#include "platform/core/GameObject.h"

AnimationPlayer* PieceAnimation::find(GameObject* g) { return g ? g->getComponentInChildren<AnimationPlayer>(true) : nullptr; }
bool PieceAnimation::has(const AnimationPlayer* p, const std::string& name) { return p && p->hasAnimation(name); }
std::string PieceAnimation::current(const AnimationPlayer* p) { return p ? p->currentAnimation() : std::string(); }
float PieceAnimation::duration(const AnimationPlayer* p, const std::string& name) { return p ? p->duration(name) : 0.f; }

void PieceAnimation::play(AnimationPlayer* p, const std::string& name, bool loop) {
    if (p) p->setAnimation(name, loop);
}

void PieceAnimation::queue(AnimationPlayer* p, const std::string& name, bool loop, float delay) {
    if (p) p->queue(name, loop, delay);
}

// A brick breathes while idle and squashes with a flash when hit.
void PieceAnimation::addBrickAnimations(GameObject* g) {
    if (!g) return;
    auto* player = g->addComponent<AnimationPlayer>();
    player->addAnimation("idle", 1.6f, AnimationPose::BREATHE);
    player->addAnimation("hit", 0.18f, AnimationPose::SQUASH | AnimationPose::FLASH);
}

// The gun pops up when it appears, recoils on each shot and rests in between.
void PieceAnimation::addGunAnimations(GameObject* g) {
    if (!g) return;
    auto* player = g->addComponent<AnimationPlayer>();
    player->addAnimation("start", 0.35f, AnimationPose::BOUNCE);
    player->addAnimation("attack2", 0.12f, AnimationPose::SQUASH);
    player->addAnimation("idle", 2.0f, AnimationPose::BREATHE);
}

/*
 * Returns recipes rather than objects: each function gives a lambda that builds a fresh tree in
 * the scene it is called with. Pictures hang as children of the root, so moving, turning or
 * scaling the root carries them along, and the script that drives the piece sits on that root.
 * Sorting orders are offsets from one shared base, which keeps the parts stacked the same way.
 */
#include "scenes/PiecesSkills.h"

#include "art/ArtPaths.h"
#include "foundation/StaticVar.h"
#include "pieces/BoomEffect.h"
#include "pieces/SkillsGun.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/EffectAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Above the bricks and the balls, below the board effects' explosions.
constexpr int projectileOrder = 38;

// Size and colour are set even when the art is not found, so a missing picture keeps its intended
// extent.
SpriteRenderer* part(GameObject* parent, const char* name, const std::string& art, Vector2 at, Vector2 size, int order,
                     Color colour = Color::white()) {
    GameObject* g = GameObject::create(name, parent);
    g->transform().localPosition = Vector3(at);
    auto* r = g->addComponent<SpriteRenderer>();
    r->sprite = SpriteLibrary::find(art);
    r->size = size;
    r->sortingOrder = order;
    r->color = colour;
    return r;
}
}  // namespace

Template PiecesSkills::rocket() {
    return [](Scene& scene) {
        GameObject* root = GameObject::create("Rocket", scene);
        part(root, "Body", ArtPaths::effect("Rocket"), {0, 0}, {0.45f, 0.9f}, projectileOrder);
        // Trail at 36, flame at 37 and body at 38: the body covers both where they overlap.
        part(root, "Trail", ArtPaths::trail(static_cast<int>(IDGun::GUN_ROCKET)), {0, -0.4f}, {0.3f, 1.1f},
             projectileOrder - 2, Color::rgb(255, 200, 120).withAlpha(0.75f));
        part(root, "Flame", ArtPaths::effect("Glow"), {0, -0.42f}, {0.45f, 0.45f}, projectileOrder - 1,
             Color::rgb(255, 170, 60).withAlpha(0.9f));
        root->addComponent<SkillsGun>();
        return root;
    };
}

Template PiecesSkills::bomb() {
    return [](Scene& scene) {
        GameObject* root = GameObject::create("Bomb", scene);
        part(root, "Body", ArtPaths::effect("Bomb"), {0, 0}, {0.85f, 0.85f}, projectileOrder);
        part(root, "Fuse", ArtPaths::effect("Spark"), {0.33f, 0.38f}, {0.3f, 0.3f}, projectileOrder + 1,
             Color::rgb(255, 236, 150));
        root->addComponent<SkillsGun>();
        return root;
    };
}

Template PiecesSkills::boomArea(float side) {
    // The side is captured by value because the lambda runs after this function has returned.
    return [side](Scene& scene) {
        GameObject* root = GameObject::create("BoomArea", scene);
        auto* body = root->addComponent<Rigidbody2D>();
        // The bricks sit on kinematic bodies, so the area brings the dynamic one to the contact.
        // Zero gravity keeps it from falling, and with sleeping off it stays simulated while at
        // rest.
        body->setBodyType(RigidbodyType2D::DYNAMIC);
        body->setGravityScale(0);
        body->setSleepingAllowed(false);
        auto* area = root->addComponent<BoxCollider2D>();
        area->setSize({side, side});
        area->setTrigger(true);
        root->addComponent<BoomEffect>();
        SpriteRenderer* blast = part(root, "Blast", ArtPaths::effect("ExplosionLarge"), {0, 0}, {side, side}, projectileOrder + 4);
        auto* anim = blast->gameObject()->addComponent<EffectAnimation>();
        anim->life = 0;  // the area's own end removes the picture
        // The scale acts on the picture's own object, so the trigger keeps its size: with a side
        // of 2 the blast grows from 0.6 to 2.2 units.
        anim->startScale = {0.3f, 0.3f};
        anim->endScale = {1.1f, 1.1f};
        anim->growTime = 0.35f;
        anim->fadeStart = 1;
        return root;
    };
}

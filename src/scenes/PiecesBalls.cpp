/*
 * Supplies the campaign's balls, trails and lightning effect as templates that build a new object
 * at each call. The ball type or gun number is captured when the template is made and picks the
 * picture; for a ball it is also stored on the Ball component.
 */
#include "scenes/PiecesBalls.h"

#include "art/ArtPaths.h"
#include "pieces/Ball.h"
#include "platform/physics/ArcadeBall.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/PiecesBricks.h"

namespace {
// The fallback colour is applied just when the picture is missing, so the piece still shows as a
// tinted shape and a found picture keeps its own colours. The size is set in both cases.
SpriteRenderer* addSprite(GameObject* g, const std::string& path, Vector2 size, int order, Color fallback) {
    auto* sr = g->addComponent<SpriteRenderer>();
    sr->sprite = PiecesBricks::sprite(path);
    sr->sortingOrder = order;
    sr->size = size;
    if (!sr->sprite) sr->color = fallback;
    return sr;
}
}  // namespace

Template PiecesBalls::ball(int type) {
    return [type](Scene& scene) {
        GameObject* root = GameObject::create("Ball", scene);
        // Adds the physics body to the root, while the picture goes on a child and can be changed
        // without touching the collider.
        ArcadeBall::attach(*root, ballRadius);
        GameObject* visual = GameObject::create("Visual", root);
        addSprite(visual, ArtPaths::ball(type), {2 * ballRadius, 2 * ballRadius}, 20, Color::white());
        Ball* b = root->addComponent<Ball>();
        b->IDBalls = static_cast<IDBalls>(type);
        return root;
    };
}

Template PiecesBalls::trail(int gun) {
    return [gun](Scene& scene) {
        GameObject* root = GameObject::create("Trail", scene);
        // The trail picture points up; the ball turns so that its local +x follows the motion.
        root->transform().localEulerAngles = {0, 0, -90};
        auto* sr = addSprite(root, ArtPaths::trail(gun), {0, 0}, 19, Color::white().withAlpha(0.4f));
        // A found picture keeps size {0, 0}; a missing one gets 0.25 by 0.8, so that the fallback
        // has an extent.
        if (!sr->sprite) sr->size = {0.25f, 0.8f};
        return root;
    };
}

Template PiecesBalls::effectLightingBall() {
    return [](Scene& scene) {
        GameObject* root = GameObject::create("EffectLighting", scene);
        addSprite(root, ArtPaths::effect("Lightning"), {0.3f, 0.6f}, 21, Color::rgb(130, 177, 255));
        return root;
    };
}
